#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/PopupBox.h"

// The in-game menu: a column of item buttons over the row "back to home" /
// "continue game".
//
// An item closes the menu: it vanishes at once, and 0.1 s later the callback
// gets the item's index and the menu is removed. "continue game" removes it
// at once without an answer, and so does (at the next update) a touch
// outside the box. "back to home" announces "EV_HOMEPAGE" and leaves the
// menu where it is; the scenes that hear it leave for the main menu.
class MenuBox : public PopupBox {
 public:
  using Callback = std::function<void(int index)>;

  static MenuBox* create(std::vector<std::string> items, Callback callback);
  using PopupBox::init;
  virtual bool init(std::vector<std::string> items, Callback callback);
  bool onTouchBegan(const platform::Touch& touch) override;

  // A disabled item shows its picture at opacity 102 and ignores presses; an
  // index outside the items is ignored.
  void setEnabled(int index, bool enabled);
  const std::vector<platform::Widget*>& getItemButtons() const { return itemButtons; }

 protected:
  std::vector<platform::Widget*> itemButtons;  // children of the box

 private:
  void chooseItem(int index);
  Callback _callback;
};
