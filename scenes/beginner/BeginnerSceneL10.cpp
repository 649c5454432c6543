#include "scenes/beginner/BeginnerSceneL10.h"

#include <algorithm>
#include <new>

#include "engine/AIPlayer.h"
#include "game/table/Board.h"
#include "game/table/GameEvents.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/CallFunction.h"
#include "platform/CustomEvent.h"
#include "platform/Director.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "scenes/match/BeginnerDrawView.h"
#include "scenes/match/BeginnerEnemyHeaderView.h"
#include "scenes/match/BeginnerLevelMenu.h"
#include "scenes/match/BeginnerLoseView.h"
#include "scenes/match/BeginnerWinView.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/ComputerHint.h"
#include "scenes/match/KeptGame.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/TableLayout.h"
#include "scenes/match/TableMaker.h"
#include "scenes/match/TableRestart.h"
#include "scenes/match/TableResult.h"
#include "scenes/match/TableSeats.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "ui/BGLayer.h"
#include "ui/DeferredReset.h"
#include "ui/MenuBox.h"
#include "ui/UiEvents.h"

using platform::Director;
using platform::Point;

namespace {

// The events the lesson listens to while it runs; the two turn events get
// listeners that do nothing (the header views follow the turns themselves).
const char* const kEvents[] = {
    UiEvents::HOMEPAGE,   MatchEvents::LEVEL_CHANGE,    UiEvents::RESET,        MatchEvents::SWITCH, MatchEvents::TIP,
    GameEvents::GAMEOVER, GameEvents::ILLEGAL_CHECKING, GameEvents::ILLEGAL,    GameEvents::CHECKED, GameEvents::MATED,
    MatchEvents::SHARE,   GameEvents::WHITE_START,      GameEvents::BLACK_START};

const std::vector<TableMenu::Item> kMenu = {{"regret", GameEvents::REGRET},
                                            {"tip", MatchEvents::TIP},
                                            {"resign", GameEvents::RESIGN},
                                            {"again", UiEvents::RESET},
                                            {"level", MatchEvents::LEVEL}};
constexpr int kTurnItems = 2;  // take-back and hint: only on the player's turn

// Squares taken off the opening, by beginner level: red's and black's.
struct Handicap {
  const char* red;
  const char* black;
};
const Handicap kHandicaps[] = {
    {"a0i0b0h0b2h2", "i9a9h9b9h7b7"},
    {"a0i0b0h0b2", "i9a9h9b9h7"},
    {"a0i0b0b2", "i9a9h9h7"},
    {"a0b0b2", "i9h9h7"},
    {"a0b0", "i9h9"},
    {"a0", "i9"},
};

platform::EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }

bool isRole(int value) { return value == BeginnerSceneL10::HUMAN || value == BeginnerSceneL10::COMPUTER; }

}  // namespace

// ---- handicap ----

std::string BeginnerSceneL10::handicapFor(int level, bool redHandicapped) {
  if (level < 0 || level >= static_cast<int>(sizeof(kHandicaps) / sizeof(kHandicaps[0]))) return "";
  return redHandicapped ? kHandicaps[level].red : kHandicaps[level].black;
}

std::string BeginnerSceneL10::handicapFen(int level, bool redHandicapped) {
  platform::RefPtr<Board> board(Board::createWithFen(Board::START_FEN, PieceType::SHADOW));
  if (!board) return Board::START_FEN;
  const std::string squares = handicapFor(level, redHandicapped);
  for (size_t i = 0; i + 1 < squares.size(); i += 2)
    board->removePiece(Point(static_cast<float>(squares[i] - 'a'), static_cast<float>(squares[i + 1] - '0')));
  return board->getFen();
}

// ---- making ----

BeginnerSceneL10* BeginnerSceneL10::create(Role red, Role black, int level, const std::string& fen) {
  return createWithComputer(red, black, level, fen, ComputerMaker());
}

BeginnerSceneL10* BeginnerSceneL10::createWithComputer(Role red, Role black, int level, const std::string& fen,
                                                       ComputerMaker maker) {
  return TableMaker::make<BeginnerSceneL10>([&](BeginnerSceneL10* scene) {
    scene->_computerMaker = std::move(maker);
    return scene->init(red, black, level, fen);
  });
}

