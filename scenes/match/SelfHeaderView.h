#pragma once

#include "game/table/Piece.h"
#include "platform/ImageView.h"
#include "platform/RelativeBox.h"
#include "platform/Text.h"
#include "scenes/match/ClockText.h"
#include "scenes/match/CountdownText.h"

// The player's header against the computer: a mirrored avatar at the right,
// the move countdown, the game clock and the move count, and the side icon.
// The clock runs from the moment the view is on screen for as long as it
// lives; the countdown runs while the player's side is to move. A game that
// is resumed hands its clock and count in with setTime and initStep.
class SelfHeaderView : public platform::RelativeBox {
 public:
  static SelfHeaderView* create(Piece::Side side);
  using RelativeBox::init;
  virtual bool init(Piece::Side side);

  void setActive(bool active);
  // The clock counts on from `seconds` at its next tick.
  void setTime(int seconds) { _clockText->setSeconds(seconds); }
  int getTime() const { return _clockText->getSeconds(); }
  // The first turn event after this brings the counter to `moves` (a
  // negative count starts from nothing).
  void initStep(int moves);
  int getStep() const { return _step; }
  void setStep(int count);

  void onEnter() override;
  void onExit() override;

  platform::ImageView* getAvatar() const { return _avatar; }
  ClockText* getClockText() const { return _clockText; }
  platform::Text* getStepText() const { return _stepText; }
  CountdownText* getCountdownText() const { return _countdownText; }
  platform::ImageView* getSideIcon() const { return _sideIcon; }

 private:
  void onTurn(Piece::Side toMove);
  void onRegret();

  platform::ImageView* _avatar = nullptr;
  ClockText* _clockText = nullptr;
  platform::Text* _stepText = nullptr;
  platform::ImageView* _sideIcon = nullptr;
  int _step = -1;
  CountdownText* _countdownText = nullptr;
  Piece::Side _side = Piece::WHITE;
};
