#pragma once

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Text.h"
#include "ui/PopupBox.h"

// A DialogBox with a picture above the message: picture, message, and the
// row second (negative, left) / first (positive, right). The first button
// answers true, the second false; the dialog then goes.
class DialogView : public PopupBox {
 public:
  using Callback = std::function<void(bool first)>;

  static DialogView* create(std::string picture, std::string message, std::string firstTitle, std::string secondTitle,
                            Callback callback);

  using PopupBox::init;
  // Lays out ready-made widgets; the buttons keep their makers' listeners.
  virtual bool init(platform::ImageView* picture, platform::Text* message, platform::Button* first,
                    platform::Button* second);
  virtual bool init(std::string picture, std::string message, std::string firstTitle, std::string secondTitle,
                    Callback callback);

 private:
  Callback _callback;
};
