/*
 * Runs a game between a person and the computer on one scene, from building the table to leaving
 * or replacing it. build seats the players and installs the scene's enter and exit callbacks; on
 * stage, events drive the rest, and listenAll ties them to the handlers for turns, results, menu
 * items and hints. What differs between games comes from the Game record as numbers, switches and
 * callbacks. The handlers share _table, _gameOver and _hintButton, which decide what a late event
 * may still do. A restart clears the scene and hands over to what _game.next makes.
 */
#include "scenes/match/TableFlow.h"

#include "engine/AIPlayer.h"
#include "game/model/Fen.h"
#include "game/table/Board.h"
#include "game/table/GameEvents.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/CustomEvent.h"
#include "platform/Director.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/MatchNotice.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/TableLayout.h"
#include "scenes/match/TableRestart.h"
#include "services/Localization.h"
#include "services/UserData.h"
#include "ui/BGLayer.h"
#include "ui/MenuBox.h"
#include "ui/PopupMessage.h"
#include "ui/UIScene.h"
#include "ui/UiEvents.h"

using platform::CustomEvent;
using platform::Director;

namespace {

// The roles a kept row gives the seats: the person and the computer.
constexpr int kHuman = 0;
constexpr int kComputer = 1;

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

platform::EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }

// Finds the word anywhere in the payload, so a longer text that contains it matches too. A null
// payload does not match.
bool contains(const std::string* payload, const char* word) {
  return payload != nullptr && payload->find(word) != std::string::npos;
}

}  // namespace

// The parameter is moved into _game, so the other initialisers read _game and not the emptied
// parameter. They rely on _game being declared ahead of them.
TableFlow::TableFlow(UIScene* scene, Game game)
    : _scene(scene),
      _game(std::move(game)),
      _helps(scene, _game.logTakeBackResults),
      _menu(scene, _helps, _game.content),
      _hint([this](bool enabled) { setHelpEnabled(enabled); }),
      _computerLevel(_game.computerLevel) {}

// ---- the table ----

void TableFlow::setComputerLevel(int level) {
  // Remembered for makePlayer, which may seat the computer later, and passed on at once to a
  // computer already seated.
  _computerLevel = level;
  if (AIPlayer* computer = getComputer()) computer->setLevel(level);
}

KeptGame TableFlow::readKept() const {
  // A negative keptKind stands for a game that is not kept, so nothing is read; keepAndLeave tests
  // the same sign before writing.
  if (_game.keptKind < 0) return KeptGame();
  return KeptGame::read(_game.keptKind, _game.owner);
}

// A kept row that was found wins over `fen` and also supplies the help counts, the clock and the
// step. On false the scene may already hold the background and parts of the table, so it is not
// fit to be played on.
bool TableFlow::build(const std::string& fen, bool playerBlack, const KeptGame& kept) {
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  _scene->addChild(background, -1);
  // Set before the table is built, because makePlayer reads it to decide who sits where.
  _playerBlack = playerBlack;
  const int tips = kept.found ? kept.row.tip : RewardedHelps::HELP_COUNT;
  const int regrets = kept.found ? kept.row.regret : RewardedHelps::HELP_COUNT;
  _helps.setCounts(tips, regrets);
  const std::string& position = kept.found ? kept.row.content : fen;
  if (!_table.build(
          _scene, position, playerBlack, [this](bool white, Board* board) { return makePlayer(white, board); },
          _game.enemyHeader, _game.selfHeader)) {
    return false;
  }
  if (SelfHeaderView* header = clock()) {
    header->setTime(kept.found ? kept.row.time : 0);
    header->initStep(kept.found ? kept.row.step : 0);
  }
  if (_menu.addButton([this]() { openMenu(); }) == nullptr) return false;
  // Reached only once the table and the menu button stand; a build that fails returns earlier and
  // does not forget the kept game.
  kept.forget();
  _scene->setOnEnterCallback([this]() { onEnter(); });
  _scene->setOnExitCallback([this]() { onExit(); });
  return true;
}

Player* TableFlow::makePlayer(bool white, Board* board) {
  // The person gets the seat where the two flags differ. With _playerBlack true, white = false is
  // the person's seat and white = true the computer's.
  if (white != _playerBlack) {
    UIPlayer* human = TableSeats::makeHuman(board, white ? Piece::WHITE : Piece::BLACK);
    if (human != nullptr) human->autoAccept = _game.autoAccept;
    return human;
  }
  // Another table's computer may still hold the engine: then there is no
  // table to play on, and the caller stays where it is.
  AIPlayer* computer = TableSeats::makeComputer(_computerMaker, _computerLevel, [this]() {
    if (_game.quieten) _game.quieten();
    ComputerFailure::offerRestart(_scene);
  });
  if (computer == nullptr) platform::Log::write("%s: no computer player", _game.owner);
  return computer;
}

