#pragma once

#include "platform/Point.h"

namespace platform {

// One finger on the screen, in world (design) coordinates.
struct Touch {
  int id = 0;
  Point location;
  Point previousLocation;
  Point startLocation;
};

}  // namespace platform
