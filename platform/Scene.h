#pragma once

#include "platform/Node.h"

namespace platform {

// The root of a screen. It covers the design area (the director's window
// size) from (0,0) and belongs to the director's scene stack once run,
// pushed or used as a replacement.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace platform
