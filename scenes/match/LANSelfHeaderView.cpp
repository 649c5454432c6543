/*
 * Builds the base header first, then flips the avatar and places the same four views again, so no
 * view is created here.
 */
#include "scenes/match/LANSelfHeaderView.h"

#include "scenes/match/HeaderViewKit.h"

LANSelfHeaderView* LANSelfHeaderView::create(Piece::Side side) {
  return platform::createAndInit<LANSelfHeaderView>(side);
}

bool LANSelfHeaderView::init(Piece::Side side) {
  using Align = platform::RelativeLayoutParameter::Align;
  if (!LANEnemyHeaderView::init(side)) return false;
  _avatar->setFlippedX(true);
  // The places form a chain of names: the clock hangs on "head", the countdown on "time", the icon
  // on "countdown".
  HeaderViewKit::place(_avatar, "head", Align::ParentRightCenterVertical);
  HeaderViewKit::place(_clockText, "time", Align::LocationLeftOfBottomAlign, "head");
  HeaderViewKit::place(_countdownText, "countdown", Align::LocationAboveRightAlign, "time");
  HeaderViewKit::place(_sideIcon, "", Align::LocationAboveRightAlign, "countdown");
  return true;
}
