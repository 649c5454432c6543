#pragma once

#include "platform/Touch.h"
#include "ui/PopupBox.h"

// The in-game settings: background music, sound effects, move tips,
// vibration and playing as black, each written through to SettingData the
// moment it changes. Switching "Play as Black" either way dispatches
// "EV_SWITCH" (the game against the computer restarts with the sides
// exchanged). There is no cancel: closing keeps every change.
class SettingMenu : public PopupBox {
 public:
  static SettingMenu* create();
  using PopupBox::init;
  bool init() override;

  // A touch outside the box closes the menu; every touch is swallowed.
  bool onTouchBegan(const platform::Touch& touch) override;
};
