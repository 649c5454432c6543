/*
 * Runs the game as a loop of turns. startSideToMove announces the turn and startPlayer hands the
 * position to a player, whose delegate brings the move back to onMoveRequest. A legal move travels
 * on the board, then completeMove announces it and starts the other side. Resignations, draw
 * offers and take-backs wait in _deferred while a piece travels and are put to the opponent
 * through a callback made by once(). Event listeners and players run in the middle of these steps,
 * so _gameOver is read again after many of them.
 */
#include "game/table/GameLayer.h"

#include "game/model/Rule.h"
#include "game/table/GameEvents.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "services/Sound.h"

using platform::RefPtr;

// The caller gets an autoreleased layer and must add or retain it to keep it. A failed init
// deletes the layer here and gives null.
GameLayer* GameLayer::create(Player* white, Player* black, Board* board) {
  GameLayer* layer = new (std::nothrow) GameLayer();
  if (layer == nullptr) return nullptr;
  if (!layer->init(white, black, board)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// One player cannot take both sides, because a Player has a single delegate pointer and the second
// assignment would replace the first. The arguments are checked before any member is set, so a
// refused table still has null players.
bool GameLayer::init(Player* white, Player* black, Board* board) {
  if (!Node::init() || white == nullptr || black == nullptr || board == nullptr || white == black) return false;
  _white = white;
  _black = black;
  _board = board;
  addChild(white);
  addChild(black);
  addChild(board);
  _whiteDelegate = std::make_unique<PlayerDelegate>();
  _blackDelegate = std::make_unique<PlayerDelegate>();
  bindDelegate(_whiteDelegate.get(), PieceType::WHITE);
  bindDelegate(_blackDelegate.get(), PieceType::BLACK);
  white->delegate = _whiteDelegate.get();
  black->delegate = _blackDelegate.get();
  setOnEnterCallback([this]() { onEnterTable(); });
  return true;
}

// The players may be retained elsewhere and outlive the table. Their delegate pointers are not
// owning, so they are cleared before the delegates are destroyed with this object.
GameLayer::~GameLayer() {
  stopBoth();
  if (_white != nullptr) _white->delegate = nullptr;
  if (_black != nullptr) _black->delegate = nullptr;
  platform::Log::write("### Delete GameLayer");
}

void GameLayer::bindDelegate(PlayerDelegate* delegate, Side side) {
  if (side == PieceType::WHITE) {
    delegate->onMoveRequest = [this](const std::string& m) { onPlayerWhiteMoveRequest(m); };
    delegate->onResignRequest = [this]() { onPlayerWhiteResignRequest(); };
    delegate->onDrawRequest = [this]() { onPlayerWhiteDrawRequest(); };
    delegate->onRegretRequest = [this]() { onPlayerWhiteRegretRequest(); };
  } else {
    delegate->onMoveRequest = [this](const std::string& m) { onPlayerBlackMoveRequest(m); };
    delegate->onResignRequest = [this]() { onPlayerBlackResignRequest(); };
    delegate->onDrawRequest = [this]() { onPlayerBlackDrawRequest(); };
    delegate->onRegretRequest = [this]() { onPlayerBlackRegretRequest(); };
  }
  // The claim has no wrapper per colour, so the side is captured here.
  delegate->onDrawClaim = [this, side]() { onDrawClaim(side); };
}

// ---- turns ----

void GameLayer::onEnterTable() {
  // Coming back on stage (a scene pushed over this one was popped) is not
  // a new first turn.
  if (_entered) return;
  _entered = true;
  startSideToMove();
}

// The event goes out before the player starts, so that a player who answers inside start() cannot
// have its move announced ahead of its turn.
void GameLayer::startSideToMove() {
  const Side side = _board->getSideToMove();
  dispatch(side == PieceType::BLACK ? GameEvents::BLACK_START : GameEvents::WHITE_START);
  if (_gameOver) return;
  startPlayer(side);
}

void GameLayer::startPlayer(Side side) {
  // Starting a running side does nothing. For example, WHITE offers a draw on BLACK's turn, BLACK
  // moves and WHITE is started; a later "deny" reaches startPlayer(WHITE) again without a second
  // start().
  if (_gameOver || _running[side]) return;
  // Set before start(), because a player may send its move from inside that call and onMoveRequest
  // refuses a side that is not running.
  _running[side] = true;
  playerOf(side)->start(_board->getFenWithMove());
}

void GameLayer::stopPlayer(Side side) {
  _running[side] = false;
  // The player is null when the destructor runs after a failed init. stop() is called even for a
  // side that is not running, so players must bear repeated stops.
  if (Player* player = playerOf(side)) player->stop();
}

void GameLayer::stopBoth() {
  stopPlayer(PieceType::WHITE);
  stopPlayer(PieceType::BLACK);
}

// Leftover requests belong to the earlier position and are dropped. No start event is sent on this
// path.
void GameLayer::resumePlay(Side side) {
  _gameOver = false;
  _deferred.clear();
  startPlayer(side);
}

// _gameOver goes up before the players are stopped, so a request sent from inside stop() is
// already refused. The callers test _gameOver first, which keeps a second result from being
// announced.
void GameLayer::finishGame(const std::string& result) {
  _gameOver = true;
  _deferred.clear();
  stopBoth();
  dispatch(GameEvents::GAMEOVER, result);
}

// ---- moves ----

void GameLayer::onMoveRequest(Side mover, const std::string& move) {
  // A listener or player called below may drop the last outside reference to the table; this one
  // keeps it alive until the method returns.
  RefPtr<GameLayer> keep(this);
  platform::Log::write("%s: %s", sideWord(mover), move.c_str());
  // Only the side to move, while it runs, may move; anything else is a
  // stale or doubled request (a late engine reply, a touch after a stop).
  if (_gameOver || _moveInFlight || !_running[mover] || _board->getSideToMove() != mover) {
    platform::Log::write("%s: move %s refused, not its turn", sideWord(mover), move.c_str());
    return;
  }
  // Clears the running flag before judging. Without this, startPlayer would return early after an
  // illegal move and the mover would never be asked again.
  stopPlayer(mover);
  const int code = _board->checkMove(move);
  switch (code) {
    case Rule::MOVE_LEGAL:
      // From here until completeMove, new moves are refused and other requests are queued.
      _moveInFlight = true;
      _board->moveWithCallback(move, [this, mover]() { completeMove(mover); });
      return;
    case Rule::MOVE_INVALID:
    case Rule::MOVE_ILLEGAL:
    case Rule::MOVE_SELF_CHECK:
      dispatch(code == Rule::MOVE_SELF_CHECK ? GameEvents::ILLEGAL_CHECKING : GameEvents::ILLEGAL, sideWord(mover));
      play("illegal");
      _board->unselectAll();
      startPlayer(mover);
      return;
    // The remaining codes end the game by repetition, and the move is not played on the board. If
    // WHITE's move gives MOVE_REPEAT_LOSE the result is "WIN:BLACK"; a code that is neither win
    // nor lose stays "DRAW:".
    default: {
      std::string result = "DRAW:";
      if (code == Rule::MOVE_REPEAT_WIN) result = std::string("WIN:") + sideWord(mover);
      if (code == Rule::MOVE_REPEAT_LOSE) result = std::string("WIN:") + sideWord(other(mover));
      dispatch(GameEvents::ILLEGAL_REPEAT, result);
      if (!_gameOver) finishGame(result);
      return;
    }
  }
}

void GameLayer::completeMove(Side mover) {
  RefPtr<GameLayer> keep(this);
  platform::Log::write("move_cb %s", mover == PieceType::WHITE ? "White" : "Black");
  // Lowered before the _gameOver test. A draw accepted while the piece travels ends the game
  // first, and a flag left up would make a resumed table refuse moves.
  _moveInFlight = false;
  if (_gameOver) return;
  const std::string position = _board->getFenWithMove();
  Rule* rule = Rule::getInstance();
  // Check outranks capture: a capture that also gives check sends only CHECKED and plays only
  // "check".
  if (rule->isChecked(position)) {
    dispatch(GameEvents::CHECKED, sideWord(mover));
    play("check");
  } else if (rule->isCaptured(position)) {
    dispatch(GameEvents::CAPTURE, sideWord(mover));
    play("capture");
  } else {
    play("move");
  }
  if (_gameOver) return;
  const Side next = other(mover);
  // Mate is judged for the side now to move. After a mating move the listeners get that side's
  // start event, then MATED, then GAMEOVER.
  const bool mated = rule->isMate(_board->getFen());
  dispatch(next == PieceType::BLACK ? GameEvents::BLACK_START : GameEvents::WHITE_START);
  if (_gameOver) return;
  if (mated) {
    // The mated side is not started: nothing it could do would count.
    dispatch(GameEvents::MATED, sideWord(mover));
    if (!_gameOver) finishGame(std::string("WIN:") + sideWord(mover));
    return;
  }
  startPlayer(next);
  // The queue is emptied into a local vector because a request may add to _deferred while the loop
  // runs.
  std::vector<std::function<void()>> deferred;
  deferred.swap(_deferred);
  for (auto& request : deferred) {
    // The side just started may have moved at once, or an earlier request may have set a piece
    // travelling; the rest then wait for the next landing.
    if (_gameOver || _moveInFlight) {
      _deferred.push_back(std::move(request));
      continue;
    }
    request();
  }
}

// True means the request was queued and the caller must return. It is the same call over again, so
// it passes through the caller's guards once more after landing.
bool GameLayer::deferWhileMoving(std::function<void()> request) {
  if (!_moveInFlight) return false;
  _deferred.push_back(std::move(request));
  return true;
}

// Copies of the returned function share one answered flag, so an "accept" on one copy makes a
// later "deny" on another do nothing. The handlers capture a bare this, and the weak pointer to
// _alive expires with the table and stops them from running afterwards.
std::function<void(bool)> GameLayer::once(std::function<void(bool)> handler) {
  std::weak_ptr<char> alive = _alive;
  auto answered = std::make_shared<bool>(false);
  return [alive, answered, handler](bool accepted) {
    if (*answered || alive.expired()) return;
    *answered = true;
    handler(accepted);
  };
}

// ---- resignation ----

void GameLayer::onResignRequest(Side requester) {
  RefPtr<GameLayer> keep(this);
  if (_gameOver || _resignPending) return;
  if (deferWhileMoving([this, requester]() { onResignRequest(requester); })) return;
  // With a mate on the board the resignation is ignored, since it could otherwise hand the win to
  // the mated side.
  if (Rule::getInstance()->isMate(_board->getFen())) return;
  _resignPending = true;
  // Nothing either side does can change the result any more.
  stopBoth();
  const Side opponent = other(requester);
  // The opponent's answer only acknowledges: accepted or not, WHITE's resignation ends as
  // "WIN:BLACK".
  playerOf(opponent)->onRequest("resign", "", once([this, opponent](bool) {
                                  RefPtr<GameLayer> hold(this);
                                  if (_gameOver) return;
                                  finishGame(std::string("WIN:") + sideWord(opponent));
                                }));
}

// ---- draw offers ----

void GameLayer::onDrawRequest(Side requester) {
  RefPtr<GameLayer> keep(this);
  if (_gameOver || _resignPending) return;
  if (deferWhileMoving([this, requester]() { onDrawRequest(requester); })) return;
  if (_questionPending) {
    refuseAtOnce(requester, "draw");
    return;
  }
  askQuestion(requester, "draw");
  dispatch(GameEvents::DRAW_EVENT, "REQUEST");
  // Only the requester stops. An opponent whose turn it is keeps running and may move before
  // answering.
  stopPlayer(requester);
  playerOf(other(requester))->onRequest("draw", _board->getFenWithMove(), once([this, requester](bool accepted) {
                                          answerDraw(requester, accepted);
                                        }));
}

void GameLayer::answerDraw(Side requester, bool accepted) {
  RefPtr<GameLayer> keep(this);
  _questionPending = false;
  if (_gameOver) return;
  dispatch(GameEvents::DRAW_EVENT, "REPLY");
  if (_gameOver) return;
  if (accepted) {
    stopBoth();
    playerOf(requester)->onReply("draw", "accept");
    if (!_gameOver) finishGame("DRAW:");
    return;
  }
  playerOf(requester)->onReply("draw", "deny");
  // The requester restarts only if it is to move and nothing travels. While a piece is in flight,
  // completeMove does the starting.
  if (!_moveInFlight && _board->getSideToMove() == requester) startPlayer(requester);
}

void GameLayer::onDrawClaim(Side claimant) {
  RefPtr<GameLayer> keep(this);
  // A claim from a side that is stopped or not to move is dropped, not queued.
  if (_gameOver || !_running[claimant] || _board->getSideToMove() != claimant) return;
  platform::Log::write("%s: claims a dead draw", sideWord(claimant));
  finishGame("DRAW:");
}

// ---- take-backs ----

void GameLayer::onRegretRequest(Side requester) {
  RefPtr<GameLayer> keep(this);
  if (_gameOver || _resignPending) return;
  if (deferWhileMoving([this, requester]() { onRegretRequest(requester); })) return;
  if (_questionPending) {
    refuseAtOnce(requester, "regret");
    return;
  }
  askQuestion(requester, "regret");
  // Both sides stop because an accepted take-back changes the position under either of them;
  // answerRegret starts play again on both answers.
  stopBoth();
  playerOf(other(requester))->onRequest("regret", "", once([this, requester](bool accepted) {
                                          answerRegret(requester, accepted);
                                        }));
}

void GameLayer::answerRegret(Side requester, bool accepted) {
  RefPtr<GameLayer> keep(this);
  _questionPending = false;
  if (_gameOver) return;
  if (accepted) {
    _board->undo();
    // Goes back to the requester's own turn. If WHITE asks while BLACK is to move, one undo is
    // enough; if WHITE asks on its own turn, BLACK's reply goes first and then WHITE's move.
    if (_board->getSideToMove() != requester) _board->undo();
    play("undo");
    playerOf(requester)->onReply("regret", "accept");
  } else {
    playerOf(requester)->onReply("regret", "deny");
  }
  if (_gameOver) return;
  startSideToMove();
}

// _questionFrom and _questionType keep their old values after the answer, so they mean something
// only while _questionPending is set.
void GameLayer::askQuestion(Side requester, const char* type) {
  _questionPending = true;
  _questionFrom = requester;
  _questionType = type;
}

// One question at a time: a draw offer or take-back that arrives while
// another awaits its answer is refused at once. Left unanswered, the
// requester would wait for ever (two devices whose offers cross would both
// freeze). This request stopped nobody, so nobody needs starting again; the
// requester's own side (on its device) restarts on the "deny" as usual. The
// same request again from the one who asked is no new question: the answer
// to the first is on its way.
void GameLayer::refuseAtOnce(Side requester, const char* type) {
  // While WHITE's draw offer waits, a second draw offer from WHITE is ignored, but a take-back
  // from WHITE or a draw offer from BLACK gets "deny".
  if (requester == _questionFrom && _questionType == type) {
    platform::Log::write("%s: %s asked again, the answer is awaited", sideWord(requester), type);
    return;
  }
  platform::Log::write("%s: %s refused at once, a request is pending", sideWord(requester), type);
  playerOf(requester)->onReply(type, "deny");
}

// ---- output ----

void GameLayer::dispatch(const std::string& name) {
  platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(name);
}

void GameLayer::dispatch(const std::string& name, const std::string& text) {
  // Listeners receive a pointer to the caller's string, often a temporary, and must copy the text
  // to keep it.
  platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(name, &text);
}

// An installed effect player replaces Sound entirely.
void GameLayer::play(const char* effect) {
  if (_effects) {
    _effects(effect);
    return;
  }
  if (Sound* sound = Sound::getInstance()) sound->playEffect(effect);
}
