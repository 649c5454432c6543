#pragma once

#include <vector>

#include "platform/Node.h"

namespace platform {

// Lines, circles, polygons and dots, kept as a list of primitives and handed
// to the renderer on each draw. Coordinates are in the node's local space.
class DrawNode : public Node {
 public:
  enum class Kind { Segment, Polygon, Dot };
  struct Primitive {
    Kind kind;
    std::vector<Point> points;  // segment: from, to; polygon: corners; dot: centre
    float width = 0;            // segment width, polygon border width
    float radius = 0;           // dot
    Color fill;
    Color border;
  };

  static DrawNode* create();

  // Width of the lines added from now on (1 by default).
  void setLineWidth(float width) { _lineWidth = width; }
  float getLineWidth() const { return _lineWidth; }

  void drawLine(const Point& from, const Point& to, const Color& color);
  void drawRect(const Point& origin, const Point& destination, const Color& color);
  void drawSolidRect(const Point& origin, const Point& destination, const Color& color);
  // An outline of `segments` straight pieces.
  void drawCircle(const Point& center, float radius, int segments, const Color& color);
  void drawDot(const Point& center, float radius, const Color& color);
  void drawSolidCircle(const Point& center, float radius, const Color& color) { drawDot(center, radius, color); }
  void drawTriangle(const Point& a, const Point& b, const Point& c, const Color& color);
  void drawPolygon(const std::vector<Point>& points, const Color& fill, float borderWidth, const Color& border);
  void clear() { _primitives.clear(); }

  const std::vector<Primitive>& getPrimitives() const { return _primitives; }
  void draw(DrawVisitor& visitor, const Transform2D& world) override;

 private:
  std::vector<Primitive> _primitives;
  float _lineWidth = 1;
};

}  // namespace platform
