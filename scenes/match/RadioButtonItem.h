#pragma once

#include <string>

#include "platform/RadioButton.h"
#include "platform/Text.h"

// One choice of a level menu: a wide button picture with a selection mark
// drawn over it while selected, and a title, centred alone or at the left
// with a description in the right half. Texts are shown as given.
class RadioButtonItem : public platform::RadioButton {
 public:
  static RadioButtonItem* create(const std::string& title);
  static RadioButtonItem* create(const std::string& title, const std::string& description);
  using RadioButton::init;
  bool initWithTitle(const std::string& title);
  bool initWithTitle(const std::string& title, const std::string& description);

  platform::Text* getTitleText() const { return _title; }
  // Null for an item without a description.
  platform::Text* getDescriptionText() const { return _description; }

 private:
  bool initItem();

  platform::Text* _title = nullptr;
  platform::Text* _description = nullptr;
};
