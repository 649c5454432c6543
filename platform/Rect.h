#pragma once

#include "platform/Point.h"
#include "platform/Size.h"

namespace platform {

// An axis-aligned rectangle: origin is the lower-left corner (y grows up).
struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }

  // Edges count as inside, so a tap on a border belongs to the rectangle.
  bool containsPoint(const Point& p) const;
  bool intersectsRect(const Rect& other) const;
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace platform
