#pragma once

#include <functional>
#include <string>

#include "game/table/Board.h"
#include "game/table/Player.h"
#include "platform/RefPtr.h"
#include "platform/TouchListener.h"

// The person at this device: moves by touching the board and answers the
// opponent's requests in dialogs.
//
// Touch rules: a first touch selects a piece of the side to move (with
// target marks when tips are on); a second touch on another piece of that
// side moves the selection; any other second touch on the grid sends the
// move of the selected piece there. A second touch off the grid drops the
// selection. Touch input is on only between start and stop.
//
// While on stage it follows "EV_REGRET", "EV_RESIGN" and "EV_DRAW" from the
// game menus: an empty payload, or one naming its side ("WHITE" for side 0,
// "BLACK" otherwise), makes it ask.
class UIPlayer : public Player {
 public:
  // A question or notice for the person. The texts are localization keys.
  struct Prompt {
    enum Kind { DIALOG, MESSAGE };
    Kind kind = MESSAGE;
    std::string message;
    std::string firstButton;
    std::string secondButton;          // DIALOG only
    std::function<void(bool)> answer;  // may be empty for a notice
    float rotation = 0;                // the player's own turn, to face the person
  };
  using Presenter = std::function<void(const Prompt&)>;

  static constexpr int SIDE_UNSET = 2;

  static UIPlayer* create() { return platform::createAndInit<UIPlayer>(); }
  using Player::init;
  bool init() override;

  void start(const std::string& fenWithMoves) override;
  void stop() override;
  void forceStop(bool stopped);
  void onRequest(const std::string& type, const std::string& payload, Answer answer) override;
  void onReply(const std::string& type, const std::string& payload) override;

  // How prompts reach the screen; by default the interface kit's dialogs
  // in the running scene, with the texts localized.
  void setPresenter(Presenter presenter) { _presenter = std::move(presenter); }
  bool isTouchEnabled() const { return _touchListener && _touchListener->isEnabled(); }
  Piece* getSelected() const { return _selected.get(); }

  Board* board = nullptr;  // set by the scene; not owned
  bool autoAccept = false;
  int side = SIDE_UNSET;

 private:
  bool onTouchBegan(const platform::Touch& touch);
  void onTouchEnded(const platform::Touch& touch);
  void addMenuListeners();
  bool addressedToMe(const std::string* payload) const;
  void present(Prompt prompt);
  static void showDialog(const Prompt& prompt);
  void askResign();

  platform::RefPtr<Piece> _selected;
  platform::RefPtr<platform::TouchListener> _touchListener;
  bool _forceStopped = false;
  Presenter _presenter;
};
