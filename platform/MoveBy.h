#pragma once

#include "platform/IntervalAction.h"
#include "platform/Point.h"

namespace platform {

// Moves the target by an offset. It applies only its own share of the
// movement each update, so it adds up with other moves running on the same
// node (a bounce running together with a scale, for instance).
class MoveBy : public IntervalAction {
 public:
  static MoveBy* create(float duration, const Point& offset);
  MoveBy() : IntervalAction(0) {}
  bool init(float duration, const Point& offset);
  void start(Node* target) override;
  Action* reverse() const override;

 protected:
  void update(float t) override;

 private:
  Point _offset;
  Point _applied;
};

}  // namespace platform
