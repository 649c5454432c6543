#pragma once

#include <functional>

#include "platform/Button.h"
#include "platform/Text.h"
#include "ui/PopupBox.h"

// The chapter-complete popup: a medal on the lesson card, a message and OK,
// over a darker dimming than other popups. The practice missions reuse it
// with their own message. It never removes itself: its owner's callback
// pops or replaces the scene, which takes the popup along. OK runs the
// callback once; with no callback set it does nothing and the popup stays.
class OverView : public PopupBox {
 public:
  static constexpr uint8_t DIM_ALPHA = 229;

  static OverView* create();
  bool init() override;

  // The message line; its owner may replace the text before showing it.
  platform::Text* getText() const { return _text; }
  void setCallback(std::function<void()> callback) { _callback = std::move(callback); }
  platform::Button* getOkButton() const { return _ok; }
  // For a popup shown over another that dims the screen already: this one
  // leaves its dimming clear, so the screen is as dark as under one popup.
  void leaveDimmingToTheOneBelow();

 private:
  void onOk();

  platform::Text* _text = nullptr;
  std::function<void()> _callback;
  platform::Button* _ok = nullptr;
  bool _answered = false;
};
