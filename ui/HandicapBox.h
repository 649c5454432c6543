#pragma once

#include <functional>
#include <vector>

#include "game/model/PieceType.h"
#include "ui/PopupBox.h"

// Lets a player pick which of one side's chariots, horses and cannons are
// given up: a title, six check boxes (chariot, chariot, horse, horse in the
// top row, the two cannons under the second chariot and the first horse)
// and "Start", which answers six flags in that order, true for each piece
// marked.
class HandicapBox : public PopupBox {
 public:
  using Callback = std::function<void(std::vector<bool> marked)>;

  static HandicapBox* create(PieceType::Side side, Callback callback);
  using PopupBox::init;
  virtual bool init(PieceType::Side side, Callback callback);

  const std::vector<platform::Widget*>& getCheckBoxes() const { return checkBoxes; }

 protected:
  std::vector<platform::Widget*> checkBoxes;  // children of the grid

 private:
  platform::Widget* makeGrid(PieceType::Side side);
  Callback _callback;
};
