#pragma once

#include "scenes/match/GameOverView.h"

// A draw in the two-player game on one device; nothing is counted.
class LocalFightDrawView : public GameOverView {
 public:
  static LocalFightDrawView* create();
  using GameOverView::init;
  bool init() override;
};
