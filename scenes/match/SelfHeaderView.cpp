/*
 * Lays out the player's header and keeps its step count, blinking icon and countdown in line with
 * the turn events. init creates the widgets and places them relative to one another; onEnter
 * subscribes to the turn and take-back events and onExit drops them. A turn event of either side
 * advances the counter, and a take-back corrects it.
 */
#include "scenes/match/SelfHeaderView.h"

#include "game/table/GameEvents.h"
#include "scenes/match/HeaderViewKit.h"

SelfHeaderView* SelfHeaderView::create(Piece::Side side) { return platform::createAndInit<SelfHeaderView>(side); }

bool SelfHeaderView::init(Piece::Side side) {
  using Align = platform::RelativeLayoutParameter::Align;
  if (!RelativeBox::init()) return false;
  _side = side;
  _avatar = HeaderViewKit::makeAvatar(HeaderViewKit::DEFAULT_AVATAR, true);
  _clockText = ClockText::create();
  _stepText = HeaderViewKit::makeText(HeaderViewKit::stepText(0), HeaderViewKit::SMALL_FONT_SIZE);
  _countdownText = CountdownText::create();
  _sideIcon = HeaderViewKit::makeSideIcon(side);
  if (!_avatar || !_clockText || !_stepText || !_countdownText || !_sideIcon) return false;

  // The names form a chain: "step" hangs on "head", "time" on "step", "countdown" on "time", and
  // the icon on "countdown". Renaming one means changing the line that refers to it.
  HeaderViewKit::place(_avatar, "head", Align::ParentRightCenterVertical);
  HeaderViewKit::place(_stepText, "step", Align::LocationLeftOfBottomAlign, "head");
  HeaderViewKit::place(_clockText, "time", Align::LocationAboveRightAlign, "step");
  HeaderViewKit::place(_countdownText, "countdown", Align::LocationAboveRightAlign, "time");
  HeaderViewKit::place(_sideIcon, "", Align::LocationAboveCenter, "countdown");
  addChild(_avatar);
  addChild(_clockText);
  addChild(_stepText);
  addChild(_sideIcon);
  addChild(_countdownText);
  HeaderViewKit::sizeBox(this, _avatar, _stepText, _sideIcon);

  // Both wait for the stage: the clock shows the time since the view appeared.
  _clockText->start();
  _countdownText->startRun();
  return true;
}

// Only the counter changes here; the text on screen follows with the next turn event.
void SelfHeaderView::initStep(int moves) { _step = HeaderViewKit::stepCounterFor(moves); }

void SelfHeaderView::setActive(bool active) { HeaderViewKit::setBlinking(_sideIcon, active); }

void SelfHeaderView::setStep(int count) {
  _stepText->setString(HeaderViewKit::stepText(count));
  // The clock is aligned to the step text, whose width changes with its digits, so the box is laid
  // out again.
  forceDoLayout();
}

void SelfHeaderView::onEnter() {
  RelativeBox::onEnter();
  HeaderViewKit::listen(this, GameEvents::WHITE_START, [this] { onTurn(Piece::WHITE); });
  HeaderViewKit::listen(this, GameEvents::BLACK_START, [this] { onTurn(Piece::BLACK); });
  HeaderViewKit::listen(this, GameEvents::REGRET, [this] { onRegret(); });
}

void SelfHeaderView::onExit() {
  // The same three names as in onEnter; an event added there has to be added here too.
  HeaderViewKit::forget({GameEvents::WHITE_START, GameEvents::BLACK_START, GameEvents::REGRET});
  RelativeBox::onExit();
}

void SelfHeaderView::onTurn(Piece::Side toMove) {
  const bool own = toMove == _side;
  setActive(own);
  // Counts the turns of both sides: from its initial -1 the first turn event brings it to 0.
  // movesShown derives the number to display for this side.
  ++_step;
  setStep(HeaderViewKit::movesShown(_step, _side));
  _countdownText->reset();
  if (own) _countdownText->startRun();
}

// Lowered when the take-back is asked for: the computer grants every one.
void SelfHeaderView::onRegret() { _step = HeaderViewKit::stepCounterAfterRegret(_step); }
