#pragma once

#include "platform/Point.h"
#include "platform/Rect.h"

namespace platform {

// An affine map of the plane:
//   x' = a*x + c*y + tx
//   y' = b*x + d*y + ty
// Composition reads right to left: (A * B).apply(p) == A.apply(B.apply(p)).
struct Transform2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform2D identity() { return {}; }
  static Transform2D translation(float x, float y);
  static Transform2D scaling(float sx, float sy);
  // Positive degrees turn clockwise on screen (y up), as the game's boards
  // and spinners expect.
  static Transform2D rotation(float degrees);

  Transform2D operator*(const Transform2D& rhs) const;
  Point apply(const Point& p) const;
  // The axis-aligned bounds of the transformed rectangle.
  Rect apply(const Rect& r) const;
  Transform2D inverse() const;
};

}  // namespace platform
