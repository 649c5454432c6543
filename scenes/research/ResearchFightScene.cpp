/*
 * Runs an analysis board where moves come from a person, the engine or a record, and keeps board
 * and record in step. Verdicts, turns and several buttons arrive as custom events, heard while the
 * scene is entered; a turn-start event prepares the side to move, then records the move just made.
 * Engine replies must match the latest request and the board's position before they are played.
 * Stepping moves the record's cursor and the board together, is blocked by isBusy while a move
 * travels, and can end in changeMode, which stops play, sets the roles and restarts the turn.
 */
#include "scenes/research/ResearchFightScene.h"

#include <utility>
#include <vector>

#include "game/table/GameEvents.h"
#include "platform/CustomEvent.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "records/XQJsonFile.h"
#include "records/XQNode.h"
#include "records/XQPgnFile.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/LocalizedFormat.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/research/AlternativeChooser.h"
#include "scenes/research/NumberLabel.h"
#include "scenes/research/ResearchEvents.h"
#include "scenes/research/ResearchLook.h"
#include "scenes/research/ResearchSetting.h"
#include "services/PlatformUtils.h"
#include "services/Utils.h"
#include "ui/BGLayer.h"
#include "ui/PopupMessage.h"
#include "ui/ShareFileIndicator.h"
#include "ui/TextFieldBox.h"

namespace {

using platform::Point;

constexpr float LABEL_OVERLAP = 26;
constexpr float SHORT_WAIT = 0.5f;
constexpr float WAIT = 1.0f;
constexpr float LONG_WAIT = 2.0f;

// The thirteen events the scene follows while it is the running scene.
const char* const LISTENED[] = {
    MatchEvents::SAVE,    GameEvents::WHITE_START, GameEvents::BLACK_START,      ResearchEvents::PREV,
    ResearchEvents::NEXT, MatchEvents::SWITCH,     GameEvents::ILLEGAL_CHECKING, GameEvents::ILLEGAL,
    GameEvents::CHECKED,  GameEvents::MATED,       GameEvents::ILLEGAL_REPEAT,   GameEvents::GAMEOVER,
    MatchEvents::SHARE};

platform::EventDispatcher& events() { return platform::Director::getInstance().getEventDispatcher(); }

bool contains(const std::string* payload, const char* word) {
  return payload != nullptr && payload->find(word) != std::string::npos;
}

}  // namespace

ResearchFightScene* ResearchFightScene::create(const UserData::SaveElement& element) {
  return platform::createAndInit<ResearchFightScene>(element);
}

ResearchFightScene::~ResearchFightScene() {
  // Releasing the last reference shuts the engine down and joins its threads.
  _computer = nullptr;
  platform::Log::write("### Delete ResearchFightScene");
}

AIPlayer* ResearchFightScene::makeComputer() { return AIPlayer::create(); }

