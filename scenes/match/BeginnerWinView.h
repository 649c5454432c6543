#pragma once

#include "scenes/match/GameOverView.h"

// The win of a beginner-course handicap lesson: counts it and applies the beginner level rule.
class BeginnerWinView : public GameOverView {
 public:
  static BeginnerWinView* create();
  using GameOverView::init;
  bool init() override;
};
