#pragma once

#include "platform/LayoutParameter.h"

namespace platform {

// Placement in a vertical or horizontal box: the gravity across the box's
// direction and the margin.
class LinearLayoutParameter : public LayoutParameter {
 public:
  enum class Gravity { None, Left, Top, Right, Bottom, CenterVertical, CenterHorizontal };

  static LinearLayoutParameter* create();
  bool init() { return true; }

  Type getType() const override { return Type::Linear; }
  LayoutParameter* clone() const override;

  void setGravity(Gravity gravity) { _gravity = gravity; }
  Gravity getGravity() const { return _gravity; }

 private:
  Gravity _gravity = Gravity::None;
};

}  // namespace platform