bool ResearchFightScene::init(const UserData::SaveElement& element) {
  if (!UIScene::init()) return false;
  addChild(BGLayer::create(), -1);

  _row = element;
  _record = std::make_unique<XQJsonFile>();
  if (!_record->load(_row.content)) {
    platform::Log::write("research: chessbook not readable: %s", _record->getError().c_str());
    // Saving must not overwrite a stored row with the empty record shown in
    // its place: a later save stores a new row and leaves this one alone.
    _recordUnreadable = !_row.content.empty();
  } else if (_record->cutAtMove() != 0) {
    platform::Log::write("research: chessbook read up to move %d: %s", _record->cutAtMove(),
                         _record->cutReason().c_str());
    // The stored row still holds the moves that were not kept: a later save
    // stores a new row, and the player is told the rest is not shown.
    _recordUnreadable = true;
    PopupMessage* notice = PopupMessage::create(LocalizedFormat::withNumber(PARTLY_READ_KEY, _record->cutAtMove()),
                                                ResearchLook::localized("OK"));
    if (notice != nullptr) addPopupChild(notice);
  }

  const std::string fen = _record->getInitFen();
  // A record without an opening position falls back to START_FEN. The board has to exist before
  // the labels are placed around it and the players and game layer are given it.
  _board = Board::createWithFen(fen.empty() ? Board::START_FEN : fen, PieceType::SHADOW);
  if (_board == nullptr) return false;
  if (_row.rotation != 0) _board->setRotation(180);
  const platform::Size design = getDesignSize();
  const Point centre(getDesignOrigin().x + design.width / 2, getDesignOrigin().y + design.height / 2);
  _board->setPosition(centre);

  // The content size is unscaled, hence the factor. Each label row reaches 26 into the board's
  // area: with a scaled height of 1200 around a centre at y = 960, black's row has its bottom at
  // 1534 and red's its top at 386.
  const float boardHeight = _board->getContentSize().height * _board->getScale();
  NumberLabel* blackLabel = NumberLabel::create(PieceType::BLACK);
  NumberLabel* redLabel = NumberLabel::create(PieceType::WHITE);
  if (blackLabel == nullptr || redLabel == nullptr) return false;
  blackLabel->setAnchorPoint(Point(0.5f, 0));
  blackLabel->setPosition(centre.x, centre.y + boardHeight / 2 - LABEL_OVERLAP);
  redLabel->setAnchorPoint(Point(0.5f, 1));
  redLabel->setPosition(centre.x, centre.y - boardHeight / 2 + LABEL_OVERLAP);
  addUIChild(blackLabel, 0);
  addUIChild(redLabel, 0);

  _rotated = _row.rotation != 0;
  _level = _row.level;
  _redRole = FightScene::HUMAN;
  _blackRole = FightScene::HUMAN;

  // Both sides have a UIPlayer whatever their role. The engine's moves are handed to the player of
  // the side to move, so a change of role needs no new player.
  _redPlayer = UIPlayer::create();
  _blackPlayer = UIPlayer::create();
  if (_redPlayer == nullptr || _blackPlayer == nullptr) return false;
  _redPlayer->board = _board;
  _redPlayer->autoAccept = true;
  _redPlayer->side = PieceType::WHITE;
  _blackPlayer->board = _board;
  _blackPlayer->autoAccept = true;
  _blackPlayer->side = PieceType::BLACK;

  AIPlayer* computer = makeComputer();
  if (computer == nullptr) {
    platform::Log::write("research: no computer player");
    return false;
  }
  computer->setLevel(_level);
  computer->setFailureHandler([this]() { onComputerFailure(); });
  _computer = computer;

  _gameLayer = GameLayer::create(_redPlayer, _blackPlayer, _board);
  if (_gameLayer == nullptr) return false;
  addUIChild(_gameLayer, 1);

  addControlButtons();
  for (platform::Button* button : _controls)
    if (button == nullptr) return false;
  _paused = false;

  // The scene's callback runs before the game layer enters, so the
  // listeners hear the first turn event.
  setOnEnterCallback([this] { onEnterScene(); });
  setOnExitCallback([this] { onExitScene(); });
  return true;
}

// ---- buttons ----

platform::Button* ResearchFightScene::addControl(Control control, const std::string& picture,
                                                 const std::string& titleKey, const Point& anchor, const Point& at,
                                                 const char* event) {
  // A control with an event name only dispatches it, and the scene's listener does the work; with
  // null the caller attaches its own handler, as for SETTING and MODE. The name is copied into the
  // click handler, which outlives this call.
  platform::Button* button = ResearchLook::makeButton(picture, titleKey);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(anchor);
  button->setPosition(at);
  if (event != nullptr) {
    const std::string name = event;
    button->addClickEventListener([name](platform::Widget*) { events().dispatchCustomEvent(name); });
  }
  addUIChild(button, 2);
  _controls[control] = button;
  return button;
}