BeginnerSceneL10::~BeginnerSceneL10() { platform::Log::write("~BeginnerSceneL10"); }

UIPlayer* BeginnerSceneL10::getHuman() const {
  return dynamic_cast<UIPlayer*>(isHumanBlack() ? _table.black : _table.white);
}

AIPlayer* BeginnerSceneL10::getComputer() const {
  return dynamic_cast<AIPlayer*>(isHumanBlack() ? _table.white : _table.black);
}

bool BeginnerSceneL10::init(Role red, Role black, int level, const std::string& fen) {
  if (!UIScene::init()) return false;
  if (!isRole(red) || !isRole(black)) return false;
  _redRole = red;
  _blackRole = black;
  _level = level < 0 ? UserInfo::getInstance()->getBeginnerUserLevel() : level;
  std::string position = fen;
  if (position.empty()) position = handicapFen(_level, _redRole == COMPUTER && _blackRole == HUMAN);
  _helps.setCounts(HELP_COUNT, HELP_COUNT);
  int seconds = 0;
  int steps = 0;

  const KeptGame kept = KeptGame::read(UserData::SAVE_BEGINNER_RUNNING, "BeginnerSceneL10");
  if (kept.found) {
    _redRole = static_cast<Role>(kept.row.roleWhite);
    _blackRole = static_cast<Role>(kept.row.roleBlack);
    _level = kept.row.level;
    position = kept.row.content;
    seconds = kept.row.time;
    steps = kept.row.step;
    _helps.setCounts(kept.row.tip, kept.row.regret);
  }
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  addChild(background, -1);
  if (!buildTable(position, seconds, steps)) return false;
  kept.forget();

  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { onExitScene(); });
  return true;
}

Player* BeginnerSceneL10::makePlayer(Role role, Board* board) {
  if (role != COMPUTER) return TableSeats::makeHuman(board, isHumanBlack() ? 1 : 0);
  // The beginner level acts through the handicap alone.
  AIPlayer* computer = TableSeats::makeComputer(_computerMaker, 0, [this]() { ComputerFailure::offerRestart(this); });
  if (computer == nullptr) platform::Log::write("BeginnerSceneL10: the computer player cannot be made");
  return computer;
}

bool BeginnerSceneL10::buildTable(const std::string& fen, int seconds, int steps) {
  const bool built = _table.build(
      this, fen, isHumanBlack(),
      [this](bool white, Board* board) { return makePlayer(white ? _redRole : _blackRole, board); },
      ComputerTable::header<BeginnerEnemyHeaderView>, ComputerTable::header<SelfHeaderView>);
  if (!built) return false;
  getSelfHeader()->setTime(seconds);
  getSelfHeader()->initStep(steps);
  return _menu.addButton([this]() { openMenu(); }) != nullptr;
}

// ---- on and off stage ----

void BeginnerSceneL10::onEnterScene() {
  using platform::CustomEvent;
  auto on = [](const char* name, std::function<void(CustomEvent&)> handler) {
    events().addCustomListener(name, std::move(handler));
  };
  on(UiEvents::HOMEPAGE, [this](CustomEvent&) { keepAndLeave(); });
  on(MatchEvents::LEVEL_CHANGE, [this](CustomEvent& e) { onLevelChange(e); });
  on(UiEvents::RESET, [this](CustomEvent&) { restart(false); });
  on(MatchEvents::SWITCH, [this](CustomEvent&) { restartNextFrame(true); });
  on(MatchEvents::TIP, [this](CustomEvent&) { onHintRequest(); });
  on(GameEvents::GAMEOVER, [this](CustomEvent& e) { onGameOver(e.text() ? *e.text() : std::string()); });
  TableLayout::listenForNotices(this, isHumanBlack());
  on(MatchEvents::SHARE, [this](CustomEvent&) { ChessbookExport::share(this, _table.board); });
  on(GameEvents::WHITE_START, [](CustomEvent&) {});
  on(GameEvents::BLACK_START, [](CustomEvent&) {});
  platform::HostDevice::getInstance().setKeepScreenOn(true);
  _helps.onEnter();
}

