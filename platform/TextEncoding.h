#pragma once

#include <string>

namespace platform {

// Text conversions the chessbook readers and writers need.
//
// GB2312 <-> UTF-8 goes through iconv with the names "GB2312" and "UTF-8".
// As the engine's conversion did, the result ends at the first NUL, and a
// byte sequence the source encoding cannot read ends the conversion: what
// was converted before it is returned and the call reports false.
//
// UTF-8 <-> UTF-32 is strict: overlong forms, surrogates and code points
// above U+10FFFF are refused.
class TextEncoding {
 public:
  static bool convert(const std::string& text, const char* from, const char* to, std::string& out);
  static bool gb2312ToUtf8(const std::string& text, std::string& out);
  static bool utf8ToGb2312(const std::string& text, std::string& out);

  static bool utf8ToUtf32(const std::string& text, std::u32string& out);
  static bool utf32ToUtf8(const std::u32string& text, std::string& out);
  static bool isValidUtf8(const std::string& text);
};

}  // namespace platform
