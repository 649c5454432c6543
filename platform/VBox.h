#pragma once

#include "platform/Layout.h"

namespace platform {

// A layout that stacks its children from the top (Layout::Type::Vertical).
class VBox : public Layout {
 public:
  static VBox* create();
  static VBox* create(const Size& size);
  bool init() override;
  bool init(const Size& size);

 protected:
  Widget* createCloneInstance() const override;
};

}  // namespace platform
