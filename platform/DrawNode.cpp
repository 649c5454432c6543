/*
 * Records shapes as primitives and replays them in the order they were added on each draw.
 * Rectangle and circle outlines are broken into separate segments, while filled shapes become
 * polygons without a border. Colours are stored as given and the node's opacity is multiplied in
 * only while drawing, so a fade leaves the list untouched.
 */
#include "platform/DrawNode.h"

#include <cmath>

#include "platform/DrawVisitor.h"

namespace platform {

DrawNode* DrawNode::create() { return createAndInit<DrawNode>(); }

void DrawNode::drawLine(const Point& from, const Point& to, const Color& color) {
  Primitive p{Kind::Segment, {from, to}, _lineWidth, 0, color, color};
  _primitives.push_back(std::move(p));
}

void DrawNode::drawRect(const Point& origin, const Point& destination, const Color& color) {
  const Point corners[4] = {origin, Point(destination.x, origin.y), destination, Point(origin.x, destination.y)};
  // The modulo closes the outline: the last edge runs from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawSolidRect(const Point& origin, const Point& destination, const Color& color) {
  drawPolygon({origin, Point(destination.x, origin.y), destination, Point(origin.x, destination.y)}, color, 0, color);
}

void DrawNode::drawCircle(const Point& center, float radius, int segments, const Color& color) {
  // Three pieces are the fewest that enclose an area, and the minimum also keeps the division
  // below from meeting zero. With 4 segments the step is a quarter turn, giving corners at 0, 90,
  // 180 and 270 degrees.
  if (segments < 3) segments = 3;
  const float step = 2 * static_cast<float>(M_PI) / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = step * static_cast<float>(i + 1);
    drawLine(center + Point(std::cos(a0), std::sin(a0)) * radius, center + Point(std::cos(a1), std::sin(a1)) * radius,
             color);
  }
}

void DrawNode::drawDot(const Point& center, float radius, const Color& color) {
  Primitive p{Kind::Dot, {center}, 0, radius, color, color};
  _primitives.push_back(std::move(p));
}

void DrawNode::drawTriangle(const Point& a, const Point& b, const Point& c, const Color& color) {
  drawPolygon({a, b, c}, color, 0, color);
}

void DrawNode::drawPolygon(const std::vector<Point>& points, const Color& fill, float borderWidth,
                           const Color& border) {
  // Fewer than three points are dropped silently, and nothing is recorded.
  if (points.size() < 3) return;
  Primitive p{Kind::Polygon, points, borderWidth, 0, fill, border};
  _primitives.push_back(std::move(p));
}

namespace {
Color faded(Color c, uint8_t opacity) {
  // The product is computed as int, so it cannot overflow 8 bits before the division. Alpha 200 at
  // opacity 128 gives 25600 / 255 = 100, rounded down.
  c.a = static_cast<uint8_t>(c.a * opacity / 255);
  return c;
}
}  // namespace

void DrawNode::draw(DrawVisitor& visitor, const Transform2D& world) {
  const uint8_t opacity = getDisplayedOpacity();
  for (const Primitive& p : _primitives) {
    switch (p.kind) {
      case Kind::Segment: visitor.drawSegment(world, p.points[0], p.points[1], p.width, faded(p.fill, opacity)); break;
      case Kind::Polygon:
        visitor.drawPolygon(world, p.points, faded(p.fill, opacity), p.width, faded(p.border, opacity));
        break;
      case Kind::Dot: visitor.drawDot(world, p.points[0], p.radius, faded(p.fill, opacity)); break;
    }
  }
}

}  // namespace platform
