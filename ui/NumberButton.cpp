/*
 * Keeps a count, its badge and the button's enabled state in step. Every change of the count goes
 * through setNumber, which updates all three.
 */
#include "ui/NumberButton.h"

#include <string>

using platform::Point;
using platform::Size;

NumberButton* NumberButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                   int number, bool autoDecrease) {
  return platform::createAndInit<NumberButton>(normal, pressed, disabled, number, autoDecrease);
}

bool NumberButton::init(const std::string& normal, const std::string& pressed, const std::string& disabled, int number,
                        bool autoDecrease) {
  if (!Button::init(normal, pressed, disabled)) return false;
  this->autoDecrease = autoDecrease;
  badgeButton = Button::create("common/A8round@3x.png");
  if (badgeButton == nullptr) return false;
  badgeButton->setTitleFontSize(28);
  badgeButton->setTitleColor(platform::Color(174, 31, 31, 255));
  // The badge is a button itself and would otherwise take presses meant for the button below it.
  badgeButton->setTouchEnabled(false);
  badgeButton->setAnchorPoint(Point(0.5f, 0));
  const Size size = getContentSize();
  // The badge's bottom edge lies 20 below the button's top edge: at a height of 200 it sits at y
  // 180.
  badgeButton->setPosition(size.width / 2, size.height - 20);
  addChild(badgeButton);
  // Has to follow the creation of the badge, which setNumber uses without a test.
  setNumber(number);
  return true;
}

void NumberButton::setNumber(int number) {
  currentNumber = number;
  badgeButton->setTitleText(std::to_string(number));
  const bool available = number >= 1;
  setEnabled(available);
  badgeButton->setVisible(available);
}

void NumberButton::incNumber() { setNumber(currentNumber + 1); }

void NumberButton::decNumber() { setNumber(currentNumber > 0 ? currentNumber - 1 : 0); }

void NumberButton::releaseUpEvent() {
  // A click listener may remove the button, so it is held until the base handler has returned.
  platform::RefPtr<NumberButton> keep(this);
  if (autoDecrease) decNumber();
  Button::releaseUpEvent();
}
