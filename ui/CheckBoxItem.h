#pragma once

#include <functional>
#include <string>

#include "platform/Widget.h"

// One row of a settings list: the title at the left, a round check box at
// the right. Each change the player makes is reported once: true when the
// box becomes selected, false when it is cleared; the starting state is not
// reported.
class CheckBoxItem : public platform::Widget {
 public:
  using Callback = std::function<void(bool selected)>;

  static CheckBoxItem* create(std::string title, Callback callback, bool selected);
  using Widget::init;
  virtual bool init(std::string title, Callback callback, bool selected);

 private:
  Callback _callback;
};
