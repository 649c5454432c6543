#pragma once

#include <string>

namespace platform {

// Lenient UTF-8 for what is shown and typed: a damaged byte becomes U+FFFD
// instead of ending the text (TextEncoding has the strict conversions).
class Utf8 {
 public:
  static std::u32string decode(const std::string& text);
  static std::string encode(const std::u32string& text);
  static size_t length(const std::string& text) { return decode(text).size(); }
  // The first `count` characters.
  static std::string prefix(const std::string& text, size_t count);
};

}  // namespace platform
