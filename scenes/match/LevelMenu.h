#pragma once

#include "platform/Touch.h"
#include "ui/PopupBox.h"

// Chooses the computer's level, one of eight. A tap on a level (the one
// already chosen too) dispatches "EV_LEVEL_CHANGE" with a pointer to it on
// a later frame and closes the menu; closing it otherwise chooses nothing.
class LevelMenu : public PopupBox {
 public:
  static constexpr int LEVELS = 8;

  // The level at that index preselected (0 to 7).
  static LevelMenu* create(int level);
  using PopupBox::init;
  virtual bool init(int level);

  // A touch outside the box closes the menu; every touch is swallowed.
  bool onTouchBegan(const platform::Touch& touch) override;

 private:
  void choose(int level);
};
