/*
 * Shows the opponent's avatar, clock, countdown and blinking side icon, and runs them only during
 * that side's turn. init() builds and places the children, then leaves them idle. Between
 * onEnter() and onExit() the two turn events call setActive(), which starts or stops everything
 * together.
 */
#include "scenes/match/LANEnemyHeaderView.h"

#include "game/table/GameEvents.h"
#include "scenes/match/HeaderViewKit.h"

LANEnemyHeaderView* LANEnemyHeaderView::create(Piece::Side side) {
  return platform::createAndInit<LANEnemyHeaderView>(side);
}

bool LANEnemyHeaderView::init(Piece::Side side) {
  using Align = platform::RelativeLayoutParameter::Align;
  if (!RelativeBox::init()) return false;
  _side = side;
  _avatar = HeaderViewKit::makeAvatar(HeaderViewKit::DEFAULT_AVATAR, false);
  _clockText = ClockText::create();
  _countdownText = CountdownText::create();
  _sideIcon = HeaderViewKit::makeSideIcon(side);
  if (!_avatar || !_clockText || !_countdownText || !_sideIcon) return false;

  HeaderViewKit::place(_avatar, "head", Align::ParentLeftCenterVertical);
  HeaderViewKit::place(_clockText, "time", Align::LocationRightOfTopAlign, "head", platform::Margin(0, 30, 0, 0));
  HeaderViewKit::place(_countdownText, "countdown", Align::LocationBelowLeftAlign, "time");
  HeaderViewKit::place(_sideIcon, "", Align::LocationBelowLeftAlign, "countdown");
  addChild(_avatar);
  addChild(_clockText);
  addChild(_countdownText);
  addChild(_sideIcon);
  HeaderViewKit::sizeBox(this, _avatar, _clockText, _sideIcon);
  // Naming the class keeps the call from reaching an override in a subclass while init() is still
  // running.
  LANEnemyHeaderView::setActive(false);
  return true;
}

void LANEnemyHeaderView::setActive(bool active) {
  HeaderViewKit::setBlinking(_sideIcon, active);
  if (!active) {
    _clockText->stop();
    _countdownText->stop();
    return;
  }
  _clockText->start();
  // The countdown begins afresh each turn, whereas the clock is only started.
  _countdownText->reset();
  _countdownText->startRun();
}

void LANEnemyHeaderView::onEnter() {
  RelativeBox::onEnter();
  // Both events are heard by either side: the one for its own side activates the view, the other
  // stops it.
  HeaderViewKit::listen(this, GameEvents::WHITE_START, [this] { setActive(_side == Piece::WHITE); });
  HeaderViewKit::listen(this, GameEvents::BLACK_START, [this] { setActive(_side == Piece::BLACK); });
}

void LANEnemyHeaderView::onExit() {
  HeaderViewKit::forget({GameEvents::WHITE_START, GameEvents::BLACK_START});
  RelativeBox::onExit();
}
