#pragma once

#include <functional>
#include <string>

#include "platform/CheckButton.h"

namespace platform {

// A check box: a tap toggles it and reports the new state (after the touch
// and click callbacks of the tap).
class CheckBox : public CheckButton {
 public:
  enum class EventType { Selected, Unselected };
  using EventCallback = std::function<void(CheckBox* sender, EventType type)>;

  static CheckBox* create();
  static CheckBox* create(const std::string& background, const std::string& cross);
  static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                          const std::string& cross, const std::string& backgroundDisabled,
                          const std::string& crossDisabled);
  using CheckButton::init;

  void addEventListener(EventCallback callback) { _callback = std::move(callback); }

 protected:
  void releaseUpEvent() override;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  EventCallback _callback;
};

}  // namespace platform
