#include "scenes/match/FightScene.h"

#include <algorithm>
#include <new>

#include "engine/AIPlayer.h"
#include "game/model/Fen.h"
#include "game/table/Board.h"
#include "game/table/GameEvents.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/CallFunction.h"
#include "platform/CustomEvent.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/HostDevice.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/ComputerHint.h"
#include "scenes/match/EnemyHeaderView.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/FightLoseView.h"
#include "scenes/match/FightWinView.h"
#include "scenes/match/KeptGame.h"
#include "scenes/match/LevelMenu.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/MatchNotice.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/TableLayout.h"
#include "scenes/match/TableMaker.h"
#include "scenes/match/TableRestart.h"
#include "scenes/match/TableResult.h"
#include "scenes/match/TableSeats.h"
#include "services/Localization.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "ui/BGLayer.h"
#include "ui/MenuBox.h"
#include "ui/UiEvents.h"

using platform::Director;
using platform::Point;

int FightScene::preload_counter = 0;

namespace {

// The sixteen events the table listens to while it is on stage, in the
// order the listeners are added and removed.
const char* const kEvents[] = {UiEvents::HOMEPAGE,         MatchEvents::LEVEL_CHANGE, UiEvents::RESET,
                               MatchEvents::SWITCH,        MatchEvents::TIP,          GameEvents::WHITE_START,
                               GameEvents::BLACK_START,    GameEvents::GAMEOVER,      GameEvents::ILLEGAL_CHECKING,
                               GameEvents::ILLEGAL,        GameEvents::CHECKED,       GameEvents::MATED,
                               GameEvents::ILLEGAL_REPEAT, MatchEvents::SAVE,         GameEvents::DRAW_EVENT,
                               MatchEvents::SHARE};

const char* const kPictures[] = {"common/background.jpg", "common/chessboard.png", "common/menu.png"};

// The menu's items: label key and event name.
const std::vector<TableMenu::Item> kMenu = {{"regret", GameEvents::REGRET},   {"tip", MatchEvents::TIP},
                                            {"draw", GameEvents::DRAW},       {"resign", GameEvents::RESIGN},
                                            {"again", UiEvents::RESET},       {"level", MatchEvents::LEVEL},
                                            {"setting", MatchEvents::SETTING}};
constexpr int kHelpItems = 3;  // take-back, hint and draw: only on the player's turn

constexpr int kBubbleKeys = 12;

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

platform::EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }

int clampLevel(int level) { return std::min(std::max(level, 0), UserInfo::MAX_USER_LEVEL); }

bool isRole(int value) { return value == FightScene::HUMAN || value == FightScene::COMPUTER; }

bool contains(const std::string* payload, const char* word) {
  return payload != nullptr && payload->find(word) != std::string::npos;
}

}  // namespace

// ---- making ----

FightScene* FightScene::create(Role white, Role black, int level, const std::string& fen) {
  return createWithComputer(white, black, level, fen, ComputerMaker());
}

FightScene* FightScene::createWithComputer(Role white, Role black, int level, const std::string& fen,
                                           ComputerMaker maker) {
  return TableMaker::make<FightScene>([&](FightScene* scene) {
    scene->_computerMaker = std::move(maker);
    return scene->init(white, black, level, fen);
  });
}

void FightScene::preload(std::function<void()> done) {
  constexpr int count = static_cast<int>(sizeof(kPictures) / sizeof(kPictures[0]));
  for (const char* picture : kPictures) {
    platform::TextureCache::getInstance().addImageAsync(picture, [done](platform::Texture2D*) {
      if (++preload_counter < count) return;
      preload_counter = 0;
      if (done) done();
    });
  }
}

FightScene::~FightScene() { platform::Log::write("~FightScene"); }

UIPlayer* FightScene::getHuman() const {
  return dynamic_cast<UIPlayer*>(_roleWhite == HUMAN ? _table.white : _table.black);
}

AIPlayer* FightScene::getComputer() const {
  return dynamic_cast<AIPlayer*>(_roleWhite == COMPUTER ? _table.white : _table.black);
}

bool FightScene::init(Role white, Role black, int level, const std::string& fen) {
  if (!UIScene::init()) return false;
  if (!isRole(white) || !isRole(black)) return false;
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  addChild(background, -1);
  _random.seed(std::random_device{}());

  _level = clampLevel(level < 0 ? UserInfo::getInstance()->getUserLevel() : level);
  _helps.setCounts(HELP_COUNT, HELP_COUNT);
  const bool black_ = SettingData::getInstance()->blackEnabled;
  _roleWhite = black_ ? COMPUTER : HUMAN;
  _roleBlack = black_ ? HUMAN : COMPUTER;
  std::string position = fen;
  int seconds = 0;
  int steps = 0;

  const KeptGame kept = KeptGame::read(UserData::SAVE_FIGHT_RUNNING, "FightScene");
  if (kept.found) {
    _roleWhite = static_cast<Role>(kept.row.roleWhite);
    _roleBlack = static_cast<Role>(kept.row.roleBlack);
    _level = clampLevel(kept.row.level);
    position = kept.row.content;
    seconds = kept.row.time;
    steps = kept.row.step;
    _helps.setCounts(kept.row.tip, kept.row.regret);
  }
  if (!buildTable(position, seconds, steps)) return false;
  kept.forget();

  _fen = position;
  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { onExitScene(); });
  return true;
}

