#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Point.h"
#include "platform/Rect.h"
#include "platform/Size.h"
#include "platform/TextRun.h"
#include "platform/TextureQuad.h"
#include "platform/Transform2D.h"

namespace platform {

class Node;

// What a renderer offers to nodes while the scene graph is walked in draw
// order (Node::visit). The headless core draws nothing; the desktop backend
// implements this, so the core never links a window system. Every primitive
// is given in the node's local space together with its node-to-world
// transform; colours carry the displayed opacity as alpha.
class DrawVisitor {
 public:
  virtual ~DrawVisitor() = default;

  // Called for every visible node, before its draw hook, in draw order.
  virtual void enterNode(const Node& /*node*/, const Transform2D& /*world*/) {}
  // A filled rectangle of the node's local (0,0)-(size) area.
  virtual void drawSolidRect(const Transform2D& /*world*/, const Size& /*size*/, const Color& /*color*/) {}

  // A part of a texture (sprites, widget pictures, one patch of a nine-slice).
  virtual void drawTexture(const Transform2D& /*world*/, const TextureQuad& /*quad*/) {}
  // A label's glyphs.
  virtual void drawText(const Transform2D& /*world*/, const TextRun& /*run*/) {}
  // Draw-node primitives.
  virtual void drawSegment(const Transform2D& /*world*/, const Point& /*from*/, const Point& /*to*/, float /*width*/,
                           const Color& /*color*/) {}
  virtual void drawPolygon(const Transform2D& /*world*/, const std::vector<Point>& /*points*/, const Color& /*fill*/,
                           float /*borderWidth*/, const Color& /*border*/) {}
  virtual void drawDot(const Transform2D& /*world*/, const Point& /*center*/, float /*radius*/,
                       const Color& /*color*/) {}
  // Clipping: everything drawn until the matching pop is cut to the local
  // rectangle (nested clips intersect).
  virtual void pushClipRect(const Transform2D& /*world*/, const Rect& /*rect*/) {}
  virtual void popClipRect() {}
};

}  // namespace platform
