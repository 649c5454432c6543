/*
 * Converts between UTF-8 bytes and code points, six payload bits to each continuation byte.
 * Decoding puts U+FFFD in place of bad input and goes on; encoding does the same for surrogates
 * and values past U+10FFFF. A prefix passes through both, so it counts code points, not bytes, and
 * never cuts a sequence in half.
 */
#include "platform/Utf8.h"

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

std::u32string Utf8::decode(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes. Anything lower is an overlong form: C0 80
    // decodes to 0, below 0x80, and is refused.
    char32_t min = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    // Stops early at a byte that is no continuation or at the end of the text. C3 A9 gives (3 <<
    // 6) | 0x29 = 0xE9.
    for (; j < n && j <= i + static_cast<size_t>(extra) && (s[j] & 0xC0) == 0x80; ++j) cp = (cp << 6) | (s[j] & 0x3F);
    if (j != i + 1 + static_cast<size_t>(extra) || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      // The byte that broke the sequence is read afresh: E2 82 41 gives one U+FFFD, then A.
      i = j > i + 1 ? j : i + 1;
      continue;
    }
    out.push_back(cp);
    i = j;
  }
  return out;
}

std::string Utf8::encode(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string Utf8::prefix(const std::string& text, size_t count) {
  std::u32string chars = decode(text);
  if (chars.size() > count) chars.resize(count);
  return encode(chars);
}

}  // namespace platform
