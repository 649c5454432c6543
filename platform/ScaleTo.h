#pragma once

#include "platform/IntervalAction.h"

namespace platform {

// Brings the target's x and y scale from what they are at the start to fixed
// values over the duration. Unlike a ScaleBy and its reverse, a pulse made
// of ScaleTo steps ends exactly where it began, however often it repeats.
class ScaleTo : public IntervalAction {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo() : IntervalAction(0) {}
  bool init(float duration, float scaleX, float scaleY);
  void start(Node* target) override;

 protected:
  void update(float t) override;

 private:
  float _toX = 1;
  float _toY = 1;
  float _fromX = 1;
  float _fromY = 1;
};

}  // namespace platform
