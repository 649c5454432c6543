#pragma once

#include "scenes/match/GameOverView.h"

// A draw of a beginner-course handicap lesson: counted once the popup is built.
class BeginnerDrawView : public GameOverView {
 public:
  static BeginnerDrawView* create();
  using GameOverView::init;
  bool init() override;
};
