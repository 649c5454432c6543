/*
 * Sits at the bottom of the scene stack and pushes a game table over itself, once by itself and
 * then on each accepted tap. init first puts the options into the game's shared settings and saved
 * games, then registers the callback that opens the table. _opening is set by openTable and
 * cleared when this root enters the stage again, or when no table could be created.
 */
#include "tools/match-gallery/MatchGalleryRoot.h"

#include "game/table/Board.h"
#include "platform/Color.h"
#include "platform/Director.h"
#include "platform/KeyboardListener.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/TouchListener.h"
#include "scenes/match/FightScene.h"
#include "scenes/match/LocalFightScene.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "ui/BGLayer.h"
#include "ui/UiEvents.h"

using platform::Director;

MatchGalleryRoot* MatchGalleryRoot::create(const Options& options) {
  return platform::createAndInit<MatchGalleryRoot>(options);
}

bool MatchGalleryRoot::init(const Options& options) {
  if (!UIScene::init()) return false;
  _options = options;
  if (BGLayer* background = BGLayer::create()) addChild(background, -1);
  platform::Text* hint = platform::Text::create("Tap to play again", "", 60);
  if (hint != nullptr) {
    hint->setTextColor(platform::Color(88, 49, 14));
    hint->setPosition(getDesignOrigin().x + getDesignSize().width / 2,
                      getDesignOrigin().y + getDesignSize().height / 2);
    addUIChild(hint);
  }
  platform::TouchListener* touches = platform::TouchListener::create();
  touches->onBegan = [this](const platform::Touch&) {
    openTable();
    return true;
  };
  Director::getInstance().getEventDispatcher().addTouchListenerForNode(touches, this);
  platform::KeyboardListener* keys = platform::KeyboardListener::create();
  keys->onKeyReleased = [this](platform::KeyCode key) {
    if (key == platform::KeyCode::Back) onBack();
  };
  Director::getInstance().getEventDispatcher().addKeyboardListenerAtPriority(keys, 1);

  SettingData::getInstance()->setBlackEnabled(options.black);
  // A negative level, the default, leaves the stored one alone; 0 counts as a level and is stored.
  if (options.level >= 0) UserInfo::getInstance()->setUserLevel(options.level);
  if (!options.fen.empty()) {
    UserData::SaveElement row;
    // The same split as in openTable: "local" selects one kind of saved game, any other text the
    // other.
    row.type = options.table == "local" ? UserData::SAVE_LOCAL_RUNNING : UserData::SAVE_FIGHT_RUNNING;
    row.roleWhite = options.black ? FightScene::COMPUTER : FightScene::HUMAN;
    row.roleBlack = options.black ? FightScene::HUMAN : FightScene::COMPUTER;
    row.level = options.level < 0 ? UserInfo::getInstance()->getUserLevel() : options.level;
    row.content = options.fen;
    UserData::getInstance()->insertSaveElement(row);
  }
  // Like the main menu: the table is pushed once this root is on stage.
  setOnEnterCallback([this]() {
    // Runs on each entry, also on the way back from a table. Clearing _opening makes taps work
    // again, while _openedOnce keeps the return from opening another table at once.
    _opening = false;
    if (_openedOnce) return;
    _openedOnce = true;
    // Posted, so that the push does not happen inside the enter callback.
    Director::getInstance().getScheduler().postToMainThread([this]() { openTable(); });
  });
  return true;
}

// On failure both branches reset _opening themselves: the root never left the stage, so no enter
// callback would do it and later taps would be ignored.
void MatchGalleryRoot::openTable() {
  if (_opening) return;
  _opening = true;
  if (_options.table == "local") {
    if (LocalFightScene* local = LocalFightScene::create()) {
      Director::getInstance().pushScene(local);
      // Posted after the push because logBoardPoints inspects the running scene and returns
      // silently when that is not a table.
      Director::getInstance().getScheduler().postToMainThread([this]() { logBoardPoints(); });
    } else {
      _opening = false;
    }
    return;
  }
  // _opening stays true until the callback runs, so taps during the preload do not start a second
  // table.
  FightScene::preload([this]() {
    // The position from the options is not passed here; init has already handed it to UserData.
    FightScene* fight = FightScene::create(FightScene::HUMAN, FightScene::COMPUTER, -1, Board::START_FEN);
    if (fight == nullptr) {
      _opening = false;
      return;
    }
    Director::getInstance().pushScene(fight);
    Director::getInstance().getScheduler().postToMainThread([this]() { logBoardPoints(); });
  });
}

void MatchGalleryRoot::onBack() {
  platform::Scene* running = Director::getInstance().getRunningScene();
  if (dynamic_cast<FightScene*>(running) != nullptr) {
    Director::getInstance().getEventDispatcher().dispatchCustomEvent(UiEvents::HOMEPAGE);
  } else if (running != this) {
    Director::getInstance().popScene();
  } else {
    Director::getInstance().end();
  }
}

// Scripts tap board points by design coordinates: say where they are.
void MatchGalleryRoot::logBoardPoints() {
  platform::Scene* running = Director::getInstance().getRunningScene();
  Board* board = nullptr;
  if (auto* fight = dynamic_cast<FightScene*>(running)) board = fight->getBoard();
  if (auto* local = dynamic_cast<LocalFightScene*>(running)) board = local->getBoard();
  if (board == nullptr) return;
  for (const char* point : {"a0", "i0", "a9", "i9"}) {
    // File letter and rank digit become grid indices: "i9" gives 'i' - 'a' = 8 and '9' - '0' = 9.
    // The four points are the corners of the 9 by 10 board.
    const platform::Point local = board->convertIndexToLocalCoord(
        platform::Point(static_cast<float>(point[0] - 'a'), static_cast<float>(point[1] - '0')));
    const platform::Point world = board->getPieceLayer()->convertToWorldSpace(local);
    platform::Log::write("match-gallery: %s at %.1f %.1f", point, world.x, world.y);
  }
}
