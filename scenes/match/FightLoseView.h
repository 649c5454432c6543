#pragma once

#include "scenes/match/GameOverView.h"

// The loss against the computer: counts it and applies the level rule.
class FightLoseView : public GameOverView {
 public:
  static FightLoseView* create();
  using GameOverView::init;
  bool init() override;
};