// Null when the seat is empty or holds another kind of player, so the result has to be checked;
// the same goes for getComputer.
UIPlayer* TableFlow::getHuman() const { return dynamic_cast<UIPlayer*>(_playerBlack ? _table.black : _table.white); }

AIPlayer* TableFlow::getComputer() const { return dynamic_cast<AIPlayer*>(_playerBlack ? _table.white : _table.black); }

// The player's header when it keeps a clock and steps, as a kept game does.
SelfHeaderView* TableFlow::clock() const { return dynamic_cast<SelfHeaderView*>(_table.selfHeader); }

bool TableFlow::isHumanToMove() const {
  const Piece::Side self = _playerBlack ? Piece::BLACK : Piece::WHITE;
  // Without a board the answer is false, as if it were the computer's turn.
  return _table.board != nullptr && _table.board->getSideToMove() == self;
}

// ---- on and off stage ----

void TableFlow::onEnter() {
  listenAll();
  platform::HostDevice::getInstance().setKeepScreenOn(true);
  _helps.onEnter();
}

// Removal by name, as the table's events are meant: the header views'
// listeners of the same names go too.
void TableFlow::onExit() {
  // Only names noted by listen are removed, so a listener added in another way would outlast the
  // stay on stage.
  for (const std::string& name : _listened) events().removeCustomListeners(name);
  _listened.clear();
  platform::HostDevice::getInstance().setKeepScreenOn(false);
  _helps.onExit();
}

// Adds the listener and notes its name for onExit. Handlers of this class have to be registered
// through here.
void TableFlow::listen(const char* name, std::function<void(CustomEvent&)> handler) {
  events().addCustomListener(name, std::move(handler));
  _listened.emplace_back(name);
}

void TableFlow::listenAll() {
  listen(UiEvents::HOMEPAGE, [this](CustomEvent&) { keepAndLeave(); });
  // Registered only when the game supplies changeLevel, because onLevelChange calls it without a
  // check of its own.
  if (_game.changeLevel) listen(MatchEvents::LEVEL_CHANGE, [this](CustomEvent& e) { onLevelChange(e); });
  listen(UiEvents::RESET, [this](CustomEvent&) { restart(false); });
  // The setting menu switches sides from inside its own handler: the table
  // (and that menu with it) is torn down on the next frame.
  if (_game.switchesSides) listen(MatchEvents::SWITCH, [this](CustomEvent&) { restartNextFrame(true); });
  listen(MatchEvents::TIP, [this](CustomEvent&) { onHintRequest(); });
  listen(GameEvents::WHITE_START, [this](CustomEvent&) {
    if (_game.onTurn) _game.onTurn(true);
  });
  listen(GameEvents::BLACK_START, [this](CustomEvent&) {
    if (_game.onTurn) _game.onTurn(false);
  });
  listen(GameEvents::GAMEOVER, [this](CustomEvent& e) { onGameOver(e.text() != nullptr ? *e.text() : std::string()); });
  listen(GameEvents::ILLEGAL_CHECKING,
         [this](CustomEvent&) { MatchNotice::show(_scene, "Will be checked", 1, TableLayout::centre(_scene)); });
  listen(GameEvents::ILLEGAL,
         [this](CustomEvent&) { MatchNotice::show(_scene, "Illegal move", 1, TableLayout::centre(_scene)); });
  listen(GameEvents::CHECKED, [this](CustomEvent& e) {
    platform::Log::write("checed: %s", e.text() != nullptr ? e.text()->c_str() : "");
    TableLayout::noticeForMover(_scene, "checked", e, _playerBlack);
  });
  listen(GameEvents::MATED, [this](CustomEvent& e) { TableLayout::noticeForMover(_scene, "mated", e, _playerBlack); });
  if (_game.repeatNotice) {
    listen(GameEvents::ILLEGAL_REPEAT, [this](CustomEvent&) {
      MatchNotice::show(_scene, "Perpetual check, game over!", 0.5f, TableLayout::centre(_scene));
    });
  }
  if (_game.chessbookKind >= 0) listen(MatchEvents::SAVE, [this](CustomEvent&) { askSave(); });
  if (_game.drawOffers) listen(GameEvents::DRAW_EVENT, [this](CustomEvent& e) { onDrawEvent(e); });
  listen(MatchEvents::SHARE, [this](CustomEvent&) { ChessbookExport::share(_scene, _table.board); });
}