Player* FightScene::makePlayer(Role role, Board* board) {
  if (role != COMPUTER) return TableSeats::makeHuman(board, _roleWhite == HUMAN ? 0 : 1);
  return TableSeats::makeComputer(_computerMaker, _level, [this]() {
    stopBubble();
    ComputerFailure::offerRestart(this);
  });
}

bool FightScene::buildTable(const std::string& fen, int seconds, int steps) {
  const bool built = _table.build(
      this, fen, isPlayerBlack(),
      [this](bool white, Board* board) { return makePlayer(white ? _roleWhite : _roleBlack, board); },
      ComputerTable::header<EnemyHeaderView>, ComputerTable::header<SelfHeaderView>);
  if (!built) return false;
  getSelfHeader()->setTime(seconds);
  getSelfHeader()->initStep(steps);
  return _menu.addButton([this]() { openMenu(); }) != nullptr;
}

// ---- on and off stage ----

void FightScene::onEnterScene() {
  addListeners();
  platform::HostDevice::getInstance().setKeepScreenOn(true);
  _helps.onEnter();
}

void FightScene::onExitScene() {
  for (const char* name : kEvents) events().removeCustomListeners(name);
  platform::HostDevice::getInstance().setKeepScreenOn(false);
  _helps.onExit();
}

void FightScene::addListeners() {
  using platform::CustomEvent;
  auto on = [](const char* name, std::function<void(CustomEvent&)> handler) {
    events().addCustomListener(name, std::move(handler));
  };
  on(UiEvents::HOMEPAGE, [this](CustomEvent&) { keepAndLeave(); });
  on(MatchEvents::LEVEL_CHANGE, [this](CustomEvent& e) { onLevelChange(e); });
  on(UiEvents::RESET, [this](CustomEvent&) { restart(false); });
  // The setting menu switches sides from inside its own handler: the table
  // (and that menu with it) is torn down on the next frame.
  on(MatchEvents::SWITCH, [this](CustomEvent&) { restartNextFrame(true); });
  on(MatchEvents::TIP, [this](CustomEvent&) { onHintRequest(); });
  on(GameEvents::WHITE_START, [this](CustomEvent&) { onTurn(true); });
  on(GameEvents::BLACK_START, [this](CustomEvent&) { onTurn(false); });
  on(GameEvents::GAMEOVER, [this](CustomEvent& e) { onGameOver(e.text() ? *e.text() : std::string()); });
  TableLayout::listenForNotices(this, isPlayerBlack());
  on(GameEvents::ILLEGAL_REPEAT, [this](CustomEvent&) { notice("Perpetual check, game over!", 0.5f, centre()); });
  on(MatchEvents::SAVE, [this](CustomEvent&) { askSave(); });
  on(GameEvents::DRAW_EVENT, [this](CustomEvent& e) { onDrawEvent(e); });
  on(MatchEvents::SHARE, [this](CustomEvent&) { share(); });
}

// ---- leaving, restarting, levels ----

void FightScene::keepAndLeave() {
  // A finished game is over, whatever the way out: only a running one is kept.
  const std::string content = _table.board != nullptr ? _table.board->getFenWithMove() : std::string();
  if (!_gameOver && !content.empty() && content != Board::START_FEN) {
    KeptGame::keep(KeptGame::runningRow(UserData::SAVE_FIGHT_RUNNING, _roleWhite, _roleBlack, _level, content,
                                        getSelfHeader(), _helps),
                   "FightScene");
  }
  Director::getInstance().popToRootScene();
}

void FightScene::restart(bool exchanged) {
  // Nothing of this table may act again (no bubble, no pending grant), and
  // the old players and the computer's engine threads must be gone before
  // the new table makes its own.
  if (!TableRestart::clear(this, &_restarting)) return;
  _table = {};
  _menu.forgetButton();
  TableRestart::replaceWith(createWithComputer(exchanged ? _roleBlack : _roleWhite, exchanged ? _roleWhite : _roleBlack,
                                               -1, Board::START_FEN, _computerMaker),
                            "FightScene: the new table cannot be built");
}

void FightScene::restartNextFrame(bool exchanged) {
  TableRestart::nextFrame(this, [this, exchanged]() { restart(exchanged); });
}

void FightScene::onLevelChange(platform::CustomEvent& event) {
  if (event.number() == nullptr) return;
  const int level = clampLevel(*event.number());
  UserInfo::getInstance()->setUserLevel(level);
  _level = level;
  if (AIPlayer* computer = getComputer()) computer->setLevel(level);
  platform::Log::write("set level to %d", level);
}

// ---- notices ----

Point FightScene::centre() { return TableLayout::centre(this); }

