#pragma once

#include "scenes/match/GameOverView.h"

// The loss of a beginner-course handicap lesson: counts it and applies the beginner level rule.
class BeginnerLoseView : public GameOverView {
 public:
  static BeginnerLoseView* create();
  using GameOverView::init;
  bool init() override;
};
