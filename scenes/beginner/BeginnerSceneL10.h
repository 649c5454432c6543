#pragma once

#include <string>

#include "scenes/match/BeginnerEnemyHeaderView.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/TableFlow.h"
#include "ui/UIScene.h"

// The tenth lesson: a whole game against the computer in which the
// computer's side starts without some of its chariots, horses and cannons.
// The beginner level (0 to 6) sets how many: six pieces at level 0, none at
// level 6; the result popups raise and lower the level, so the handicap
// shrinks as the player improves. The computer always thinks at engine
// level 0. Three take-backs and three hints are free, each further one costs
// a watched rewarded advertisement. An unfinished game is kept when the
// player goes home and resumed the next time the lesson opens.
//
// The table, its listeners, keeping, restarts, the result, hints and the
// menu are the shared flow's (TableFlow); the lesson supplies its handicap,
// its kept-game kind, its menu, level menu and popups.
class BeginnerSceneL10 : public UIScene {
 public:
  enum Role { HUMAN = 0, COMPUTER = 1 };
  using ComputerMaker = TableFlow::ComputerMaker;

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
  Board* getBoard() const { return _flow.getTable().board; }
  GameLayer* getGameLayer() const { return _flow.getTable().gameLayer; }
  UIPlayer* getHuman() const { return _flow.getHuman(); }
  AIPlayer* getComputer() const { return _flow.getComputer(); }
  platform::Button* getMenuButton() const { return _flow.getMenuButton(); }
  SelfHeaderView* getSelfHeader() const { return static_cast<SelfHeaderView*>(_flow.getTable().selfHeader); }
  BeginnerEnemyHeaderView* getEnemyHeader() const {
    return static_cast<BeginnerEnemyHeaderView*>(_flow.getTable().enemyHeader);
  }
  int getLevel() const { return _level; }
  int getTipCount() const { return _flow.getHelps().getTipCount(); }
  int getRegretCount() const { return _flow.getHelps().getRegretCount(); }
  Role getRedRole() const { return _redRole; }
  Role getBlackRole() const { return _blackRole; }
  bool isHumanBlack() const { return _blackRole == HUMAN && _redRole == COMPUTER; }

 private:
  TableFlow::Game game();

  Role _redRole = HUMAN;
  Role _blackRole = COMPUTER;
  int _level = 0;
  TableFlow _flow{this, game()};
};
