#pragma once

#include <functional>
#include <string>

#include "platform/Point.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/TableMenu.h"
#include "services/EndGameData.h"
#include "ui/UIScene.h"

namespace platform {
class Button;
class CustomEvent;
}  // namespace platform
class AIPlayer;
class Board;
class ChallengeEnemyHeaderView;
class ChallengeSelfHeaderView;
class GameLayer;
class MenuBox;
class UIPlayer;

// One endgame gate: the person plays red from the gate's position against
// the computer at a fixed level, with three take-backs and three hints. A
// used-up take-back or hint can be earned back by watching a rewarded
// advertisement, and is then used at once. A hint asks the engine for red's
// move with a long think time and plays it for the person.
//
// Only the game table decides the game; a win ("WIN:WHITE") raises the
// stored challenge progress to the gate's number (it never lowers it).
//
// Only one computer player can run the engine at a time, so a restart
// removes every child of this scene (and with them its AIPlayer) before it
// makes the scene that replaces it.
//
// Main thread only.
class ChallengeScene : public UIScene {
 public:
  // Makes the computer player; empty for the built-in engine.
  using ComputerMaker = std::function<AIPlayer*()>;

  static constexpr int HELP_COUNT = RewardedHelps::HELP_COUNT;  // take-backs and hints at the start
  static constexpr int COMPUTER_LEVEL = 2;
  static constexpr int HINT_LEVEL = 6;
  static constexpr float GRANT_DELAY = RewardedHelps::GRANT_DELAY;
  static constexpr float CAPTURE_SCALE = 0.7f;

  static ChallengeScene* create(EndGameData::EndGameItem gate);
  // The same with another maker of the computer player (tests, tools); a
  // restart passes the maker on.
  static ChallengeScene* createWithComputer(EndGameData::EndGameItem gate, ComputerMaker maker);

  using UIScene::init;
  virtual bool init(EndGameData::EndGameItem gate);

  // ---- for the tests and tools that drive the scene ----
  const EndGameData::EndGameItem& getGate() const { return _gate; }
  int getGateNumber() const { return _gate.id; }
  int getTipCount() const { return _helps.getTipCount(); }
  int getRegretCount() const { return _helps.getRegretCount(); }
  Board* getBoard() const { return _board; }
  GameLayer* getGameLayer() const { return _gameLayer; }
  UIPlayer* getHuman() const { return _human; }
  AIPlayer* getComputer() const { return _computer; }
  platform::Button* getTipButton() const { return _tipButton; }
  platform::Button* getMenuButton() const { return _menu.getButton(); }
  ChallengeEnemyHeaderView* getEnemyHeader() const { return _enemyHeader; }
  ChallengeSelfHeaderView* getSelfHeader() const { return _selfHeader; }

  // The events listened to while the scene is entered.
  static const char* const EVENTS[13];

 private:
  bool buildTable();
  void addTipButton();
  void onEnterScene();
  void onExitScene();
  void addListeners();

  // ---- menu, take-backs and hints ----
  void openMenu();
  bool onOwnItem(const std::string& key);
  void onTip();
  void onTipAnswer(const std::string& move);
  void setTipEnabled(bool enabled);
  bool isTipEnabled() const;
  bool isRedToMove() const;

  // ---- the end of the game, restart, save and share ----
  void onGameOver(const std::string& result);
  void showResult(const std::string& result);
  void restart();
  void askSave();
  bool saveAs(const std::string& name, const std::string& content);
  void share();

  // ---- notices ----
  platform::Point centre();
  void notice(const std::string& key, float wait, const platform::Point& position);
  void noticeForMover(const std::string& key, platform::CustomEvent& event);

  EndGameData::EndGameItem _gate;
  RewardedHelps _helps{this, false};
  TableMenu _menu{this, _helps, "ChallengeScene"};
  int _computerLevel = COMPUTER_LEVEL;

  Board* _board = nullptr;
  UIPlayer* _human = nullptr;
  AIPlayer* _computer = nullptr;
  GameLayer* _gameLayer = nullptr;
  ChallengeEnemyHeaderView* _enemyHeader = nullptr;
  ChallengeSelfHeaderView* _selfHeader = nullptr;
  platform::Button* _tipButton = nullptr;
  ComputerMaker _computerMaker;
  bool _restarting = false;
};
