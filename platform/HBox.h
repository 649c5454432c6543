#pragma once

#include "platform/Layout.h"

namespace platform {

// A layout that lines its children up from the left (Layout::Type::Horizontal).
class HBox : public Layout {
 public:
  static HBox* create();
  static HBox* create(const Size& size);
  bool init() override;
  bool init(const Size& size);

 protected:
  Widget* createCloneInstance() const override;
};

}  // namespace platform
