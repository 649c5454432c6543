#pragma once

#include <algorithm>

#include "platform/Node.h"
#include "platform/Rect.h"

// Where a node shows on the screen: its content box through every transform
// of its ancestors (scale, rotation, position), as an upright box.
inline platform::Rect screenBox(const platform::Node& node) {
  const platform::Size size = node.getContentSize();
  const platform::Point corners[] = {platform::Point(0, 0), platform::Point(size.width, 0),
                                     platform::Point(0, size.height), platform::Point(size.width, size.height)};
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const platform::Point& corner : corners) {
    const platform::Point p = node.convertToWorldSpace(corner);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return platform::Rect(left, bottom, right - left, top - bottom);
}

// Whether two boxes share more than `slack` each way (boxes that only touch do not).
inline bool boxesOverlap(const platform::Rect& a, const platform::Rect& b, float slack = 0) {
  const float across = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float up = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return across > slack && up > slack;
}
