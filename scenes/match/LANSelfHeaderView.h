#pragma once

#include "scenes/match/LANEnemyHeaderView.h"

// LANEnemyHeaderView mirrored: the avatar at the right edge, the clock left
// of it and the countdown and icon above. The player's header in the LAN
// game and both sides' headers in the two-player game on one device.
class LANSelfHeaderView : public LANEnemyHeaderView {
 public:
  static LANSelfHeaderView* create(Piece::Side side);
  using LANEnemyHeaderView::init;
  bool init(Piece::Side side) override;
};
