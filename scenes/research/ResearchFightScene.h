#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/AIPlayer.h"
#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/RefPtr.h"
#include "records/XQFile.h"
#include "scenes/match/FightScene.h"
#include "services/UserData.h"
#include "ui/UIScene.h"

// The analysis scene: one chessbook record on a board. The player steps
// back and forth through the record, plays moves that follow or branch it,
// picks or deletes alternatives, lets the computer play one side or both,
// saves the record as a named chessbook and shares it as PGN.
//
// The game table is a Board, two UIPlayers (one per side, always present)
// and a GameLayer. The computer never sits at the table: its AIPlayer only
// advises, and its move is handed to the UIPlayer of the side to move, so
// every move, the person's or the computer's, is judged and animated by the
// same referee. Moves played by stepping go straight to the board and are
// not recorded again.
//
// Auto play: off (at most one side is the computer; the mode button is
// disabled), running (both sides the computer; the button reads "Pause")
// and stopped (the button reads "Auto"; nobody thinks until it is pressed).
//
// Replies of the computer come back on later frames; a reply to a request
// made before the latest stop, mode change or step is recognised by its
// number and dropped, so it can never be played or read as a game over.
class ResearchFightScene : public UIScene {
 public:
  using Role = FightScene::Role;
  enum Control { PREV, NEXT, SAVE, MODE, SETTING, ROTATE, SHARE, EXIT, CONTROL_COUNT };
  static constexpr int MODE_RUNNING = 1;  // the mode button's tag while it reads "Pause"
  static constexpr int MODE_STOPPED = 0;  // ... while it reads "Auto"
  // The notice of a stored chessbook opened with only the moves before one
  // that could not be played (the number of that move).
  static constexpr const char* PARTLY_READ_KEY = "This chessbook was read up to move %d.";

  // Null when the scene cannot be built or no computer player can be made
  // (another one still exists).
  static ResearchFightScene* create(const UserData::SaveElement& element);
  using UIScene::init;
  virtual bool init(const UserData::SaveElement& element);
  ~ResearchFightScene() override;

  void addControlButtons();
  // Prepare the side whose turn begins: the computer is asked, or the
  // person's input comes on.
  void whiteMove();
  void blackMove();
  void aiMove();
  // Sets the roles and restarts the side to move from the board's position.
  void changeMode(Role red, Role black);
  // Enters the last move played at the table into the record: it follows
  // an existing line or becomes a new alternative.
  void recordLastMove();
  // Plays the next recorded move on the board (moves without text and moves
  // the board refuses are passed over).
  void playNextStep();

  Board* getBoard() const { return _board; }
  XQFile* getRecord() const { return _record.get(); }
  GameLayer* getGameLayer() const { return _gameLayer; }
  AIPlayer* getComputer() const { return _computer.get(); }
  UIPlayer* getRedPlayer() const { return _redPlayer; }
  UIPlayer* getBlackPlayer() const { return _blackPlayer; }
  const UserData::SaveElement& getRow() const { return _row; }
  Role getRedRole() const { return _redRole; }
  Role getBlackRole() const { return _blackRole; }
  int getLevel() const { return _level; }
  bool isPaused() const { return _paused; }
  bool isRotated() const { return _rotated; }
  platform::Button* getControl(Control control) const { return _controls[control]; }

 protected:
  // The adviser. Tests bring a scripted engine.
  virtual AIPlayer* makeComputer();

 private:
  using Side = PieceType::Side;

  void onEnterScene();
  void onExitScene();
  void addListeners();
  platform::Button* addControl(Control control, const std::string& picture, const std::string& titleKey,
                               const platform::Point& anchor, const platform::Point& at, const char* event);

  void prepareSide(Side side);
  Role roleOf(Side side) const { return side == PieceType::BLACK ? _blackRole : _redRole; }
  UIPlayer* playerOf(Side side) const { return side == PieceType::BLACK ? _blackPlayer : _redPlayer; }
  void onComputerReply(uint64_t request, const std::string& position, const std::string& move);
  void stopComputer();
  void onComputerFailure();

  void onPrev();
  void onNext();
  void onSwitch();
  void onSave();
  void onShare();
  void onModeButton();
  void onSettingAnswer(Role red, Role black, int level);
  void onRepeat(const std::string& payload);
  void onGameOver();
  void showChooser();
  // One move back on board and record, passing over steps without a move;
  // false at the root.
  bool takeBackOne();
  // The recorded reply after a step, when the side now to move is played by
  // the computer; then the side to move restarts and `control` comes on.
  void replayReplyThenRestart(Control control);
  void restartAndEnable(Control control);
  bool isBusy() const;
  void enable(Control control, bool on);
  void setModeButton(int tag);
  void storeNewRow(const std::string& name);

  void toast(const std::string& key, float wait);
  void sideToast(const std::string& key, const std::string* payload);

  UserData::SaveElement _row;
  Board* _board = nullptr;               // in the game layer
  UIPlayer* _redPlayer = nullptr;        // in the game layer
  UIPlayer* _blackPlayer = nullptr;      // in the game layer
  platform::RefPtr<AIPlayer> _computer;  // outside the node tree
  bool _rotated = false;
  int _level = 0;
  Role _redRole = FightScene::HUMAN;
  Role _blackRole = FightScene::HUMAN;
  std::unique_ptr<XQFile> _record;
  bool _paused = false;
  platform::Button* _controls[CONTROL_COUNT] = {};
  GameLayer* _gameLayer = nullptr;
  uint64_t _request = 0;   // number of the latest computer request
  bool _stepping = false;  // a stepped move is travelling
  bool _restartAfterRepeat = false;
  bool _recordUnreadable = false;
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
};
