#pragma once

#include "platform/Color.h"
#include "platform/Size.h"
#include "platform/Transform2D.h"

namespace platform {

class Node;

// What a renderer offers to nodes while the scene graph is walked in draw
// order (Node::visit). The headless core draws nothing; the desktop backend
// implements this, and widget classes add their own primitives to it.
class DrawVisitor {
 public:
  virtual ~DrawVisitor() = default;

  // Called for every visible node, before its draw hook, in draw order.
  virtual void enterNode(const Node& /*node*/, const Transform2D& /*world*/) {}
  // A filled rectangle of the node's local (0,0)-(size) area.
  virtual void drawSolidRect(const Transform2D& /*world*/, const Size& /*size*/, const Color& /*color*/) {}
};

}  // namespace platform
