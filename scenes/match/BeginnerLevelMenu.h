#pragma once

#include "platform/Touch.h"
#include "ui/PopupBox.h"

// Chooses the opponent of the beginner course's handicap lesson, one of
// seven levels with a description each. Answers like LevelMenu.
class BeginnerLevelMenu : public PopupBox {
 public:
  static constexpr int LEVELS = 7;

  // The level at that index preselected (0 to 6).
  static BeginnerLevelMenu* create(int level);
  using PopupBox::init;
  virtual bool init(int level);

  // A touch outside the box closes the menu; every touch is swallowed.
  bool onTouchBegan(const platform::Touch& touch) override;

 private:
  void choose(int level);
};
