#pragma once

#include "scenes/match/GameOverView.h"

// Red won the two-player game on one device; nothing is counted.
class LocalFightWinView : public GameOverView {
 public:
  static LocalFightWinView* create();
  using GameOverView::init;
  bool init() override;
};