void ResearchFightScene::addControlButtons() {
  const platform::Size design = getDesignSize();
  const Point origin = getDesignOrigin();
  const float left = origin.x, right = origin.x + design.width;
  const float top = origin.y + design.height - ResearchLook::EDGE;
  const float gap = ResearchLook::EDGE;

  platform::Button* exit = ResearchLook::addExitButton(this);
  _controls[EXIT] = exit;
  if (exit == nullptr) return;
  const float bottom = ResearchLook::bottomRowY(this, exit);
  // The exit button's position is in the background's coordinates, while the others are children
  // of the interface layer, so its right edge is converted before PREV is lined up beside it.
  // Adding the whole width presumes an anchor at the button's left edge.
  const float exitRight = convertFromBGToUI(Point(exit->getPosition().x + exit->getContentSize().width, 0)).x;

  platform::Button* setting = addControl(SETTING, "common/menu.png", "Setting", Point(0, 1), Point(left, top), nullptr);
  if (setting == nullptr) return;
  addControl(ROTATE, "common/D2btn_w64@3x.png", "Rotate", Point(0, 1),
             Point(left + setting->getContentSize().width + gap, top), MatchEvents::SWITCH);
  platform::Button* save =
      addControl(SAVE, "common/A6save@3x.png", "save", Point(1, 1), Point(right, top), MatchEvents::SAVE);
  if (save == nullptr) return;
  addControl(MODE, "common/D2btn_w64@3x.png", "Pause", Point(1, 1),
             Point(right - save->getContentSize().width - gap, top), nullptr);
  addControl(PREV, "common/D2btn_w64@3x.png", "Prev", Point(0, 0.5f), Point(exitRight + gap, bottom),
             ResearchEvents::PREV);
  platform::Button* share = addControl(SHARE, "common/A6save@3x.png", "Share Chessbook", Point(1, 0.5f),
                                       Point(right, bottom), MatchEvents::SHARE);
  if (share == nullptr) return;
  addControl(NEXT, "common/D2btn_w64@3x.png", "Next", Point(1, 0.5f),
             Point(right - share->getContentSize().width - gap, bottom), ResearchEvents::NEXT);
  if (_controls[MODE] == nullptr) return;

  setting->addClickEventListener([this](platform::Widget*) {
    ResearchSetting* popup = ResearchSetting::create(
        _redRole, _blackRole, _level, [this](Role red, Role black, int level) { onSettingAnswer(red, black, level); });
    if (popup != nullptr) addPopupChild(popup);
  });
  _controls[MODE]->addClickEventListener([this](platform::Widget*) { onModeButton(); });
  _controls[MODE]->setTag(MODE_RUNNING);
  // The scene opens with two human sides, and this button serves play between two computers;
  // onSettingAnswer enables it when both roles go to the computer.
  _controls[MODE]->setEnabled(false);
}

void ResearchFightScene::enable(Control control, bool on) {
  if (_controls[control] != nullptr) _controls[control]->setEnabled(on);
}

// The tag is the state that onModeButton reads back, and the title names what a tap would do next:
// running shows "Pause", stopped shows "Auto".
void ResearchFightScene::setModeButton(int tag) {
  platform::Button* mode = _controls[MODE];
  mode->setTag(tag);
  mode->setTitleText(ResearchLook::localized(tag == MODE_RUNNING ? "Pause" : "Auto"));
}

// ---- stage ----

void ResearchFightScene::onEnterScene() {
  addListeners();
  platform::HostDevice::getInstance().setKeepScreenOn(true);
}

void ResearchFightScene::onExitScene() {
  // Removal goes by name through LISTENED, so an event added in addListeners must stand in that
  // list too, or its listener is not removed here.
  for (const char* name : LISTENED) events().removeCustomListeners(name);
  platform::HostDevice::getInstance().setKeepScreenOn(false);
}

void ResearchFightScene::addListeners() {
  auto on = [this](const char* name, std::function<void(const std::string*)> handle) {
    events().addCustomListener(
        name, [handle = std::move(handle)](platform::CustomEvent& event) { handle(event.text()); }, this);
  };
  on(MatchEvents::SAVE, [this](const std::string*) { onSave(); });
  // A turn starts once the previous move has landed, so the last move in the history, made by the
  // other side, goes into the record here.
  on(GameEvents::WHITE_START, [this](const std::string*) {
    whiteMove();
    recordLastMove();
  });
  on(GameEvents::BLACK_START, [this](const std::string*) {
    blackMove();
    recordLastMove();
  });
  on(ResearchEvents::PREV, [this](const std::string*) { onPrev(); });
  on(ResearchEvents::NEXT, [this](const std::string*) { onNext(); });
  on(MatchEvents::SWITCH, [this](const std::string*) { onSwitch(); });
  on(GameEvents::ILLEGAL_CHECKING, [this](const std::string*) { toast("Will be checked", WAIT); });
  on(GameEvents::ILLEGAL, [this](const std::string*) { toast("Illegal move", WAIT); });
  on(GameEvents::CHECKED, [this](const std::string* payload) { sideToast("checked", payload); });
  on(GameEvents::MATED, [this](const std::string* payload) {
    sideToast("mated", payload);
    onGameOver();
  });
  on(GameEvents::ILLEGAL_REPEAT, [this](const std::string* payload) { onRepeat(payload != nullptr ? *payload : ""); });
  on(GameEvents::GAMEOVER, [this](const std::string*) { onGameOver(); });
  on(MatchEvents::SHARE, [this](const std::string*) { onShare(); });
}

