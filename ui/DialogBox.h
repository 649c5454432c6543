#pragma once

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Text.h"
#include "ui/PopupBox.h"

// A question with two answers ("Are you sure to resign?"): the message over
// the row second (negative, left) / first (positive, right). The first
// button answers true, the second false; the dialog then goes. A touch
// outside the box does nothing.
class DialogBox : public PopupBox {
 public:
  using Callback = std::function<void(bool first)>;

  static DialogBox* create(std::string message, std::string firstTitle, std::string secondTitle, Callback callback);
  // Lays out ready-made widgets by the same rules; the buttons keep the
  // listeners their maker gave them and the dialog adds none.
  static DialogBox* create(platform::Text* message, platform::Button* first, platform::Button* second);

  using PopupBox::init;
  virtual bool init(platform::Text* message, platform::Button* first, platform::Button* second);
  virtual bool init(std::string message, std::string firstTitle, std::string secondTitle, Callback callback);

 private:
  Callback _callback;
};
