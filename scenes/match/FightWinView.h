#pragma once

#include "scenes/match/GameOverView.h"

// The win against the computer: counts it and applies the level rule.
class FightWinView : public GameOverView {
 public:
  static FightWinView* create();
  using GameOverView::init;
  bool init() override;
};