void BeginnerSceneL10::onExitScene() {
  for (const char* name : kEvents) events().removeCustomListeners(name);
  platform::HostDevice::getInstance().setKeepScreenOn(false);
  _helps.onExit();
}

// ---- leaving, restarting, levels ----

void BeginnerSceneL10::keepAndLeave() {
  // Kept only when a move was played and the game is still open: a finished
  // game resumed would be over at once.
  if (!_gameOver && _table.board != nullptr && !_table.board->getHistory().empty()) {
    KeptGame::keep(KeptGame::runningRow(UserData::SAVE_BEGINNER_RUNNING, _redRole, _blackRole, _level,
                                        _table.board->getFenWithMove(), getSelfHeader(), _helps),
                   "BeginnerSceneL10");
  }
  Director::getInstance().popToRootScene();
}

void BeginnerSceneL10::restart(bool exchanged) {
  // The old players (and the computer's engine threads) go before the new
  // table makes its own.
  if (!TableRestart::clear(this, &_restarting)) return;
  _table = {};
  _menu.forgetButton();
  TableRestart::replaceWith(
      createWithComputer(exchanged ? _blackRole : _redRole, exchanged ? _redRole : _blackRole, -1, "", _computerMaker),
      "BeginnerSceneL10: the new table cannot be built");
}

void BeginnerSceneL10::restartNextFrame(bool exchanged) {
  TableRestart::nextFrame(this, [this, exchanged]() { restart(exchanged); });
}

void BeginnerSceneL10::onLevelChange(platform::CustomEvent& event) {
  if (event.number() == nullptr) return;
  const int level = std::min(std::max(*event.number(), 0), UserInfo::MAX_BEGINNER_USER_LEVEL);
  UserInfo::getInstance()->setBeginnerUserLevel(level);
  _level = level;
  // The level menu is still in its handler: the new game starts next frame.
  DeferredReset::post();
  platform::Log::write("set level to %d", level);
}

// ---- the end of the game ----

void BeginnerSceneL10::onGameOver(const std::string& result) {
  _gameOver = true;
  _hint.cancel();
  runAction(platform::CallFunction::create([this, result]() { showResult(result); }));
}

void BeginnerSceneL10::showResult(const std::string& result) {
  TableResult::show(this, _table.board, result, _redRole == HUMAN, _blackRole == HUMAN,
                    {[]() -> GameOverView* { return BeginnerDrawView::create(); },
                     []() -> GameOverView* { return BeginnerWinView::create(); },
                     []() -> GameOverView* { return BeginnerLoseView::create(); }});
}

// ---- the menu ----

bool BeginnerSceneL10::isHumanToMove() const {
  return _table.board != nullptr && _table.board->getSideToMove() == humanSide();
}

void BeginnerSceneL10::openMenu() {
  MenuBox* menu = _menu.open(kMenu, [this](const std::string& event) {
    _menu.choose(event, [this](const std::string& own) { return onOwnItem(own); });
  });
  if (menu == nullptr) return;
  const bool ours = isHumanToMove();
  for (int i = 0; i < kTurnItems; ++i) menu->setEnabled(i, ours);
}

bool BeginnerSceneL10::onOwnItem(const std::string& event) {
  if (event != MatchEvents::LEVEL) return false;
  if (BeginnerLevelMenu* menu = BeginnerLevelMenu::create(UserInfo::getInstance()->getBeginnerUserLevel()))
    addPopupChild(menu);
  return true;
}

// ---- hints ----

void BeginnerSceneL10::onHintRequest() {
  _hint.request(
      _helps, !_gameOver && _table.board != nullptr, isHumanToMove(), getHuman(), getComputer(),
      [this]() { return _table.board->getFenWithMove(); }, [this](const std::string& move) { onHintReply(move); });
}

void BeginnerSceneL10::onHintReply(const std::string& move) {
  if (!_hint.arrive(move)) return;  // the game ended meanwhile
  // Not a move ("", "nobestmove"): the table refuses it as illegal and the
  // player moves again; the hint stays spent.
  if (UIPlayer* human = getHuman()) human->onRequest("move", move, nullptr);
}
