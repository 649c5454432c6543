#pragma once

#include "platform/Point.h"

namespace platform {

class Node;

// Scripted input for scene tests. Each call queues real input events and
// runs frames of the director's frame interval, so the events travel the
// same road as the player's: step 1 of a frame, then everything the
// handlers post or start runs in that frame's later steps or later frames.
// Points are world (design) coordinates.
class TouchScript {
 public:
  // Touch down and up within one frame.
  static void tap(const Point& world);
  // Taps the node's centre (or a point of its local space).
  static void tapNode(const Node& node);
  static void tapNode(const Node& node, const Point& local);
  // Down (one frame), `moves` evenly spaced moves (a frame each), up (a frame).
  static void drag(const Point& from, const Point& to, int moves = 5);
  // Queue single events without running a frame, for fine-grained tests.
  static void touchDown(const Point& world, int id = 0);
  static void touchMove(const Point& world, int id = 0);
  static void touchUp(const Point& world, int id = 0);
  static void touchCancel(const Point& world, int id = 0);
  // The phone's back key (press and release), then one frame.
  static void pressBack();
};

}  // namespace platform
