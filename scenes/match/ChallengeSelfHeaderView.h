#pragma once

#include "game/table/Piece.h"
#include "platform/ImageView.h"
#include "platform/RelativeBox.h"
#include "platform/Text.h"

// The player's header in the endgame challenge: a mirrored avatar, the move
// count and the side icon; no clock and no countdown.
class ChallengeSelfHeaderView : public platform::RelativeBox {
 public:
  static ChallengeSelfHeaderView* create(Piece::Side side);
  using RelativeBox::init;
  virtual bool init(Piece::Side side);

  void setActive(bool active);
  // The first turn event after this brings the counter to `moves`.
  void initStep(int moves);
  int getStep() const { return _step; }
  void setStep(int count);

  void onEnter() override;
  void onExit() override;

  platform::ImageView* getAvatar() const { return _avatar; }
  platform::Text* getStepText() const { return _stepText; }
  platform::ImageView* getSideIcon() const { return _sideIcon; }

 private:
  void onTurn(Piece::Side toMove);

  platform::ImageView* _avatar = nullptr;
  platform::Text* _stepText = nullptr;
  platform::ImageView* _sideIcon = nullptr;
  int _step = -1;
  Piece::Side _side = Piece::WHITE;
};
