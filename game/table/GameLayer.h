#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/table/Board.h"
#include "game/table/Player.h"
#include "game/table/PlayerDelegate.h"
#include "platform/Layer.h"

// The referee of a game table. It starts the side to move, judges every
// move a player sends, plays the legal ones on the board, carries
// resignations, draw offers and take-backs between the players, plays the
// matching sounds and tells the scene what happened through named events:
//
//   "EV_WHITE_START" / "EV_BLACK_START"  a side is about to be started
//   "EV_CHECKED", "EV_CAPTURE"           after a legal move (mover's word)
//   "EV_MATED"                           the side to move has no move
//   "EV_ILLEGAL", "EV_ILLEGAL_CHECKING"  a refused move (mover's word)
//   "EV_ILLEGAL_REPEAT", "EV_GAMEOVER"   "WIN:WHITE", "WIN:BLACK" or "DRAW:"
//   "EV_DRAW_EVENT"                      "REQUEST" / "REPLY"
//
// It keeps the table consistent whatever the players send: a move is taken
// only from the side to move while it runs, requests that arrive while a
// move travels wait until it has landed, and once the game is over both
// players are stopped and nothing starts anyone again. One draw offer or
// take-back is asked at a time; another one meanwhile is answered "deny" at
// once, so no requester ever waits on a question that is never put.
//
// Main thread only.
class GameLayer : public platform::Layer {
 public:
  using EffectPlayer = std::function<void(const std::string& name)>;

  static GameLayer* create(Player* white, Player* black, Board* board);
  using Node::init;
  bool init(Player* white, Player* black, Board* board);
  ~GameLayer() override;

  void onPlayerWhiteMoveRequest(const std::string& move) { onMoveRequest(PieceType::WHITE, move); }
  void onPlayerBlackMoveRequest(const std::string& move) { onMoveRequest(PieceType::BLACK, move); }
  void onPlayerWhiteResignRequest() { onResignRequest(PieceType::WHITE); }
  void onPlayerBlackResignRequest() { onResignRequest(PieceType::BLACK); }
  void onPlayerWhiteDrawRequest() { onDrawRequest(PieceType::WHITE); }
  void onPlayerBlackDrawRequest() { onDrawRequest(PieceType::BLACK); }
  void onPlayerWhiteRegretRequest() { onRegretRequest(PieceType::WHITE); }
  void onPlayerBlackRegretRequest() { onRegretRequest(PieceType::BLACK); }
  void onRequest(const std::string&, const std::string&, const std::function<void(bool)>&) {}

  Player* getWhite() const { return _white; }
  Player* getBlack() const { return _black; }
  Board* getBoard() const { return _board; }
  bool isGameOver() const { return _gameOver; }
  bool isMoveInFlight() const { return _moveInFlight; }
  // Where sounds go ("move", "capture", "check", "illegal", "undo"); Sound
  // unless another player is installed.
  void setEffectPlayer(EffectPlayer player) { _effects = std::move(player); }

  // For analysis tables, whose board is stepped back and forth beside the
  // referee: stop both players (nobody's turn runs), then open the table
  // again from whatever the board shows (a finished game included) and
  // start `side` there. A move still travelling lands as usual.
  void stopPlayers() { stopBoth(); }
  void resumePlay(PieceType::Side side);

  static const char* sideWord(PieceType::Side side) { return side == PieceType::WHITE ? "WHITE" : "BLACK"; }

 private:
  using Side = PieceType::Side;
  static Side other(Side side) { return side == PieceType::WHITE ? PieceType::BLACK : PieceType::WHITE; }

  Player* playerOf(Side side) const { return side == PieceType::WHITE ? _white : _black; }
  void bindDelegate(PlayerDelegate* delegate, Side side);
  void onEnterTable();
  void onMoveRequest(Side mover, const std::string& move);
  void onResignRequest(Side requester);
  void onDrawRequest(Side requester);
  void onRegretRequest(Side requester);
  void onDrawClaim(Side claimant);
  void completeMove(Side mover);
  void answerRegret(Side requester, bool accepted);
  void answerDraw(Side requester, bool accepted);
  void askQuestion(Side requester, const char* type);
  void refuseAtOnce(Side requester, const char* type);
  // Runs `request` now, or after the travelling move has landed.
  bool deferWhileMoving(std::function<void()> request);
  // An answer callback that acts once, and only while the table stands.
  std::function<void(bool)> once(std::function<void(bool)> handler);

  void startPlayer(Side side);
  void stopPlayer(Side side);
  void stopBoth();
  void startSideToMove();
  void finishGame(const std::string& result);
  void dispatch(const std::string& name);
  void dispatch(const std::string& name, const std::string& text);
  void play(const char* effect);

  Player* _white = nullptr;
  Player* _black = nullptr;
  Board* _board = nullptr;
  std::unique_ptr<PlayerDelegate> _whiteDelegate;
  std::unique_ptr<PlayerDelegate> _blackDelegate;

  EffectPlayer _effects;
  bool _entered = false;
  bool _moveInFlight = false;
  bool _gameOver = false;
  bool _questionPending = false;          // a draw offer or take-back awaits its answer
  Side _questionFrom = PieceType::WHITE;  // who asked it, and what
  std::string _questionType;
  bool _resignPending = false;
  bool _running[2] = {false, false};
  std::vector<std::function<void()>> _deferred;
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
};
