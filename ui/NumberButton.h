#pragma once

#include <string>

#include "platform/Button.h"

// A button with a round count badge at its top: how many uses are left.
// Below 1 the button is disabled and the badge hidden. With auto-decrease
// every completed press counts down first, so the press's listeners already
// see the lowered count (and, at 0, the disabled button).
class NumberButton : public platform::Button {
 public:
  static NumberButton* create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              int number, bool autoDecrease);
  using Button::init;
  virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, int number,
                    bool autoDecrease);
  // Any value, negative ones included; below 1 disables the button.
  virtual void setNumber(int number);
  virtual void incNumber();
  // Counts down, but never below 0.
  virtual void decNumber();

  int getNumber() const { return currentNumber; }
  platform::Button* getBadge() const { return badgeButton; }

 protected:
  void releaseUpEvent() override;

  int currentNumber = 0;
  bool autoDecrease = false;
  platform::Button* badgeButton = nullptr;  // child
};
