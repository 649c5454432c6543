/*
 * Builds, combines and applies affine maps by writing out the matrix arithmetic. The factories
 * start from the default identity and change just the fields they need; products chain the
 * results. No state is shared, so each operation returns a fresh value.
 */
#include "platform/Transform2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

Transform2D Transform2D::translation(float x, float y) {
  Transform2D t;
  t.tx = x;
  t.ty = y;
  return t;
}

Transform2D Transform2D::scaling(float sx, float sy) {
  Transform2D t;
  t.a = sx;
  t.d = sy;
  return t;
}

Transform2D Transform2D::rotation(float degrees) {
  // Exact values for the quarter turns keep 180-degree boards free of
  // rounding noise in hit tests.
  const double radians = -degrees * M_PI / 180.0;
  double cosine = std::cos(radians);
  double sine = std::sin(radians);
  const double quarters = degrees / 90.0;
  // A turn of 90 gives q = 1, so cosine 0 and sine -1, and (1, 0) lands exactly on (0, -1). Adding
  // 4 keeps q within 0..3 for negative angles: -90 gives -1, then 3.
  if (quarters == std::floor(quarters)) {
    const int q = ((static_cast<int>(quarters) % 4) + 4) % 4;
    const double table[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    cosine = table[q][0];
    sine = table[q][1];
  }
  Transform2D t;
  t.a = static_cast<float>(cosine);
  t.b = static_cast<float>(sine);
  t.c = static_cast<float>(-sine);
  t.d = static_cast<float>(cosine);
  return t;
}

Transform2D Transform2D::operator*(const Transform2D& r) const {
  Transform2D t;
  t.a = a * r.a + c * r.b;
  t.b = b * r.a + d * r.b;
  t.c = a * r.c + c * r.d;
  t.d = b * r.c + d * r.d;
  // The right map's offset passes through this map's linear part first, so the order of the
  // operands matters.
  t.tx = a * r.tx + c * r.ty + tx;
  t.ty = b * r.tx + d * r.ty + ty;
  return t;
}

Point Transform2D::apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Rect Transform2D::apply(const Rect& r) const {
  const Point corners[4] = {apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
                            apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  // After a rotation any corner can be the extreme one, so all four are compared.
  for (const Point& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Transform2D Transform2D::inverse() const {
  const float det = a * d - b * c;
  // A map that flattens the plane, such as a scale of 0, cannot be undone; identity avoids
  // dividing by zero.
  if (det == 0) return identity();
  Transform2D t;
  t.a = d / det;
  t.b = -b / det;
  t.c = -c / det;
  t.d = a / det;
  t.tx = (c * ty - d * tx) / det;
  t.ty = (b * tx - a * ty) / det;
  return t;
}

}  // namespace platform
