#pragma once

#include "game/table/Piece.h"
#include "platform/ImageView.h"
#include "platform/RelativeBox.h"
#include "platform/Text.h"

// The opponent's header in the beginner course's handicap lesson: a fixed
// avatar, the beginner level's name and the side icon. On a level change it
// shows the beginner level that the lesson has just stored.
class BeginnerEnemyHeaderView : public platform::RelativeBox {
 public:
  static BeginnerEnemyHeaderView* create(Piece::Side side);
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
