#pragma once

#include "game/UIPlayer.h"

// Shows a UIPlayer's questions and notices as the interface kit's dialogs
// (DialogBox for a question, PopupMessage for a notice) over the running
// scene, turned by the player's own rotation so the two-player table can
// face them towards black.
class PlayerPrompts {
 public:
  static UIPlayer::Presenter presenter();
  static void present(const UIPlayer::Prompt& prompt);
};
