#pragma once

#include "scenes/match/GameOverView.h"

// Black won the two-player game on one device; nothing is counted.
class LocalFightLoseView : public GameOverView {
 public:
  static LocalFightLoseView* create();
  using GameOverView::init;
  bool init() override;
};