// ---- turns ----

void ResearchFightScene::whiteMove() { prepareSide(PieceType::WHITE); }

void ResearchFightScene::blackMove() { prepareSide(PieceType::BLACK); }

// For a computer side the UIPlayer is stopped before the engine is asked; for a human side it is
// released and both step buttons are opened. Turn events, changeMode and the restart after a
// repeat all come through here.
void ResearchFightScene::prepareSide(Side side) {
  switch (roleOf(side)) {
    case FightScene::COMPUTER:
      playerOf(side)->forceStop(true);
      aiMove();
      return;
    case FightScene::HUMAN:
      playerOf(side)->forceStop(false);
      enable(PREV, true);
      enable(NEXT, true);
      return;
  }
}

void ResearchFightScene::stopComputer() {
  ++_request;  // whatever is on its way now answers an old request
  _computer->stop();
}

void ResearchFightScene::aiMove() {
  // A paused scene asks for nothing and leaves the buttons as they are. Otherwise stepping is
  // closed while the engine thinks, unless restartAndEnable opens one button again.
  if (_paused) return;
  enable(PREV, false);
  enable(NEXT, false);
  stopComputer();
  // Read after stopComputer has raised it, so this request carries the newest number. Taken before
  // the stop, it would be out of date and the request's own reply would be dropped as stale.
  const uint64_t request = _request;
  const std::string position = _board->getFenWithMove();
  std::weak_ptr<char> alive = _alive;
  _computer->getHelp(position, [this, alive, request, position](const std::string& move) {
    if (alive.expired()) return;
    onComputerReply(request, position, move);
  });
}

void ResearchFightScene::onComputerReply(uint64_t request, const std::string& position, const std::string& move) {
  // The order of the tests matters: an old reply must be dropped before its empty text can be
  // taken for a failure of the present search.
  if (_paused) return;
  // A reply to an older request, or to a position the board has left.
  if (request != _request || position != _board->getFenWithMove()) {
    platform::Log::write("research: stale reply %s dropped", move.c_str());
    return;
  }
  if (move.empty()) {
    onComputerFailure();
    return;
  }
  if (move == "nobestmove") {
    const std::string none;
    events().dispatchCustomEvent(GameEvents::GAMEOVER, &none);
    return;
  }
  playerOf(_board->getSideToMove())->onRequest("move", move, nullptr);
}

// The engine gave nothing (it hung, died or ran out of time): the game is not
// over, the computer's play stops as by the mode button, and the person is
// told why.
void ResearchFightScene::onComputerFailure() {
  setModeButton(MODE_STOPPED);
  _paused = true;
  stopComputer();
  enable(SETTING, true);
  enable(PREV, true);
  enable(NEXT, true);
  ComputerFailure::tell(this);
}

// Restarts play at the current position, also with unchanged roles, as stepping does. _paused must
// be cleared before prepareSide, because aiMove returns at once on a paused scene, and prepareSide
// comes before resumePlay so that the player is already stopped or released when the turn opens.
void ResearchFightScene::changeMode(Role red, Role black) {
  stopComputer();
  _gameLayer->stopPlayers();
  _redRole = red;
  _blackRole = black;
  _paused = false;
  const Side side = _board->getSideToMove();
  prepareSide(side);
  _gameLayer->resumePlay(side);
}

// ---- the record ----

