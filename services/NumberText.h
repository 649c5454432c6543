#pragma once

#include <string>

// Numbers kept as decimal text: key/value rows, version parts, integer
// columns read as text and the numeric strings of the content JSON.
class NumberText {
 public:
  NumberText() = delete;

  // The leading decimal integer of `text` as atoi reads it: leading blanks,
  // an optional sign, then digits; 0 when there are no digits. Values beyond
  // the range of int saturate instead of wrapping, so a damaged row can never
  // turn into undefined arithmetic.
  static int leadingInt(const std::string& text);
  static int leadingInt(const char* text);

  static int clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
};
