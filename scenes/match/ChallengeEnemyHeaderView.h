#pragma once

#include "game/table/Piece.h"
#include "platform/ImageView.h"
#include "platform/RelativeBox.h"
#include "platform/Text.h"

// The computer's header in the endgame challenge: a fixed avatar, the gate
// number (empty until setLevel) and the side icon.
class ChallengeEnemyHeaderView : public platform::RelativeBox {
 public:
  static ChallengeEnemyHeaderView* create(Piece::Side side);
  using RelativeBox::init;
  virtual bool init(Piece::Side side);

  void setActive(bool active);
  // Shows the localized "GateNumber" with the gate in place of its "%d" (the
  // text unchanged when it has none).
  void setLevel(int gate);

  void onEnter() override;
  void onExit() override;

  platform::ImageView* getAvatar() const { return _avatar; }
  platform::Text* getLevelText() const { return _levelText; }
  platform::ImageView* getSideIcon() const { return _sideIcon; }

 private:
  platform::ImageView* _avatar = nullptr;
  platform::Text* _levelText = nullptr;
  platform::ImageView* _sideIcon = nullptr;
  Piece::Side _side = Piece::WHITE;
};
