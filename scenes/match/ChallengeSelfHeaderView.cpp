/*
 * Lays out an avatar, a move count and a side icon, and keeps the count and the icon's blinking in
 * step with the turn events while the node is on stage. Both turn events go through onTurn, which
 * advances _step and shows the number HeaderViewKit derives from it for this side. A regret event
 * only adjusts _step; the text follows at the next turn event.
 */
#include "scenes/match/ChallengeSelfHeaderView.h"

#include "game/table/GameEvents.h"
#include "scenes/match/HeaderViewKit.h"

ChallengeSelfHeaderView* ChallengeSelfHeaderView::create(Piece::Side side) {
  return platform::createAndInit<ChallengeSelfHeaderView>(side);
}

bool ChallengeSelfHeaderView::init(Piece::Side side) {
  using Align = platform::RelativeLayoutParameter::Align;
  if (!RelativeBox::init()) return false;
  _side = side;
  _avatar = HeaderViewKit::makeAvatar(HeaderViewKit::DEFAULT_AVATAR, true);
  _stepText = HeaderViewKit::makeText(HeaderViewKit::stepText(0), HeaderViewKit::SMALL_FONT_SIZE);
  _sideIcon = HeaderViewKit::makeSideIcon(side);
  if (!_avatar || !_stepText || !_sideIcon) return false;

  // The names tie the layout together: the step text is placed against "head" and the icon against
  // "step".
  HeaderViewKit::place(_avatar, "head", Align::ParentRightCenterVertical);
  HeaderViewKit::place(_stepText, "step", Align::LocationLeftOfBottomAlign, "head");
  HeaderViewKit::place(_sideIcon, "", Align::LocationAboveCenter, "step");
  addChild(_avatar);
  addChild(_stepText);
  addChild(_sideIcon);
  HeaderViewKit::sizeBox(this, _avatar, _stepText, _sideIcon);
  return true;
}

void ChallengeSelfHeaderView::setActive(bool active) { HeaderViewKit::setBlinking(_sideIcon, active); }

void ChallengeSelfHeaderView::initStep(int moves) { _step = HeaderViewKit::stepCounterFor(moves); }

void ChallengeSelfHeaderView::setStep(int count) {
  _stepText->setString(HeaderViewKit::stepText(count));
  // The new text can differ in width, and the icon is centred above it, so the box is laid out
  // again.
  forceDoLayout();
}

void ChallengeSelfHeaderView::onEnter() {
  RelativeBox::onEnter();
  HeaderViewKit::listen(this, GameEvents::WHITE_START, [this] { onTurn(Piece::WHITE); });
  HeaderViewKit::listen(this, GameEvents::BLACK_START, [this] { onTurn(Piece::BLACK); });
  HeaderViewKit::listen(this, GameEvents::REGRET, [this] { _step = HeaderViewKit::stepCounterAfterRegret(_step); });
}

void ChallengeSelfHeaderView::onExit() {
  // The same three names as in onEnter; the callbacks capture this, so they must not outlast the
  // time on stage.
  HeaderViewKit::forget({GameEvents::WHITE_START, GameEvents::BLACK_START, GameEvents::REGRET});
  RelativeBox::onExit();
}

void ChallengeSelfHeaderView::onTurn(Piece::Side toMove) {
  setActive(toMove == _side);
  ++_step;
  setStep(HeaderViewKit::movesShown(_step, _side));
}
