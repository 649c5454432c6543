#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "scenes/match/ComputerHint.h"
#include "scenes/match/ComputerTable.h"
#include "scenes/match/EnemyHeaderView.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/TableMenu.h"
#include "ui/UIScene.h"

namespace platform {
class Button;
class CustomEvent;
}  // namespace platform
class AIPlayer;
class MenuBox;
class UIPlayer;

// One game against the computer: the person (UIPlayer) and the computer
// (AIPlayer) on a board under a GameLayer, the two header views, the menu
// with its take-backs and hints, notices, the thinking bubble and the
// result popup. An unfinished game is kept when the player leaves for the
// main menu and resumed the next time the scene is made.
//
// Seating follows the "BlackEnabled" setting (or the kept game); the role
// arguments of create() are not consulted.
//
// Only one computer player can run the engine at a time, so a restart
// removes every child of this scene (and with them its AIPlayer) before it
// makes the scene that replaces it.
//
// Main thread only.
class FightScene : public UIScene {
 public:
  enum Role { HUMAN = 0, COMPUTER = 1 };
  // Makes the computer player; empty for the built-in engine.
  using ComputerMaker = std::function<AIPlayer*()>;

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
  int getTipCount() const { return _helps.getTipCount(); }
  int getRegretCount() const { return _helps.getRegretCount(); }
  UIPlayer* getHuman() const;
  AIPlayer* getComputer() const;
  // The table's parts.
  Board* getBoard() const { return _table.board; }
  GameLayer* getGameLayer() const { return _table.gameLayer; }
  SelfHeaderView* getSelfHeader() const { return static_cast<SelfHeaderView*>(_table.selfHeader); }
  EnemyHeaderView* getEnemyHeader() const { return static_cast<EnemyHeaderView*>(_table.enemyHeader); }
  platform::Button* getMenuButton() const { return _menu.getButton(); }
  bool isPlayerBlack() const { return _roleBlack == HUMAN && _roleWhite != HUMAN; }
  bool isHintPending() const { return _hint.isPending(); }
  const std::string& getFen() const { return _fen; }

 private:
  bool buildTable(const std::string& fen, int seconds, int steps);
  Player* makePlayer(Role role, Board* board);
  void onEnterScene();
  void onExitScene();
  void addListeners();

  // ---- event handlers ----
  void keepAndLeave();
  void onLevelChange(platform::CustomEvent& event);
  void restart(bool exchanged);
  void restartNextFrame(bool exchanged);
  void onTurn(bool whiteToMove);
  void onGameOver(const std::string& result);
  void showResult(const std::string& result);
  platform::Point centre();
  void notice(const std::string& key, float wait, const platform::Point& position);
  void askSave();
  void share();
  void onDrawEvent(platform::CustomEvent& event);

  // ---- thinking bubble ----
  void stopBubble();
  void showBubble();

  // ---- menu, take-backs and hints ----
  void openMenu();
  bool onOwnItem(const std::string& event);
  void onHintRequest();
  void onHintReply(const std::string& move);
  bool isHumanToMove() const;

  Role _roleWhite = HUMAN;
  Role _roleBlack = COMPUTER;
  int _level = 0;
  std::string _fen;
  ComputerTable _table;
  RewardedHelps _helps{this};
  TableMenu _menu{this, _helps, "FightScene"};
  ComputerHint _hint{_menu};

  ComputerMaker _computerMaker;
  bool _gameOver = false;  // once "EV_GAMEOVER" was heard nothing is kept
  bool _restarting = false;
  std::minstd_rand _random;
};
