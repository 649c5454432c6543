/*
 * Sets up a game between a human and the computer and leaves its running to _flow, which this
 * scene configures through game(). init settles the roles, the level and the position, letting a
 * kept game override the settings, and then has _flow build the table. During play the scene
 * itself applies level changes and shows a thinking bubble in the computer's turn. The bubble is
 * driven by the onTurn and quieten hooks handed over in game().
 */
#include "scenes/match/FightScene.h"

#include <algorithm>

#include "engine/AIPlayer.h"
#include "game/table/Board.h"
#include "game/table/GameEvents.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/FightLoseView.h"
#include "scenes/match/FightWinView.h"
#include "scenes/match/LevelMenu.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/TableMaker.h"
#include "services/Localization.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "ui/UiEvents.h"

using platform::Point;

// Counts the pictures loaded so far; the last callback of a preload puts it back to 0, so the next
// one starts afresh.
int FightScene::preload_counter = 0;

namespace {

const char* const kPictures[] = {"common/background.jpg", "common/chessboard.png", "common/menu.png"};

// The menu's items: title key and event name.
const std::vector<TableMenu::Item> kMenu = {{"regret", GameEvents::REGRET},   {"tip", MatchEvents::TIP},
                                            {"draw", GameEvents::DRAW},       {"resign", GameEvents::RESIGN},
                                            {"again", UiEvents::RESET},       {"level", MatchEvents::LEVEL},
                                            {"setting", MatchEvents::SETTING}};
// These are the first three entries of kMenu, so a change to the menu must keep them in front.
constexpr int kHelpItems = 3;  // take-back, hint and draw: only on the player's turn

// showBubble draws a number from 1 to this one and appends it to "Let me think...", so each number
// in that range needs a localized text.
constexpr int kBubbleKeys = 12;

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

int clampLevel(int level) { return std::min(std::max(level, 0), UserInfo::MAX_USER_LEVEL); }

bool isRole(int value) { return value == FightScene::HUMAN || value == FightScene::COMPUTER; }

}  // namespace

// ---- making ----

FightScene* FightScene::create(Role white, Role black, int level, const std::string& fen) {
  return createWithComputer(white, black, level, fen, ComputerMaker());
}

FightScene* FightScene::createWithComputer(Role white, Role black, int level, const std::string& fen,
                                           ComputerMaker maker) {
  return TableMaker::make<FightScene>([&](FightScene* scene) {
    // The maker goes in before init, because init already builds the table through _flow.
    scene->_flow.setComputerMaker(std::move(maker));
    return scene->init(white, black, level, fen);
  });
}

void FightScene::preload(std::function<void()> done) {
  constexpr int count = static_cast<int>(sizeof(kPictures) / sizeof(kPictures[0]));
  for (const char* picture : kPictures) {
    platform::TextureCache::getInstance().addImageAsync(picture, [done](platform::Texture2D*) {
      // With three pictures, the first two callbacks bring the counter to 1 and 2 and return; the
      // third makes it 3, resets it and calls done.
      if (++preload_counter < count) return;
      preload_counter = 0;
      if (done) done();
    });
  }
}

FightScene::~FightScene() { platform::Log::write("~FightScene"); }

bool FightScene::init(Role white, Role black, int level, const std::string& fen) {
  if (!UIScene::init()) return false;
  if (!isRole(white) || !isRole(black)) return false;
  _random.seed(std::random_device{}());
  // A negative level stands for the player's stored one. The next hook in game() passes -1, so a
  // following game picks up a level changed in the meantime.
  _level = clampLevel(level < 0 ? UserInfo::getInstance()->getUserLevel() : level);
  const bool black_ = SettingData::getInstance()->blackEnabled;
  _roleWhite = black_ ? COMPUTER : HUMAN;
  _roleBlack = black_ ? HUMAN : COMPUTER;
  const KeptGame kept = _flow.readKept();
  // A kept game wins over both the setting and the requested level, since it goes on with the
  // roles and level it was played with. Its level is clamped too, as a stored row may hold a value
  // outside the range.
  if (kept.found) {
    _roleWhite = static_cast<Role>(kept.row.roleWhite);
    _roleBlack = static_cast<Role>(kept.row.roleBlack);
    _level = clampLevel(kept.row.level);
  }
  // Set only now, after a kept row may have replaced the level, and before the table is built.
  _flow.setComputerLevel(_level);
  if (!_flow.build(fen, isPlayerBlack(), kept)) return false;
  _fen = kept.found ? kept.row.content : fen;
  return true;
}

