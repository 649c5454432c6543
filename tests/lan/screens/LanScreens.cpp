// Shows a LAN game in the desktop window, for screenshots:
// lan_screens game|left [host options, e.g. --frames 60 --screenshot out.png].
// Both devices live in this process over a loopback room; the window shows
// the host's table (the host plays black). "game" plays an opening move;
// "left" then lets the friend's device go, so the host is offered to keep
// the game.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "lan/LANFightScene.h"
#include "lan/RoomClient.h"
#include "lan/RoomServer.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostApplication.h"
#include "platform/HostDevice.h"
#include "platform/Sequence.h"

namespace {

class RootScene : public platform::Scene {
 public:
  static RootScene* create() { return platform::createAndInit<RootScene>(); }
};

void openGame(bool friendLeaves) {
  // The room on any free loopback port; the tables own it from here on.
  RoomServer* server = new RoomServer("127.0.0.1", 0);
  if (server->start() != 0) return;
  RoomClient* hostClient = new RoomClient("1234", "127.0.0.1", server->getPort());
  RoomClient* friendClient = new RoomClient("77", "127.0.0.1", server->getPort());
  if (hostClient->connect() != 0 || friendClient->connect() != 0) return;
  LANFightScene* host = LANFightScene::create(Board::START_FEN, Piece::BLACK, server, hostClient, "");
  LANFightScene* other = LANFightScene::create(Board::START_FEN, Piece::WHITE, nullptr, friendClient, "");
  if (host == nullptr || other == nullptr) return;
  host->setPeerName("77");
  other->setPeerName("1234");
  platform::Director::getInstance().pushScene(host);
  // The friend's table runs off screen beside the host's.
  other->setVisible(false);
  host->addChild(other);
  host->runAction(platform::Sequence::create(
      {platform::Delay::create(0.5f),
       platform::CallFunction::create([other] { other->getGameLayer()->onPlayerWhiteMoveRequest("h2e2"); }),
       platform::Delay::create(0.7f), platform::CallFunction::create([other, friendLeaves] {
         if (friendLeaves) other->removeFromParent();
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
    openGame(_screen == "left");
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
  if (screen != "game" && screen != "left") {
    std::fprintf(stderr, "usage: lan_screens game|left [host options]\n%s", HostOptions::usage());
    return 2;
  }
  HostOptions options;
  std::string error;
  if (!HostOptions::parse(std::vector<std::string>(argv + 2, argv + argc), options, error)) {
    std::fprintf(stderr, "lan_screens: %s\n", error.c_str());
    return 2;
  }
  ScreenApplication application(screen);
  DesktopHost host(options, argv[0]);
  return host.run(application);
}
