#pragma once

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Text.h"
#include "ui/PopupBox.h"

// The lesson map's offer of a "red heart" for a rewarded advertisement (or
// the notice that every heart is collected): a heart, the message, OK
// hanging below the frame and a close button in its corner. OK runs the
// confirm callback (when set) and closes; the close button only closes.
class AdConfirmView : public PopupBox {
 public:
  static constexpr const char* FRAME = "common/D9popupbox9_66x66_294x194@3x.png";

  static AdConfirmView* create(const std::string& message);
  using PopupBox::init;
  virtual bool init(const std::string& message);

  void setConfirmCallback(std::function<void()> callback) { _confirm = std::move(callback); }
  platform::Text* getMessage() const { return _message; }
  platform::Button* getOkButton() const { return _ok; }
  platform::Button* getCloseButton() const { return _close; }

 private:
  std::function<void()> _confirm;
  platform::Text* _message = nullptr;
  platform::Button* _ok = nullptr;
  platform::Button* _close = nullptr;
};
