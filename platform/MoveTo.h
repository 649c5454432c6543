#pragma once

#include "platform/IntervalAction.h"
#include "platform/Point.h"

namespace platform {

// Moves the target in a straight line from where it is at the start to a
// position in its parent's space.
class MoveTo : public IntervalAction {
 public:
  static MoveTo* create(float duration, const Point& position);
  MoveTo() : IntervalAction(0) {}
  bool init(float duration, const Point& position);
  void start(Node* target) override;

 protected:
  void update(float t) override;

 private:
  Point _from;
  Point _to;
};

}  // namespace platform
