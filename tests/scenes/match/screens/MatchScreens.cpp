// Shows one of the match views over a board in the desktop window, for
// screenshots:  match_screens <screen> [host options, e.g. --frames 30
// --screenshot out.png]. Screens: level-menu, beginner-level-menu,
// setting-menu, fight-win, fight-lose, fight-draw, challenge-win,
// challenge-lose, local-win, local-lose, local-draw, beginner-win,
// beginner-lose, beginner-draw, headers, computer-failure.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"
#include "game/table/Board.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostApplication.h"
#include "platform/NodeCapture.h"
#include "platform/TextureCache.h"
#include "scenes/match/BeginnerDrawView.h"
#include "scenes/match/BeginnerLevelMenu.h"
#include "scenes/match/BeginnerLoseView.h"
#include "scenes/match/BeginnerWinView.h"
#include "scenes/match/ChallengeLoseView.h"
#include "scenes/match/ChallengeWinView.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/EnemyHeaderView.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/FightLoseView.h"
#include "scenes/match/FightWinView.h"
#include "scenes/match/GameOverView.h"
#include "scenes/match/LevelMenu.h"
#include "scenes/match/LocalFightDrawView.h"
#include "scenes/match/LocalFightLoseView.h"
#include "scenes/match/LocalFightWinView.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/SettingMenu.h"
#include "services/UserInfo.h"
#include "ui/BGLayer.h"
#include "ui/UIScene.h"

namespace {

// Ten ranks of nine files in FEN, where a digit counts empty points; the closing b gives black the
// move.
const std::string POSITION = "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b";

class ScreenScene : public UIScene {
 public:
  static ScreenScene* create() { return platform::createAndInit<ScreenScene>(); }
};

using Factory = std::function<platform::Node*()>;

// Maps each screen name to a function that builds its view. Nothing is built until a function is
// called, so main() can check names and print the list before the platform is up. A function that
// returns null leaves the scene without a further popup. The map is sorted, so the usage text
// lists the names alphabetically.
const std::map<std::string, Factory>& screens() {
  static const std::map<std::string, Factory> all = {
      {"level-menu", [] { return LevelMenu::create(UserInfo::getInstance()->getUserLevel()); }},
      {"beginner-level-menu",
       [] { return BeginnerLevelMenu::create(UserInfo::getInstance()->getBeginnerUserLevel()); }},
      {"setting-menu", [] { return SettingMenu::create(); }},
      {"fight-win", [] { return FightWinView::create(); }},
      {"fight-lose", [] { return FightLoseView::create(); }},
      {"fight-draw", [] { return FightDrawView::create(); }},
      {"challenge-win", [] { return ChallengeWinView::create(12); }},
      {"challenge-lose", [] { return ChallengeLoseView::create(12); }},
      {"local-win", [] { return LocalFightWinView::create(); }},
      {"local-lose", [] { return LocalFightLoseView::create(); }},
      {"local-draw", [] { return LocalFightDrawView::create(); }},
      {"beginner-win", [] { return BeginnerWinView::create(); }},
      {"beginner-lose", [] { return BeginnerLoseView::create(); }},
      {"beginner-draw", [] { return BeginnerDrawView::create(); }},
      {"headers", [] { return static_cast<platform::Node*>(nullptr); }},
      // Adds its own popup to the running scene.
      {"computer-failure",
       [] {
         // Needs the scene to be running already, which holds because the call is made from the
         // task posted when the scene enters.
         ComputerFailure::offerRestart(dynamic_cast<UIScene*>(platform::Director::getInstance().getRunningScene()));
         return static_cast<platform::Node*>(nullptr);
       }},
  };
  return all;
}

class ScreenApplication : public HostApplication {
 public:
  explicit ScreenApplication(std::string screen) : _screen(std::move(screen)) {}

  bool applicationDidFinishLaunching() override {
    platform::Director& director = platform::Director::getInstance();
    director.setDesignResolutionSize(platform::Size(1080, 1920));
    director.setFrameInterval(1.0f / 30);
    ScreenScene* scene = ScreenScene::create();
    Board* board = Board::createWithFen(POSITION, Piece::SHADOW);
    // Returning false here reports the failed start before either pointer is used.
    if (scene == nullptr || board == nullptr) return false;
    scene->addChild(BGLayer::create(), -1);
    const platform::Point origin = scene->getDesignOrigin();
    const platform::Size size = scene->getDesignSize();
    auto* enemy = EnemyHeaderView::create(Piece::BLACK);
    // The anchor is the top left corner, so the header hangs 20 below the top edge whatever its
    // height. With origin (0, 0) and size 1080 x 1920 it sits at (0, 1900), the other header has
    // its bottom right corner at (1080, 20), and the board is centred on (540, 960).
    enemy->setAnchorPoint(platform::Point(0, 1));
    enemy->setPosition(origin.x, origin.y + size.height - 20);
    scene->addUIChild(enemy);
    auto* self = SelfHeaderView::create(Piece::WHITE);
    self->setAnchorPoint(platform::Point(1, 0));
    self->setPosition(origin.x + size.width, origin.y + 20);
    // Time and step are fixed values, so they are the same in every screenshot.
    self->setTime(754);
    self->initStep(14);
    scene->addUIChild(self);
    board->setAnchorPoint(platform::Point(0.5f, 0.5f));
    board->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    scene->addUIChild(board);
    director.runWithScene(scene);
    // As a game scene does before its result popup: the board into the cache.
    platform::TextureCache::getInstance().removeTextureForKey(GameOverView::captureKey());
    // The key is cleared just before, so the cache cannot go on holding an older picture under it.
    // The capture also has to come before the popup is built, which happens in the task posted
    // below.
    platform::NodeCapture::captureNodeToTextureCache(board, 0.7f, GameOverView::captureKey());
    // The first turn and the popup once the scene (and its views) entered.
    scene->setOnEnterCallback([scene, name = _screen] {
      // Posting puts this work after the scene's entering instead of in the middle of it. The name
      // is copied into both lambdas, so neither depends on the application object.
      platform::Director::getInstance().getScheduler().postToMainThread([scene, name] {
        platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent("EV_WHITE_START");
        // The lookup with at() cannot throw, since main() refuses names that are not in the map.
        // The headers and computer-failure entries return null and add nothing here.
        if (platform::Node* popup = screens().at(name)()) scene->addPopupChild(popup);
      });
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
  // The count is tested first, so argv[1] is read only when it exists.
  if (argc < 2 || screens().count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: match_screens <screen> [host options]\nscreens:");
    for (const auto& entry : screens()) std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  HostOptions options;
  std::string error;
  // Skips the program name and the screen name: "match_screens headers --frames 30" hands over
  // "--frames" and "30". With no options the range is empty.
  if (!HostOptions::parse(std::vector<std::string>(argv + 2, argv + argc), options, error)) {
    std::fprintf(stderr, "match_screens: %s\n", error.c_str());
    return 2;
  }
  ScreenApplication application(argv[1]);
  DesktopHost host(options, argv[0]);
  return host.run(application);
}
