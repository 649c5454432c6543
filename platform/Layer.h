#pragma once

#include "platform/Node.h"

namespace platform {

// An empty grouping node for a part of a screen. It starts with content size
// 0x0 at anchor (0,0), so a layer moved to the centre and given anchor
// (0.5,0.5) turns and scales around that centre without shifting its
// children.
class Layer : public Node {
 public:
  static Layer* create();
};

}  // namespace platform