void ResearchFightScene::recordLastMove() {
  const std::vector<Board::Move>& history = _board->getHistory();
  if (history.empty()) return;
  const Board::Move& last = history.back();
  const std::string move = Utils::toUcciMove(last.from, last.to);
  const std::vector<XQNode*> children = _record->getNextAlts();
  if (children.empty()) {
    _record->addStep(new XQNode(move, ""));
    platform::Log::write("addStep: %s", move.c_str());
    return;
  }
  // A move already on record is followed rather than added twice: with children h2e2 and b2e2,
  // playing b2e2 just makes the second one current.
  for (XQNode* child : children) {
    if (child->move == move) {
      _record->setCurAlt(child);
      return;
    }
  }
  // A new alternative after the existing ones, under the same parent.
  if (_record->nextStep() == nullptr) _record->setCurAlt(children.front());
  // The cursor now stands on one of the children, so the new node is added beside it as a sibling;
  // setCurAlt then moves the line to the move actually played.
  XQNode* node = new XQNode(move, "");
  _record->addAltStep(node);
  _record->setCurAlt(node);
  platform::Log::write("addAltStep: %s", move.c_str());
}

// ---- stepping ----

bool ResearchFightScene::isBusy() const { return _stepping || _gameLayer->isMoveInFlight(); }

// Goes back past the last step that carries a move. Steps without one are left in the record
// alone, as the board has nothing to undo for them: with the steps h2e2 and an empty one, the
// first round leaves the empty step and the second undoes h2e2. False means the record's start was
// reached with no move taken back.
bool ResearchFightScene::takeBackOne() {
  while (true) {
    XQNode* node = _record->curStep();
    if (node == nullptr) return false;
    const bool played = !node->move.empty();
    if (played) _board->undo();
    _record->prevStep();
    if (played) return true;
  }
}

void ResearchFightScene::onPrev() {
  // A move still travelling is taken back once it has landed and been
  // recorded, never in the middle.
  if (isBusy()) return;
  if (!takeBackOne()) {
    toast("No more previous step", WAIT);
    return;
  }
  _gameLayer->stopPlayers();
  // With two computers a single move is taken back and play stays stopped; a restart here would
  // make the engine move again at once.
  if (_redRole == FightScene::COMPUTER && _blackRole == FightScene::COMPUTER) return;
  // Against the computer a pair of moves goes: with red human and black computer, after both have
  // moved, the first take-back leaves black to move and this one returns the turn to red. The
  // result is ignored because no earlier move may be left, as when the computer opened.
  if (roleOf(_board->getSideToMove()) == FightScene::COMPUTER) takeBackOne();
  enable(PREV, false);
  if (roleOf(_board->getSideToMove()) == FightScene::HUMAN) {
    changeMode(_redRole, _blackRole);
    enable(PREV, true);
    return;
  }
  if (!_board->getHistory().empty()) return;
  // The computer opened the record: its recorded first move is replayed
  // rather than asked for again.
  XQNode* first = _record->nextStep();
  if (first == nullptr) {
    restartAndEnable(PREV);
    return;
  }
  // nextStep has already moved the record onto this step, so it is moved back when the board
  // cannot play it; otherwise the record would be one step ahead of the board.
  if (first->move.empty() || _board->checkMove(first->move) != 0) {
    _record->prevStep();
    restartAndEnable(PREV);
    return;
  }
  // Set before the move starts, because the callback clears it; set afterwards, it could stay on
  // and block stepping for good.
  _stepping = true;
  std::weak_ptr<char> alive = _alive;
  _board->moveWithCallback(first->move, [this, alive] {
    if (alive.expired()) return;
    _stepping = false;
    restartAndEnable(PREV);
  });
}

void ResearchFightScene::onNext() {
  if (isBusy()) return;
  if (_record->getNextAlts().size() < 2) {
    playNextStep();
    return;
  }
  showChooser();
}

void ResearchFightScene::showChooser() {
  AlternativeChooser* chooser = AlternativeChooser::create(this, _record->getNextAlts());
  if (chooser != nullptr) addUIChild(chooser, 20);
}