// ---- leaving, restarting, levels ----

void TableFlow::keepAndLeave() {
  // A finished game is over, whatever the way out: only a running one is kept.
  if (_game.keptKind >= 0 && !_gameOver && worthKeeping()) {
    // The first role is white's: with the person on black the row gets kComputer, then kHuman.
    KeptGame::keep(
        KeptGame::runningRow(_game.keptKind, _playerBlack ? kComputer : kHuman, _playerBlack ? kHuman : kComputer,
                             _game.keptLevel(), _table.board->getFenWithMove(), clock(), _helps),
        _game.owner);
  }
  Director::getInstance().popToRootScene();
}

bool TableFlow::worthKeeping() const {
  if (_table.board == nullptr) return false;
  // With MOVED a single move in the history is enough. Otherwise the position text decides: a game
  // set up from another position than START_FEN is kept even before the first move.
  if (_game.keepWhen == KeepWhen::MOVED) return !_table.board->getHistory().empty();
  const std::string content = _table.board->getFenWithMove();
  return !content.empty() && content != Board::START_FEN;
}

void TableFlow::restart(bool exchanged) {
  // Nothing of this table may act again (no pending grant, nothing of the
  // game's own), and the old players and the computer's engine threads
  // must be gone before the new table makes its own.
  if (!TableRestart::clear(_scene, &_restarting)) return;
  // These pointers lead into the scene just cleared, so they are dropped before a later call can
  // follow them. isHumanToMove and worthKeeping then see a null board and answer false.
  _table = {};
  _menu.forgetButton();
  _hintButton = nullptr;
  const std::string failure = std::string(_game.owner) + ": the new table cannot be built";
  TableRestart::replaceWith(_game.next(exchanged), failure.c_str());
}

void TableFlow::restartNextFrame(bool exchanged) {
  TableRestart::nextFrame(_scene, [this, exchanged]() { restart(exchanged); });
}

void TableFlow::onLevelChange(CustomEvent& event) {
  // An event without a number changes nothing.
  if (event.number() == nullptr) return;
  const int level = _game.changeLevel(*event.number());
  platform::Log::write("set level to %d", level);
}

// ---- the end of the game ----

void TableFlow::onGameOver(const std::string& result) {
  // From here on keepAndLeave writes no row, and onHintRequest passes the hint a false condition.
  _gameOver = true;
  _hint.cancel();
  // Shown by an action of the scene and not from within the event's handler. The result is
  // captured by value, since the event's text may be gone by then.
  _scene->runAction(platform::CallFunction::create([this, result]() { showResult(result); }));
  if (_game.quieten) _game.quieten();
}

void TableFlow::showResult(const std::string& result) {
  TableResult::Popups popups = _game.popups;
  // Wrapped so that onWin runs when the win popup is asked for and not for another result. The
  // wrapper calls the function in _game.popups; the one in the local copy is the wrapper itself.
  popups.win = [this]() -> GameOverView* {
    if (_game.onWin) _game.onWin();
    return _game.popups.win();
  };
  TableResult::show(_scene, _table.board, result, !_playerBlack, _playerBlack, popups);
}

void TableFlow::askSave() {
  UserData::SaveElement row;
  row.type = _game.chessbookKind;
  // Records the person's side: 1 for black, 0 for white.
  row.rotation = _playerBlack ? 1 : 0;
  row.level = _computerLevel;
  row.tip = 0;
  row.regret = 0;
  ChessbookExport::askAndSave(_scene, _table.board, row);
}

void TableFlow::onDrawEvent(CustomEvent& event) {
  // The menu button goes off with a request and on again with the reply. A payload with both words
  // counts as a request, and one with neither leaves the button as it is.
  if (contains(event.text(), "REQUEST")) {
    _menu.setEnabled(false);
  } else if (contains(event.text(), "REPLY")) {
    _menu.setEnabled(true);
  }
}

// ---- the menu ----

void TableFlow::openMenu() {
  MenuBox* menu = _menu.open(
      _game.menu, [this](const std::string& event) { onMenuItem(event); }, _game.menuRaise);
  if (menu == nullptr) return;
  // The help's switch is off while a hint is computed and, with a button of
  // its own, until the player's turn has begun: the items wait with it.
  const bool helpOn = isHelpEnabled();
  if (!helpOn) platform::Log::write("tip is disabled");
  const bool ours = isHumanToMove() && helpOn;
  // Only the first turnItems entries depend on the turn: with 2, items 0 and 1 are switched and
  // the later ones stay as they were opened. turnItems must not exceed the number of items in the
  // menu.
  for (int i = 0; i < _game.turnItems; ++i) menu->setEnabled(i, ours);
}

