#pragma once

#include "scenes/match/GameOverView.h"

// A draw against the computer (also of the LAN game and the challenge): counted once the popup is built.
class FightDrawView : public GameOverView {
 public:
  static FightDrawView* create();
  using GameOverView::init;
  bool init() override;
};
