#pragma once

class DialogBox;
class PopupMessage;
class UIScene;

// What a table does when its computer gives no move even after a retry (an
// engine that hangs, dies or answers nothing). The game is neither won nor
// lost: nothing is counted, stored as a result or changes a level, and the
// player is told why the computer stopped.
class ComputerFailure {
 public:
  static constexpr const char* MESSAGE_KEY = "The computer could not answer.";

  // The game tables (against the computer, the challenge, the handicap
  // lesson): the message with a new game ("EV_RESET" on the next frame) or
  // staying at the board.
  static DialogBox* offerRestart(UIScene* scene);
  // Boards where a new game means nothing (analysis, missions): the message
  // alone.
  static PopupMessage* tell(UIScene* scene);
};
