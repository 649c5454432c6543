/*
 * Handles a finished tap: a grouped button leaves the outcome to its group, while a lone one flips
 * its own selection and reports the new state.
 */
#include "platform/RadioButton.h"

#include "platform/RadioButtonGroup.h"

namespace platform {

RadioButton* RadioButton::create() { return createAndInit<RadioButton>(); }

RadioButton* RadioButton::create(const std::string& background, const std::string& cross) {
  return createAndInit<RadioButton>(background, cross);
}

void RadioButton::report(EventType type) {
  if (!_callback) return;
  EventCallback callback = _callback;
  callback(this, type);
}

void RadioButton::releaseUpEvent() {
  // Holds a reference so the button survives handlers that drop the last other one.
  RefPtr<Widget> keep(this);
  Widget::releaseUpEvent();
  if (_group) {
    _group->onButtonTapped(this);
    return;
  }
  setSelected(!isSelected());
  report(isSelected() ? EventType::Selected : EventType::Unselected);
}

Widget* RadioButton::createCloneInstance() const { return RadioButton::create(); }

}  // namespace platform