void ResearchFightScene::playNextStep() {
  if (isBusy()) return;
  // Each nextStep moves the record on, so steps that are empty or that the board refuses are
  // passed over until one can be played; checkMove gives 0 for a playable move.
  for (XQNode* node = _record->nextStep(); node != nullptr; node = _record->nextStep()) {
    if (node->move.empty() || _board->checkMove(node->move) != 0) continue;
    platform::Log::write("next step: %s", node->move.c_str());
    enable(NEXT, false);
    _gameLayer->stopPlayers();
    _stepping = true;
    std::weak_ptr<char> alive = _alive;
    _board->moveWithCallback(node->move, [this, alive] {
      if (alive.expired()) return;
      _stepping = false;
      if (_redRole == FightScene::COMPUTER && _blackRole == FightScene::COMPUTER) {
        enable(NEXT, true);
        return;
      }
      replayReplyThenRestart(NEXT);
    });
    return;
  }
  toast("No more next step", WAIT);
}

// Plays the recorded answer when the computer is to move, so that one press of Next brings the
// turn back to the person: red's recorded move, then black's, then red to move again. Without a
// recorded answer the restart asks the engine for one.
void ResearchFightScene::replayReplyThenRestart(Control control) {
  if (roleOf(_board->getSideToMove()) != FightScene::COMPUTER || _record->getNextAlts().empty()) {
    restartAndEnable(control);
    return;
  }
  XQNode* reply = _record->nextStep();
  if (reply == nullptr) {
    restartAndEnable(control);
    return;
  }
  // A recorded reply the board cannot play leaves the computer to think
  // afresh from here, with the record where the board is.
  if (reply->move.empty() || _board->checkMove(reply->move) != 0) {
    _record->prevStep();
    restartAndEnable(control);
    return;
  }
  _stepping = true;
  std::weak_ptr<char> alive = _alive;
  _board->moveWithCallback(reply->move, [this, alive, control] {
    if (alive.expired()) return;
    _stepping = false;
    restartAndEnable(control);
  });
}

// The order matters: with the computer to move, changeMode ends up in aiMove, which disables both
// step buttons, and the one named here is then opened again.
void ResearchFightScene::restartAndEnable(Control control) {
  changeMode(_redRole, _blackRole);
  enable(control, true);
}

void ResearchFightScene::onSwitch() {
  // Toggles between two values: 0 + 180 gives 180, and 180 + 180 = 360 becomes 0. _rotated
  // follows, for sideToast and the saved row.
  const int rotation = (static_cast<int>(_board->getRotation()) + 180) % 360;
  _board->setRotation(static_cast<float>(rotation));
  _rotated = rotation == 180;
}

// ---- roles and auto play ----

void ResearchFightScene::onModeButton() {
  platform::Button* mode = _controls[MODE];
  if (mode->getTag() == MODE_STOPPED) {
    setModeButton(MODE_RUNNING);
    _paused = false;
    enable(SETTING, false);
    changeMode(_redRole, _blackRole);
    return;
  }
  setModeButton(MODE_STOPPED);
  _paused = true;
  stopComputer();
  enable(SETTING, true);
  enable(PREV, true);
  enable(NEXT, true);
}

void ResearchFightScene::onSettingAnswer(Role red, Role black, int level) {
  _level = level;
  _computer->setLevel(level);
  if (red == FightScene::COMPUTER && black == FightScene::COMPUTER) {
    enable(MODE, true);
    // Both sides were computers already, so play stays stopped or running as it was and only the
    // level is new.
    if (_redRole == FightScene::COMPUTER && _blackRole == FightScene::COMPUTER) return;
    enable(SETTING, false);
    setModeButton(MODE_RUNNING);
    changeMode(FightScene::COMPUTER, FightScene::COMPUTER);
    return;
  }
  enable(MODE, false);
  changeMode(red, black);
}

// ---- verdicts ----

void ResearchFightScene::onRepeat(const std::string& payload) {
  const char* message = "Perpetual repeat, draw!";
  if (payload.find("WIN:WHITE") != std::string::npos) {
    message = "Perpetual check, red side win!";
  } else if (payload.find("WIN:BLACK") != std::string::npos) {
    message = "Perpetual check, black side win!";
  }
  toast(message, LONG_WAIT);
  _board->unselectAll();
  // The referee ends the game right after this verdict; the person is
  // given the turn back once it has.
  _restartAfterRepeat = roleOf(_board->getSideToMove()) == FightScene::HUMAN;
}

