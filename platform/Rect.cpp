/*
 * Tests against closed bounds, so rectangles that only share an edge intersect, as (0,0,10,10) and
 * (10,0,5,5) do.
 */
#include "platform/Rect.h"

namespace platform {

bool Rect::containsPoint(const Point& p) const {
  return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
  return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
           other.getMaxY() < getMinY());
}

}  // namespace platform
