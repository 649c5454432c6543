#pragma once

namespace platform {

// Space around a widget in a layout, in design units.
struct Margin {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  constexpr Margin() = default;
  constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
  constexpr bool operator==(const Margin& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  constexpr bool operator!=(const Margin& o) const { return !(*this == o); }
};

}  // namespace platform
