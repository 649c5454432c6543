#pragma once

#include "platform/IntervalAction.h"

namespace platform {

// Multiplies the target's x and y scale by two factors over the duration,
// from the scale it has at the start.
class ScaleBy : public IntervalAction {
 public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);
  ScaleBy() : IntervalAction(0) {}
  bool init(float duration, float factorX, float factorY);
  bool init(float duration, float factor) { return init(duration, factor, factor); }
  void start(Node* target) override;
  // Divides by the same factors; null when a factor is 0.
  Action* reverse() const override;

 protected:
  void update(float t) override;

 private:
  float _factorX = 1;
  float _factorY = 1;
  float _startX = 1;
  float _startY = 1;
};

}  // namespace platform
