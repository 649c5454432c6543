#pragma once

#include "platform/Layout.h"

namespace platform {

// A layout that places each child by its relative layout parameter.
class RelativeBox : public Layout {
 public:
  static RelativeBox* create();
  static RelativeBox* create(const Size& size);
  bool init() override;
  bool init(const Size& size);

 protected:
  Widget* createCloneInstance() const override;
};

}  // namespace platform
