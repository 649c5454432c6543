/*
 * Converts text between encodings: GB2312 and UTF-8 through iconv, UTF-8 and UTF-32 by hand. Each
 * conversion clears its output first and reports failure by returning false, and the output may
 * then hold the part converted before the bad input.
 */
#include "platform/TextEncoding.h"

#include <iconv.h>

#include <cstring>
#include <vector>

namespace platform {

namespace {

// Owns one iconv descriptor for the length of a conversion. It cannot be copied, since two owners
// would close the same descriptor. iconv_open takes the target encoding first, the reverse of this
// constructor.
class Converter {
 public:
  Converter(const char* from, const char* to) : _cd(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return _cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return _cd; }

 private:
  iconv_t _cd;
};

}  // namespace

bool TextEncoding::convert(const std::string& text, const char* from, const char* to, std::string& out) {
  out.clear();
  Converter converter(from, to);
  if (!converter.ok()) return false;
  // Four output bytes per input byte hold any GB2312/UTF-8 conversion.
  std::vector<char> buffer(text.size() * 4 + 4, '\0');
  std::vector<char> input(text.begin(), text.end());
  char* in = input.data();
  size_t inLeft = input.size();
  char* outPtr = buffer.data();
  // The last four bytes are kept from iconv, so the zero fill leaves a terminator for strlen even
  // when the output fills the rest.
  size_t outLeft = buffer.size() - 4;
  const size_t result = iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft);
  out.assign(buffer.data(), std::strlen(buffer.data()));
  return result != static_cast<size_t>(-1) && inLeft == 0;
}

bool TextEncoding::gb2312ToUtf8(const std::string& text, std::string& out) {
  return convert(text, "GB2312", "UTF-8", out);
}

bool TextEncoding::utf8ToGb2312(const std::string& text, std::string& out) {
  return convert(text, "UTF-8", "GB2312", out);
}

// The lead byte gives the length and the top bits, and each following byte adds six more. For E4
// B8 AD the length is 3 and code goes 0x4, 0x138, 0x4E2D.
bool TextEncoding::utf8ToUtf32(const std::string& text, std::u32string& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char lead = *p;
    int length;
    char32_t code;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // Checked before the following bytes are read, so a sequence cut off at the end is refused.
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
    // 0x80, so it is refused as overlong.
    static const char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    out.push_back(code);
    p += length;
  }
  return true;
}

// Picks the shortest form for each code point: 0x20AC is below 0x10000 and becomes E2 82 AC.
bool TextEncoding::utf32ToUtf8(const std::u32string& text, std::string& out) {
  out.clear();
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return true;
}

bool TextEncoding::isValidUtf8(const std::string& text) {
  std::u32string ignored;
  return utf8ToUtf32(text, ignored);
}

}  // namespace platform
