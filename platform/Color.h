/*
 * Plain colour value that defaults to opaque white; equality compares alpha too, so the same RGB
 * at two opacities counts as two different colours.
 */
#pragma once

#include <cstdint>

namespace platform {

// 8-bit RGBA colour; alpha 255 is opaque.
struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  constexpr Color() = default;
  constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color& o) const { return !(*this == o); }
};

}  // namespace platform
