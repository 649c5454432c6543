#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/table/Piece.h"
#include "platform/Button.h"
#include "scenes/match/BeginnerEnemyHeaderView.h"
#include "scenes/match/ComputerHint.h"
#include "scenes/match/ComputerTable.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/TableMenu.h"
#include "ui/UIScene.h"

namespace platform {
class CustomEvent;
}
class AIPlayer;
class UIPlayer;

// The tenth lesson: a whole game against the computer in which the
// computer's side starts without some of its chariots, horses and cannons.
// The beginner level (0 to 6) sets how many: six pieces at level 0, none at
// level 6; the result popups raise and lower the level, so the handicap
// shrinks as the player improves. The computer always thinks at engine
// level 0. Three take-backs and three hints are free, each further one costs
// a watched rewarded advertisement. An unfinished game is kept when the
// player goes home and resumed the next time the lesson opens.
//
// Only one computer player can run the engine at a time: a restart removes
// every child (and the computer player with them) before it makes the scene
// that replaces it.
class BeginnerSceneL10 : public UIScene {
 public:
  enum Role { HUMAN = 0, COMPUTER = 1 };
  using ComputerMaker = std::function<AIPlayer*()>;

  static constexpr int HELP_COUNT = RewardedHelps::HELP_COUNT;
  static constexpr float GRANT_DELAY = RewardedHelps::GRANT_DELAY;

  // Squares whose pieces the handicapped side lacks at a beginner level,
  // for red and for black; "" for level 6 and any other value.
  static std::string handicapFor(int level, bool redHandicapped);
  // The opening position less the handicap.
  static std::string handicapFen(int level, bool redHandicapped);

  // Level -1: the stored beginner level. An empty FEN: the opening less the
  // handicap; any other FEN is played as it is, without handicap.
  static BeginnerSceneL10* create(Role red, Role black, int level, const std::string& fen);
  // The same with another maker of the computer player (tests, tools); a
  // restart passes the maker on.
  static BeginnerSceneL10* createWithComputer(Role red, Role black, int level, const std::string& fen,
                                              ComputerMaker maker);

  using UIScene::init;
  virtual bool init(Role red, Role black, int level, const std::string& fen);
  ~BeginnerSceneL10() override;

  // ---- for the tests and tools that drive the scene ----
  Board* getBoard() const { return _table.board; }
  GameLayer* getGameLayer() const { return _table.gameLayer; }
  UIPlayer* getHuman() const;
  AIPlayer* getComputer() const;
  platform::Button* getMenuButton() const { return _menu.getButton(); }
  SelfHeaderView* getSelfHeader() const { return static_cast<SelfHeaderView*>(_table.selfHeader); }
  BeginnerEnemyHeaderView* getEnemyHeader() const { return static_cast<BeginnerEnemyHeaderView*>(_table.enemyHeader); }
  int getLevel() const { return _level; }
  int getTipCount() const { return _helps.getTipCount(); }
  int getRegretCount() const { return _helps.getRegretCount(); }
  Role getRedRole() const { return _redRole; }
  Role getBlackRole() const { return _blackRole; }
  bool isHumanBlack() const { return _blackRole == HUMAN && _redRole == COMPUTER; }

 private:
  bool buildTable(const std::string& fen, int seconds, int steps);
  Player* makePlayer(Role role, Board* board);
  void onEnterScene();
  void onExitScene();

  // ---- events ----
  void keepAndLeave();
  void onLevelChange(platform::CustomEvent& event);
  void restart(bool exchanged);
  void restartNextFrame(bool exchanged);
  void onGameOver(const std::string& result);
  void showResult(const std::string& result);

  // ---- menu and hints ----
  void openMenu();
  bool onOwnItem(const std::string& event);
  void onHintRequest();
  void onHintReply(const std::string& move);
  bool isHumanToMove() const;
  Piece::Side humanSide() const { return isHumanBlack() ? Piece::BLACK : Piece::WHITE; }

  Role _redRole = HUMAN;
  Role _blackRole = COMPUTER;
  int _level = 0;
  ComputerTable _table;
  RewardedHelps _helps{this};
  TableMenu _menu{this, _helps, "BeginnerScene"};
  ComputerHint _hint{_menu};

  ComputerMaker _computerMaker;
  bool _gameOver = false;  // a finished game is not kept
  bool _restarting = false;
};
