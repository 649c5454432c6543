#pragma once

#include <functional>
#include <string>

#include "ui/PopupBox.h"

// A message with one button. Pressing the button runs the callback (when
// there is one) and removes the popup; nothing else closes it.
class PopupMessage : public PopupBox {
 public:
  using Callback = std::function<void()>;

  static PopupMessage* create(std::string message, std::string buttonTitle, Callback callback = nullptr);
  using PopupBox::init;
  virtual bool init(std::string message, std::string buttonTitle, Callback callback);

 private:
  Callback _callback;
};