// Reached from MATED and GAMEOVER alike. Unless onRepeat has set its flag, it only updates the
// buttons, so that the person can step back or change the settings.
void ResearchFightScene::onGameOver() {
  setModeButton(MODE_STOPPED);
  enable(SETTING, true);
  enable(PREV, true);
  enable(NEXT, true);
  if (!_restartAfterRepeat) return;
  // Cleared before the turn restarts, so a later game over with no repeat before it does not hand
  // the turn back.
  _restartAfterRepeat = false;
  const Side side = _board->getSideToMove();
  prepareSide(side);
  _gameLayer->resumePlay(side);
}

// ---- saving and sharing ----

void ResearchFightScene::onSave() {
  _row.rotation = _rotated ? 1 : 0;
  _row.content = _record->save();
  platform::Log::write("save: %s", _row.content.c_str());
  // A stored row has an id of at least 1 and is updated in place; a new one, or one whose record
  // was not fully read, goes through the name box to storeNewRow.
  if (_row.id >= 1 && !_recordUnreadable) {
    const bool stored = UserData::getInstance()->updateSaveElement(_row);
    toast(stored ? "Saved successfully" : "Save failed", WAIT);
    return;
  }
  std::weak_ptr<char> alive = _alive;
  TextFieldBox* box = TextFieldBox::create(ResearchLook::localized("Please input the name of chessbook"),
                                           ResearchLook::localized("chessbook"), "", ResearchLook::localized("OK"),
                                           ResearchLook::localized("Cancel"), [this, alive](bool ok, std::string text) {
                                             if (!ok || alive.expired()) return;
                                             storeNewRow(text);
                                           });
  if (box != nullptr) addPopupChild(box);
}

void ResearchFightScene::storeNewRow(const std::string& name) {
  platform::Log::write("name: %s", name.c_str());
  UserData::SaveElement element = _row;
  element.name = name;
  UserData* store = UserData::getInstance();
  const int id = store->insertSaveElement(element);
  if (id < 1) {
    toast("Save failed", WAIT);
    return;
  }
  // The row just stored (date and all) becomes the scene's row, so that
  // later saves update it. Only the new id is taken: a failed insertion
  // must never make the scene adopt somebody else's row.
  std::vector<UserData::SaveElement> rows;
  store->querySaveTbl(rows);
  // Set before the search, in case the query does not return the new row: element then still has
  // the right id and content for later updates.
  element.id = id;
  for (const UserData::SaveElement& row : rows) {
    if (row.id == id) element = row;
  }
  _row = element;
  _recordUnreadable = false;
  toast("Saved successfully", WAIT);
}

void ResearchFightScene::onShare() {
  const std::string path = XQPgnFile::sharePath();
  XQPgnFile pgn;
  if (!pgn.copyFrom(_record.get()) || !pgn.saveToFile(path)) {
    // Nothing was written: handing over an older file would share another game.
    platform::Log::write("research: share failed, %s not written", path.c_str());
    toast("Save failed", WAIT);
    return;
  }
  PlatformUtils::shareFile("PGN File", path);
  if (ShareFileIndicator* notice = ShareFileIndicator::create()) addPopupChild(notice);
}

// ---- notices ----

void ResearchFightScene::toast(const std::string& key, float wait) {
  const platform::Size design = getDesignSize();
  const Point origin = getDesignOrigin();
  ResearchLook::toast(this, key, Point(origin.x + design.width / 2, origin.y + design.height / 2), wait);
}

// On the half of the side that is checked or mated: the payload names the
// mover, whose opponent stands at the far half from the mover's.
void ResearchFightScene::sideToast(const std::string& key, const std::string* payload) {
  const platform::Size design = getDesignSize();
  const Point origin = getDesignOrigin();
  // Red's side is the lower one unless the board is turned. WHITE on an unturned board therefore
  // puts the text in the upper half, over black; BLACK there, or no payload, gives the lower. With
  // a design height of 1500 that is 1000 or 500 above the origin.
  const bool upper = payload != nullptr && payload->size() >= 5 &&
                     ((contains(payload, "WHITE") && !_rotated) || (contains(payload, "BLACK") && _rotated));
  const float y = origin.y + design.height * (upper ? 2.0f / 3.0f : 1.0f / 3.0f);
  ResearchLook::toast(this, key, Point(origin.x + design.width / 2, y), SHORT_WAIT);
}
