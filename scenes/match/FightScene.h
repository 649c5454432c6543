#pragma once

#include <functional>
#include <random>
#include <string>

#include "scenes/match/EnemyHeaderView.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/TableFlow.h"
#include "ui/UIScene.h"

// One game against the computer: the person (UIPlayer) and the computer
// (AIPlayer) on a board under a GameLayer, the two header views, the menu
// with its take-backs and hints, notices, the thinking bubble and the
// result popup. An unfinished game is kept when the player leaves for the
// main menu and resumed the next time the scene is made.
//
// Seating follows the "BlackEnabled" setting (or the kept game); the role
// arguments of create() are not consulted.
//
// The table, its listeners, keeping, restarts, the result, hints and the
// menu are the shared flow's (TableFlow); this scene supplies what is its
// own: the seating, the computer's level, its menu and popups, and the
// thinking bubble.
//
// Main thread only.
class FightScene : public UIScene {
 public:
  enum Role { HUMAN = 0, COMPUTER = 1 };
  // Makes the computer player; empty for the built-in engine.
  using ComputerMaker = TableFlow::ComputerMaker;

  static constexpr int BUBBLE_ACTION_TAG = 10001;
  static constexpr int BUBBLE_TAG = 10002;
  static constexpr int HELP_COUNT = RewardedHelps::HELP_COUNT;
  static constexpr float GRANT_DELAY = RewardedHelps::GRANT_DELAY;

  // Pictures of the running preload that have finished loading.
  static int preload_counter;

  // Level -1 is the player's stored level. Callers pass Board::START_FEN.
  static FightScene* create(Role white, Role black, int level, const std::string& fen);
  // The same with another maker of the computer player (tests, tools); a
  // restart passes the maker on.
  static FightScene* createWithComputer(Role white, Role black, int level, const std::string& fen, ComputerMaker maker);
  // Loads the table's three pictures asynchronously; `done` runs on the main
  // thread once all three are in.
  static void preload(std::function<void()> done);

  using UIScene::init;
  virtual bool init(Role white, Role black, int level, const std::string& fen);
  ~FightScene() override;

  // ---- for the tests and tools that drive the scene ----
  // The game: its level, the helps left, the seats.
  int getLevel() const { return _level; }
  int getTipCount() const { return _flow.getHelps().getTipCount(); }
  int getRegretCount() const { return _flow.getHelps().getRegretCount(); }
  UIPlayer* getHuman() const { return _flow.getHuman(); }
  AIPlayer* getComputer() const { return _flow.getComputer(); }
  // The table's parts.
  Board* getBoard() const { return _flow.getTable().board; }
  GameLayer* getGameLayer() const { return _flow.getTable().gameLayer; }
  SelfHeaderView* getSelfHeader() const { return static_cast<SelfHeaderView*>(_flow.getTable().selfHeader); }
  EnemyHeaderView* getEnemyHeader() const { return static_cast<EnemyHeaderView*>(_flow.getTable().enemyHeader); }
  platform::Button* getMenuButton() const { return _flow.getMenuButton(); }
  bool isPlayerBlack() const { return _roleBlack == HUMAN && _roleWhite != HUMAN; }
  bool isHintPending() const { return _flow.isHintPending(); }
  const std::string& getFen() const { return _fen; }

 private:
  TableFlow::Game game();
  void applyLevel(int level);

  // ---- thinking bubble ----
  void onTurn(bool whiteToMove);
  void stopBubble();
  void showBubble();

  Role _roleWhite = HUMAN;
  Role _roleBlack = COMPUTER;
  int _level = 0;
  std::string _fen;
  TableFlow _flow{this, game()};
  std::minstd_rand _random;
};