void FightScene::notice(const std::string& key, float wait, const Point& position) {
  MatchNotice::show(this, key, wait, position);
}

void FightScene::onDrawEvent(platform::CustomEvent& event) {
  if (contains(event.text(), "REQUEST")) {
    _menu.setEnabled(false);
  } else if (contains(event.text(), "REPLY")) {
    _menu.setEnabled(true);
  }
}

// ---- thinking bubble ----

void FightScene::onTurn(bool whiteToMove) {
  stopBubble();
  const bool computersTurn = whiteToMove == isPlayerBlack();
  if (!computersTurn || _gameOver) return;
  platform::Action* cycle = platform::RepeatForever::create(platform::Sequence::create(
      {platform::Delay::create(10), platform::CallFunction::create([this]() { showBubble(); }),
       platform::Delay::create(5),
       platform::CallFunction::create([this]() { removeUIChildByTag(BUBBLE_TAG, true); })}));
  cycle->setTag(BUBBLE_ACTION_TAG);
  runAction(cycle);
}

void FightScene::stopBubble() {
  stopAllActionsByTag(BUBBLE_ACTION_TAG);
  removeUIChildByTag(BUBBLE_TAG, true);
}

void FightScene::showBubble() {
  platform::ImageView* bubble = platform::ImageView::create("common/B1talk.png");
  if (bubble == nullptr) return;
  const platform::Size size = getDesignSize();
  const Point origin = getDesignOrigin();
  bubble->setAnchorPoint(Point(0, 1));
  bubble->setPosition(origin.x + 308, origin.y + size.height - 20);
  std::uniform_int_distribution<int> pick(1, kBubbleKeys);
  platform::Text* words = platform::Text::create(text("Let me think..." + std::to_string(pick(_random))), "", 60);
  if (words != nullptr) {
    words->setTextColor(platform::Color(88, 49, 14, 255));
    words->setAnchorPoint(Point(0.5f, 0.5f));
    words->setPosition(Point(436, 146));
    words->setTextAreaSize(platform::Size(580, 0));
    words->setTextHorizontalAlignment(platform::TextHAlignment::Center);
    words->setTextVerticalAlignment(platform::TextVAlignment::Center);
    bubble->addChild(words);
  }
  addUIChild(bubble, 0, BUBBLE_TAG);
}

// ---- the end of the game ----

void FightScene::onGameOver(const std::string& result) {
  _gameOver = true;
  _hint.cancel();
  runAction(platform::CallFunction::create([this, result]() { showResult(result); }));
  stopBubble();
}

void FightScene::showResult(const std::string& result) {
  TableResult::show(this, _table.board, result, _roleWhite == HUMAN, _roleBlack == HUMAN,
                    {[]() -> GameOverView* { return FightDrawView::create(); },
                     []() -> GameOverView* { return FightWinView::create(); },
                     []() -> GameOverView* { return FightLoseView::create(); }});
}

void FightScene::askSave() {
  UserData::SaveElement row;
  row.type = UserData::SAVE_SINGLE_PLAYER;
  row.rotation = isPlayerBlack() ? 1 : 0;
  row.level = _level;
  row.tip = 0;
  row.regret = 0;
  ChessbookExport::askAndSave(this, _table.board, row);
}

void FightScene::share() { ChessbookExport::share(this, _table.board); }

// ---- the menu ----

bool FightScene::isHumanToMove() const {
  if (_table.board == nullptr) return false;
  const Piece::Side self = isPlayerBlack() ? Piece::BLACK : Piece::WHITE;
  return _table.board->getSideToMove() == self;
}

void FightScene::openMenu() {
  MenuBox* menu = _menu.open(
      kMenu,
      [this](const std::string& event) {
        _menu.choose(event, [this](const std::string& own) { return onOwnItem(own); });
      },
      40);
  if (menu == nullptr) return;
  const bool ours = isHumanToMove();
  for (int i = 0; i < kHelpItems; ++i) menu->setEnabled(i, ours);
}

bool FightScene::onOwnItem(const std::string& event) {
  if (event != MatchEvents::LEVEL) return false;
  if (LevelMenu* menu = LevelMenu::create(UserInfo::getInstance()->getUserLevel())) addPopupChild(menu);
  return true;
}

// ---- hints ----

void FightScene::onHintRequest() {
  _hint.request(
      _helps, !_gameOver && _table.board != nullptr, isHumanToMove(), getHuman(), getComputer(),
      [this]() { return _table.board->getFenWithMove(); }, [this](const std::string& move) { onHintReply(move); });
}

void FightScene::onHintReply(const std::string& move) {
  if (!_hint.arrive(move)) return;  // the game ended meanwhile
  UIPlayer* human = getHuman();
  if (human == nullptr || _table.board == nullptr) return;
  Fen::Move parsed;
  if (Fen::parseMove(move, &parsed)) {
    human->onRequest("move", move, nullptr);
    return;
  }
  // No move to offer: the turn goes back to the player, the hint stays spent.
  if (_table.gameLayer != nullptr && !_table.gameLayer->isGameOver()) human->start(_table.board->getFenWithMove());
}
