#pragma once

#include "game/table/Piece.h"
#include "platform/ImageView.h"
#include "platform/RelativeBox.h"
#include "platform/Text.h"

// The computer's header in the game against the computer: an avatar chosen
// by the player's level, the level's name and the side icon, which blinks
// while the computer's side is to move. It follows the turn events and, on
// a level change, reads the level the scene has just stored.
class EnemyHeaderView : public platform::RelativeBox {
 public:
  static EnemyHeaderView* create(Piece::Side side);
  using RelativeBox::init;
  virtual bool init(Piece::Side side);

  void setActive(bool active);

  void onEnter() override;
  void onExit() override;

  platform::ImageView* getAvatar() const { return _avatar; }
  platform::Text* getLevelText() const { return _levelText; }
  platform::ImageView* getSideIcon() const { return _sideIcon; }

 private:
  void refreshLevel();

  platform::ImageView* _avatar = nullptr;
  platform::Text* _levelText = nullptr;
  platform::ImageView* _sideIcon = nullptr;
  Piece::Side _side = Piece::WHITE;
};
