/*
 * Adds a toggle and a listener to the check button: the base class handles the release first, then
 * the selection flips and the listener hears the new state.
 */
#include "platform/CheckBox.h"

namespace platform {

CheckBox* CheckBox::create() { return createAndInit<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross) {
  return createAndInit<CheckBox>(background, cross);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled) {
  return createAndInit<CheckBox>(background, backgroundSelected, cross, backgroundDisabled, crossDisabled);
}

void CheckBox::releaseUpEvent() {
  // Holds the box alive to the end, as a callback may drop the last other reference to it.
  RefPtr<Widget> keep(this);
  Widget::releaseUpEvent();
  setSelected(!isSelected());
  if (_callback) {
    // Called through a copy, so the listener may replace itself with addEventListener() while it
    // runs.
    EventCallback callback = _callback;
    callback(this, isSelected() ? EventType::Selected : EventType::Unselected);
  }
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget* model) {
  CheckButton::copySpecialProperties(model);
  // A clone reports to the same listener, which can tell the boxes apart by sender.
  if (const auto* box = dynamic_cast<const CheckBox*>(model)) _callback = box->_callback;
}

}  // namespace platform
