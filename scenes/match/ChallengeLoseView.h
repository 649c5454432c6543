#pragma once

#include "scenes/match/GameOverView.h"

// The challenge lost: the gate number, a button back to the challenge map and one to try again.
class ChallengeLoseView : public GameOverView {
 public:
  static ChallengeLoseView* create(int gate);
  using GameOverView::init;
  virtual bool init(int gate);
};
