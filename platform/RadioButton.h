#pragma once

#include <functional>
#include <string>

#include "platform/CheckButton.h"

namespace platform {

class RadioButtonGroup;

// A radio button. Alone, a tap toggles it like a check box. In a group, a
// tap selects it (its group unselects the others and reports the change);
// a tap on the selected button changes nothing unless the group allows
// having no selection.
class RadioButton : public CheckButton {
 public:
  enum class EventType { Selected, Unselected };
  using EventCallback = std::function<void(RadioButton* sender, EventType type)>;

  static RadioButton* create();
  static RadioButton* create(const std::string& background, const std::string& cross);
  using CheckButton::init;

  void addEventListener(EventCallback callback) { _callback = std::move(callback); }
  RadioButtonGroup* getGroup() const { return _group; }

 protected:
  void releaseUpEvent() override;
  Widget* createCloneInstance() const override;

 private:
  friend class RadioButtonGroup;
  void report(EventType type);

  RadioButtonGroup* _group = nullptr;  // the group holds the button
  EventCallback _callback;
};

}  // namespace platform
