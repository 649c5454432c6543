#pragma once

#include <functional>
#include <vector>

#include "platform/RadioButton.h"
#include "platform/RefPtr.h"
#include "platform/Widget.h"

namespace platform {

// Keeps at most one of its radio buttons selected. The buttons live
// wherever they were added in the tree; the group holds a reference on each.
//
// A group that allows no empty selection (the default) selects its first
// button when it is added, silently. setSelectedButton reports the change to
// the group's listener; setSelectedButtonWithoutEvent does not.
class RadioButtonGroup : public Widget {
 public:
  enum class EventType { SelectChanged };
  using EventCallback = std::function<void(RadioButton* selected, int index, EventType type)>;

  static RadioButtonGroup* create();
  ~RadioButtonGroup() override;

  void addRadioButton(RadioButton* button);
  void removeRadioButton(RadioButton* button);
  void removeAllRadioButtons();
  size_t getNumberOfRadioButtons() const { return _buttons.size(); }
  RadioButton* getRadioButtonByIndex(int index) const;
  int getSelectedButtonIndex() const;

  void setSelectedButton(int index);
  void setSelectedButton(RadioButton* button);
  void setSelectedButtonWithoutEvent(int index);
  void setSelectedButtonWithoutEvent(RadioButton* button);

  void setAllowedNoSelection(bool allowed) { _allowedNoSelection = allowed; }
  bool isAllowedNoSelection() const { return _allowedNoSelection; }
  void addEventListener(EventCallback callback) { _callback = std::move(callback); }

 private:
  friend class RadioButton;
  // A tap on one of the buttons.
  void onButtonTapped(RadioButton* button);
  void select(RadioButton* button, bool report);

  std::vector<RefPtr<RadioButton>> _buttons;
  RadioButton* _selected = nullptr;
  bool _allowedNoSelection = false;
  EventCallback _callback;
};

}  // namespace platform
