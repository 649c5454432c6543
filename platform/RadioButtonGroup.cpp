/*
 * Keeps a list of buttons, a raw pointer to the selected one and each button's pointer back to its
 * group in step. Taps and the public setters end in select(), which moves the selection and, if
 * asked, reports it. Adding or removing a button calls it silently when a selection is required
 * and none is left.
 */
#include "platform/RadioButtonGroup.h"

#include <algorithm>

namespace platform {

RadioButtonGroup* RadioButtonGroup::create() { return createAndInit<RadioButtonGroup>(); }

// Buttons can outlive the group through other references, so their back pointers must be cleared.
RadioButtonGroup::~RadioButtonGroup() {
  for (auto& button : _buttons) button->_group = nullptr;
}

void RadioButtonGroup::addRadioButton(RadioButton* button) {
  if (button == nullptr || button->_group == this) return;
  // A button belongs to one group at a time; its old group may select another button here.
  if (button->_group) button->_group->removeRadioButton(button);
  button->_group = this;
  _buttons.emplace_back(button);
  // An already selected button is adopted only if the group has no selection yet.
  if (button->isSelected() && _selected == nullptr) _selected = button;
  else button->setSelected(false);
  if (!_allowedNoSelection && _selected == nullptr) select(button, false);
}

void RadioButtonGroup::removeRadioButton(RadioButton* button) {
  auto it = std::find_if(_buttons.begin(), _buttons.end(), [button](const auto& b) { return b.get() == button; });
  if (it == _buttons.end()) return;
  // Keeps the erase from deleting the button before the selection is settled.
  RefPtr<RadioButton> keep = *it;
  button->_group = nullptr;
  _buttons.erase(it);
  if (_selected != button) return;
  _selected = nullptr;
  if (!_allowedNoSelection && !_buttons.empty()) select(_buttons.front().get(), false);
}

void RadioButtonGroup::removeAllRadioButtons() {
  for (auto& button : _buttons) button->_group = nullptr;
  _buttons.clear();
  _selected = nullptr;
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _buttons.size()) return nullptr;
  return _buttons[static_cast<size_t>(index)].get();
}

int RadioButtonGroup::getSelectedButtonIndex() const {
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (_buttons[i].get() == _selected) return static_cast<int>(i);
  return -1;
}

void RadioButtonGroup::setSelectedButton(int index) { setSelectedButton(getRadioButtonByIndex(index)); }
void RadioButtonGroup::setSelectedButtonWithoutEvent(int index) {
  setSelectedButtonWithoutEvent(getRadioButtonByIndex(index));
}

void RadioButtonGroup::setSelectedButton(RadioButton* button) {
  if (button == nullptr || button->_group != this) return;
  select(button, true);
}

void RadioButtonGroup::setSelectedButtonWithoutEvent(RadioButton* button) {
  if (button == nullptr || button->_group != this) return;
  select(button, false);
}

// Both buttons and _selected are updated before any report, so callbacks see the finished change.
// The extra reference keeps the group alive if a callback drops it.
void RadioButtonGroup::select(RadioButton* button, bool report) {
  RefPtr<Widget> keep(this);
  RadioButton* previous = _selected;
  if (previous == button) return;
  if (previous) previous->setSelected(false);
  _selected = button;
  if (button) button->setSelected(true);
  if (!report) return;
  if (previous) previous->report(RadioButton::EventType::Unselected);
  if (button) button->report(RadioButton::EventType::Selected);
  if (_callback) {
    // Calling a copy lets the listener replace itself while it runs.
    EventCallback callback = _callback;
    callback(button, getSelectedButtonIndex(), EventType::SelectChanged);
  }
}

void RadioButtonGroup::onButtonTapped(RadioButton* button) {
  if (button != _selected) {
    select(button, true);
    return;
  }
  if (!_allowedNoSelection) return;
  // The listener then receives a null button and index -1.
  select(nullptr, true);
}

}  // namespace platform
