#pragma once

#include "scenes/match/GameOverView.h"

// The challenge won: the gate number and a close button back to the challenge map.
class ChallengeWinView : public GameOverView {
 public:
  static ChallengeWinView* create(int gate);
  using GameOverView::init;
  virtual bool init(int gate);
};