// Gathers what is particular to this table for _flow to work with. The lambdas that capture this
// read _level and the roles when they are called, not when the description is made, so they see
// later changes.
TableFlow::Game FightScene::game() {
  TableFlow::Game game;
  game.owner = "FightScene";
  game.content = "FightScene";
  game.enemyHeader = ComputerTable::header<EnemyHeaderView>;
  game.selfHeader = ComputerTable::header<SelfHeaderView>;
  game.keptKind = UserData::SAVE_FIGHT_RUNNING;
  game.keepWhen = TableFlow::KeepWhen::LEFT_THE_OPENING;
  game.keptLevel = [this]() { return _level; };
  game.menu = kMenu;
  game.turnItems = kHelpItems;
  game.menuRaise = 40;
  game.levelMenu = []() -> platform::Node* { return LevelMenu::create(UserInfo::getInstance()->getUserLevel()); };
  // Returns the level now in force, which differs from the chosen one when that had to be clamped.
  game.changeLevel = [this](int chosen) {
    applyLevel(clampLevel(chosen));
    return _level;
  };
  game.hintMiss = TableFlow::HintMiss::TURN_BACK;
  game.switchesSides = true;
  game.repeatNotice = true;
  game.drawOffers = true;
  game.chessbookKind = UserData::SAVE_SINGLE_PLAYER;
  game.popups = {[]() -> GameOverView* { return FightDrawView::create(); },
                 []() -> GameOverView* { return FightWinView::create(); },
                 []() -> GameOverView* { return FightLoseView::create(); }};
  // The computer maker is carried over so that the next scene makes its computer the same way;
  // create would start it with an empty one.
  game.next = [this](bool exchanged) -> UIScene* {
    return createWithComputer(exchanged ? _roleBlack : _roleWhite, exchanged ? _roleWhite : _roleBlack, -1,
                              Board::START_FEN, _flow.getComputerMaker());
  };
  game.onTurn = [this](bool white) { onTurn(white); };
  game.quieten = [this]() { stopBubble(); };
  return game;
}

// The level goes on with the game: the computer's next search uses it.
void FightScene::applyLevel(int level) {
  // The level lives in three places: the player's stored standing, the scene's copy that goes into
  // a kept game, and the computer. They change together so that they agree.
  UserInfo::getInstance()->setUserLevel(level);
  _level = level;
  _flow.setComputerLevel(level);
}

// ---- thinking bubble ----

void FightScene::onTurn(bool whiteToMove) {
  // The last turn's cycle goes first, whoever moves now; otherwise its bubble could stay up in the
  // player's turn or a second cycle could start beside it.
  stopBubble();
  // The computer has the colour the player has not: with the player on black it moves when
  // whiteToMove is true, with the player on white when it is false.
  const bool computersTurn = whiteToMove == isPlayerBlack();
  if (!computersTurn || _flow.isGameOver()) return;
  // In each cycle the bubble comes after 10 seconds and goes 5 later, so in a long search it is up
  // from 10 to 15 seconds, from 25 to 30, and so on. A quick answer never shows it.
  platform::Action* cycle = platform::RepeatForever::create(platform::Sequence::create(
      {platform::Delay::create(10), platform::CallFunction::create([this]() { showBubble(); }),
       platform::Delay::create(5),
       platform::CallFunction::create([this]() { removeUIChildByTag(BUBBLE_TAG, true); })}));
  cycle->setTag(BUBBLE_ACTION_TAG);
  runAction(cycle);
}

void FightScene::stopBubble() {
  // The cycle has to end along with the bubble; if only the picture were removed, the cycle would
  // bring it back.
  stopAllActionsByTag(BUBBLE_ACTION_TAG);
  removeUIChildByTag(BUBBLE_TAG, true);
}

void FightScene::showBubble() {
  platform::ImageView* bubble = platform::ImageView::create("common/B1talk.png");
  if (bubble == nullptr) return;
  const platform::Size size = getDesignSize();
  const Point origin = getDesignOrigin();
  bubble->setAnchorPoint(Point(0, 1));
  // The anchor is the bubble's top left corner, so this puts its upper edge 20 units below the top
  // of the design area.
  bubble->setPosition(origin.x + 308, origin.y + size.height - 20);
  std::uniform_int_distribution<int> pick(1, kBubbleKeys);
  platform::Text* words = platform::Text::create(text("Let me think..." + std::to_string(pick(_random))), "", 60);
  // Without its words the bubble is still shown.
  if (words != nullptr) {
    words->setTextColor(platform::Color(88, 49, 14, 255));
    words->setAnchorPoint(Point(0.5f, 0.5f));
    words->setPosition(Point(436, 146));
    words->setTextAreaSize(platform::Size(580, 0));
    words->setTextHorizontalAlignment(platform::TextHAlignment::Center);
    words->setTextVerticalAlignment(platform::TextVAlignment::Center);
    bubble->addChild(words);
  }
  // The cycle and stopBubble find the bubble by this tag; no pointer to it is kept.
  addUIChild(bubble, 0, BUBBLE_TAG);
}
