// Shows the challenge map or a challenge in progress in the desktop window,
// for screenshots:  challenge_screens map|game [host options, e.g. --frames
// 30 --screenshot out.png]. "map" stores a challenge progress of 7 in the
// host's data directory first (use --data-dir to keep your own apart),
// "map-far" one of 287, deep in the last stretch of the map (gate 288
// stands over a tile's top edge), "map-top" one of 299, the last gate;
// "game" opens the 13th gate and plays red's key move.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "game/table/UIPlayer.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostApplication.h"
#include "platform/HostDevice.h"
#include "platform/Sequence.h"
#include "scenes/challenge/ChallengeMapScene.h"
#include "scenes/challenge/ChallengeScene.h"
#include "services/EndGameData.h"
#include "services/UserInfo.h"

namespace {

constexpr int MAP_PROGRESS = 7;
constexpr int FAR_PROGRESS = 287;
constexpr int TOP_PROGRESS = 299;
constexpr int GAME_GATE = 12;  // index of the 13th gate

class RootScene : public platform::Scene {
 public:
  static RootScene* create() { return platform::createAndInit<RootScene>(); }
};

std::string keyMoveOf(const EndGameData::EndGameItem& item) {
  if (item.data.movelist.empty()) return "";
  auto square = [](int s) {
    return std::string(1, static_cast<char>('a' + s / 10)) + static_cast<char>('0' + 9 - s % 10);
  };
  return square(item.data.movelist[0].src) + square(item.data.movelist[0].dst);
}

void openGame() {
  std::vector<EndGameData::EndGameItem> items;
  EndGameData::getInstance()->queryEndGameItem(1, items);
  if (items.size() <= GAME_GATE) return;
  const EndGameData::EndGameItem item = items[GAME_GATE];
  ChallengeScene* scene = ChallengeScene::create(item);
  if (scene == nullptr) return;
  platform::Director::getInstance().pushScene(scene);
  const std::string key = keyMoveOf(item);
  // Red's key move once the table is on stage.
  scene->runAction(
      platform::Sequence::create({platform::Delay::create(0.3f), platform::CallFunction::create([scene, key] {
                                    if (scene->getHuman() != nullptr)
                                      scene->getHuman()->onRequest("move", key, nullptr);
                                  })}));
}

class ScreenApplication : public HostApplication {
 public:
  explicit ScreenApplication(std::string screen) : _screen(std::move(screen)) {}

  bool applicationDidFinishLaunching() override {
    platform::Director& director = platform::Director::getInstance();
    director.setDesignResolutionSize(platform::Size(1080, 1920));
    director.setFrameInterval(1.0f / 30);
    const bool chinese = platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese;
    platform::FileUtils::getInstance()->loadFileNameLookupTable(chinese ? "language/zh-CN.path.plist"
                                                                        : "language/en-US.path.plist");
    director.runWithScene(RootScene::create());
    if (_screen == "game") {
      openGame();
      return true;
    }
    const int progress = _screen == "map-far" ? FAR_PROGRESS : _screen == "map-top" ? TOP_PROGRESS : MAP_PROGRESS;
    UserInfo::getInstance()->setChallengeProgress(progress);
    ChallengeMapScene::preload([] {
      if (ChallengeMapScene* map = ChallengeMapScene::create()) platform::Director::getInstance().pushScene(map);
    });
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
  void applicationOpenFile(const std::string&) override {}

 private:
  std::string _screen;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string screen = argc >= 2 ? argv[1] : "";
  if (screen != "map" && screen != "map-far" && screen != "map-top" && screen != "game") {
    std::fprintf(stderr, "usage: challenge_screens map|map-far|map-top|game [host options]\n%s", HostOptions::usage());
    return 2;
  }
  HostOptions options;
  std::string error;
  if (!HostOptions::parse(std::vector<std::string>(argv + 2, argv + argc), options, error)) {
    std::fprintf(stderr, "challenge_screens: %s\n", error.c_str());
    return 2;
  }
  ScreenApplication application(screen);
  DesktopHost host(options, argv[0]);
  return host.run(application);
}