void TableFlow::onMenuItem(const std::string& event) {
  auto choose = [this](const std::string& chosen) {
    _menu.choose(chosen, [this](const std::string& own) { return onOwnItem(own); });
  };
  if (!_game.chooseNextFrame) {
    choose(event);
    return;
  }
  // The reference keeps the scene alive until the posted call has run, and isRunning drops the
  // choice if the scene has left the stage meanwhile.
  platform::RefPtr<UIScene> self(_scene);
  Director::getInstance().getScheduler().postToMainThread([self, choose, event]() {
    if (self->isRunning()) choose(event);
  });
}

// True means that the item was dealt with here, false hands it back to the menu. LEVEL counts as
// dealt with even when levelMenu returns null and no popup appears.
bool TableFlow::onOwnItem(const std::string& event) {
  if (event == MatchEvents::LEVEL && _game.levelMenu) {
    if (platform::Node* menu = _game.levelMenu()) _scene->addPopupChild(menu);
    return true;
  }
  if (event == UiEvents::RESET && !_game.confirmReset) {
    // No question is asked in this case: the RESET listener from listenAll restarts the table
    // during this dispatch.
    events().dispatchCustomEvent(event);
    return true;
  }
  return false;
}

// ---- hints ----

void TableFlow::setHelpEnabled(bool enabled) {
  // One button stands for the help's switch: the hint button if there is one, else the menu's.
  // isHelpEnabled must choose in the same way, or it would read another button than the one
  // switched here.
  if (_hintButton != nullptr) {
    TableMenu::setButtonEnabled(_hintButton, enabled);
  } else {
    _menu.setEnabled(enabled);
  }
}

bool TableFlow::isHelpEnabled() const {
  const platform::Button* help = _hintButton != nullptr ? _hintButton : _menu.getButton();
  // Having no button at all counts as disabled.
  return help != nullptr && help->isEnabled();
}

void TableFlow::onHintRequest() {
  AIPlayer* computer = getComputer();
  // The request keeps the think time it was queued with; the computer's
  // own moves go on at its level.
  const bool ownLevel = computer != nullptr && _game.hintLevel >= 0;
  // With a hintLevel of 5 and a computer level of 2, the request is queued at 5 and the level is
  // back at 2 before this method returns.
  if (ownLevel) computer->setLevel(_game.hintLevel);
  // The position is read through a callback that follows _table.board without a check, which is
  // why the condition passed here includes the board.
  _hint.request(
      _helps, !_gameOver && _table.board != nullptr, isHumanToMove(), _game.busyHintCosts, getHuman(), computer,
      [this]() { return _table.board->getFenWithMove(); }, [this](const std::string& move) { onHintReply(move); });
  if (ownLevel) computer->setLevel(_computerLevel);
}

void TableFlow::onHintReply(const std::string& move) {
  if (!_hint.arrive(move)) return;  // the game ended meanwhile
  UIPlayer* human = getHuman();
  if (human == nullptr || _table.board == nullptr) return;
  // The turn can pass while the hint is computed; a move that comes then would be for the wrong
  // side and is dropped.
  if (!isHumanToMove()) {
    platform::Log::write("not user side");
    return;
  }
  Fen::Move parsed;
  const bool told = _game.hintMiss == HintMiss::SAY_NO_TIP && move == "nobestmove";
  // A reply that parses is requested as a move. One that does not is still handed over under
  // TABLE_REFUSES, and under SAY_NO_TIP unless it is "nobestmove", which brings the popup instead.
  // With another hintMiss value it goes past both, straight to the last step.
  if (Fen::parseMove(move, &parsed) || _game.hintMiss == HintMiss::TABLE_REFUSES ||
      (_game.hintMiss == HintMiss::SAY_NO_TIP && !told)) {
    // The move goes in through the person's own player, so the hint is requested as a move and not
    // merely displayed.
    human->onRequest("move", move, nullptr);
    return;
  }
  if (told) {
    if (PopupMessage* message = PopupMessage::create(text("Oops, no tip!"), text("OK"))) _scene->addPopupChild(message);
  }
  // No move to play for the person: the turn is theirs again, the hint spent.
  if (_table.gameLayer != nullptr && !_table.gameLayer->isGameOver()) human->start(_table.board->getFenWithMove());
}
