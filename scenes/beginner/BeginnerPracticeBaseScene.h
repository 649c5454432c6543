#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/table/Board.h"
#include "game/table/Player.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Text.h"
#include "scenes/match/TableMaker.h"
#include "ui/UIScene.h"

class AIPlayer;
class GameLayer;

// The base of the lessons' practice missions: a board and two players at a
// game table, a banner above the board with the mission's text, and Exit.
// The table's turn events become onMoveEvent (the position and every move
// played since the mission began) and a game that ends without red mating
// becomes onLoseEvent; each mission overrides these two hooks and builds its
// ending from the flows below.
//
// Mission 1 guides the player through red's script against a scripted
// black; mission 2 sets a task against a scripted, random or computer
// black. The lesson replaces itself by mission 1, mission 1 by mission 2,
// and mission 2 pops back to the lesson map, which stays beneath them.
class BeginnerPracticeBaseScene : public UIScene {
 public:
  using Script = std::vector<std::string>;
  // Makes the next scene: a mission 2, or a fresh one after a failure.
  using SceneMaker = std::function<platform::Scene*()>;
  // Makes the computer player of a mission against the computer; empty for
  // the built-in engine (tests hand in a scripted one).
  using ComputerMaker = std::function<AIPlayer*()>;

  static constexpr const char* BANNER = "common/beginner/E5.1banner1@3x.png";
  static constexpr const char* BANNER_DONE = "common/beginner/E5.1banner2@3x.png";
  static constexpr float SUCCESS_DELAY = 1;
  // Both sides' moves at which a mission 2 is lost.
  static constexpr size_t SHORT_LIMIT = 22;  // lessons 3 to 5
  static constexpr size_t LONG_LIMIT = 62;   // lessons 6 to 9
  // Moves after which a mission 1 is done (red's third scripted move).
  static constexpr size_t MISSION1_MOVES = 5;

  using UIScene::init;
  // The full setup; false only when the scene itself cannot be made.
  virtual bool init(Board* board, Player* red, Player* black);
  // The player (red) against a black that plays `blackScript`, then random moves.
  virtual bool init(const std::string& fen, const Script& blackScript);
  // Both sides scripted: the player is guided through `redScript`.
  virtual bool init(const std::string& fen, const Script& redScript, const Script& blackScript);
  // The player against the computer (think time of level 0).
  virtual bool init(const std::string& fen);
  virtual void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves);
  virtual void onLoseEvent();

  // A mission whose computer player (its own and that of the missions it
  // leads to) comes from `maker`.
  template <class T>
  static T* createWithComputer(ComputerMaker maker) {
    return TableMaker::make<T>([&maker](T* scene) {
      scene->_computerMaker = std::move(maker);
      return scene->init();
    });
  }
  const ComputerMaker& getComputerMaker() const { return _computerMaker; }

  platform::ImageView* getBanner() const { return _banner; }
  platform::Text* getMissionText() const { return _missionText; }
  Player* getRedPlayer() const { return _red; }
  Player* getBlackPlayer() const { return _black; }
  Board* getBoard() const { return _board; }
  GameLayer* getGameLayer() const { return _gameLayer; }
  platform::Button* getExitButton() const { return _exitButton; }

 protected:
  // The computer of init(fen); tests put a scripted engine in its place.
  virtual AIPlayer* makeComputer();
  // Sets the mission text (a localization key).
  void setMission(const std::string& key);
  // Mission 1: the banner turns to its done picture and 1 s later the
  // popup "Mission 1 completed" offers mission 2.
  void runMission1Success(SceneMaker mission2);
  // Mission 2's first two tests: false, after onLoseEvent, once the move
  // limit is reached, and false on the empty history of the first turn;
  // true when the mission's own goal is to be tested.
  bool passesMoveLimit(const std::vector<Board::Move>& moves, size_t limit);
  // Mission 2 won: the banner turns, and 1 s later the chapter-complete
  // popup records the lesson and goes back to the lesson map.
  void runMission2Success(int lesson);
  // Mission 2 lost: "try again?" starts a fresh mission 2 (this scene's
  // children, and any computer player with them, gone first), Cancel goes
  // back to the lesson map.
  void runMission2Failure(SceneMaker freshMission2);

 private:
  void onEnterScene();
  void onExitScene();
  void onGameOver(const std::string& payload);
  void showSuccess(const std::string& message, std::function<void()> onOk);
  void retry(const SceneMaker& freshMission2);

  platform::ImageView* _banner = nullptr;
  platform::Text* _missionText = nullptr;
  Player* _red = nullptr;
  Player* _black = nullptr;
  Board* _board = nullptr;
  GameLayer* _gameLayer = nullptr;
  platform::Button* _exitButton = nullptr;
  bool _failureShown = false;  // one "try again?" at a time
  bool _retrying = false;
  bool _won = false;      // mission 2's goal was met
  bool _leaving = false;  // a popup's OK has sent the player on: later ones do nothing
  ComputerMaker _computerMaker;
};
