#pragma once

#include <string>

#include "scenes/match/ChallengeEnemyHeaderView.h"
#include "scenes/match/ChallengeSelfHeaderView.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/TableFlow.h"
#include "services/EndGameData.h"
#include "ui/UIScene.h"

// One endgame gate: the person plays red from the gate's position against
// the computer at a fixed level, with three take-backs and three hints. A
// used-up take-back or hint can be earned back by watching a rewarded
// advertisement, and is then used at once. A hint asks the engine for red's
// move with a long think time and plays it for the person.
//
// Only the game table decides the game; a win ("WIN:WHITE") raises the
// stored challenge progress to the gate's number (it never lowers it).
//
// The table, its listeners, restarts, the result, hints, the menu, saving
// and sharing are the shared flow's (TableFlow); the challenge supplies its
// gate, its tip button, its menu and popups and what a win records.
//
// Main thread only.
class ChallengeScene : public UIScene {
 public:
  // Makes the computer player; empty for the built-in engine.
  using ComputerMaker = TableFlow::ComputerMaker;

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
  int getTipCount() const { return _flow.getHelps().getTipCount(); }
  int getRegretCount() const { return _flow.getHelps().getRegretCount(); }
  Board* getBoard() const { return _flow.getTable().board; }
  GameLayer* getGameLayer() const { return _flow.getTable().gameLayer; }
  UIPlayer* getHuman() const { return _flow.getHuman(); }
  AIPlayer* getComputer() const { return _flow.getComputer(); }
  platform::Button* getTipButton() const { return _flow.getHintButton(); }
  platform::Button* getMenuButton() const { return _flow.getMenuButton(); }
  ChallengeEnemyHeaderView* getEnemyHeader() const {
    return static_cast<ChallengeEnemyHeaderView*>(_flow.getTable().enemyHeader);
  }
  ChallengeSelfHeaderView* getSelfHeader() const {
    return static_cast<ChallengeSelfHeaderView*>(_flow.getTable().selfHeader);
  }

 private:
  TableFlow::Game game();
  platform::Button* addTipButton();

  EndGameData::EndGameItem _gate;
  TableFlow _flow{this, game()};
};
