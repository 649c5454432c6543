#pragma once

#include "game/model/PieceType.h"
#include "platform/Layout.h"

// The nine file labels beside a board, one per file from red's left:
// black's "1" to "9" in font size 40 above the board, red's "IX" to "I" in
// font size 36 below it (each side counts its files from its own right).
// Each text stands on its bottom centre at x = 60 + 120 i; the row is 1080
// wide and as high as one text.
class NumberLabel : public platform::Layout {
 public:
  static constexpr int FILES = 9;

  static NumberLabel* create(PieceType::Side side);
  using Layout::init;
  virtual bool init(PieceType::Side side);

  PieceType::Side getSide() const { return _side; }

 private:
  PieceType::Side _side = PieceType::WHITE;
};
