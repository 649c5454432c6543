#pragma once

#include "game/table/Piece.h"
#include "platform/ImageView.h"
#include "platform/RelativeBox.h"
#include "scenes/match/ClockText.h"
#include "scenes/match/CountdownText.h"

// A header that shows one side's thinking: its total thinking time (the
// clock runs only while that side is to move) and the seconds left for the
// current move. The opponent's header in the LAN games; LANSelfHeaderView
// mirrors it.
class LANEnemyHeaderView : public platform::RelativeBox {
 public:
  static LANEnemyHeaderView* create(Piece::Side side);
  using RelativeBox::init;
  virtual bool init(Piece::Side side);
  // Active: icon blinking, clock counting on, countdown from "60''".
  // Inactive: all stopped, the texts keep what they show.
  virtual void setActive(bool active);

  void onEnter() override;
  void onExit() override;

  platform::ImageView* getAvatar() const { return _avatar; }
  ClockText* getClockText() const { return _clockText; }
  CountdownText* getCountdownText() const { return _countdownText; }
  platform::ImageView* getSideIcon() const { return _sideIcon; }
  Piece::Side getSide() const { return _side; }

 protected:
  platform::ImageView* _avatar = nullptr;
  ClockText* _clockText = nullptr;
  CountdownText* _countdownText = nullptr;
  platform::ImageView* _sideIcon = nullptr;
  Piece::Side _side = Piece::WHITE;
};
