#pragma once

#include <string>

// Fills a localized text's placeholder ("%d", "%s") with a value by plain
// substitution. Translations are outside input: handing one to a printf-style
// call as its format would let a stray "%n" or a "%s" where "%d" belongs read
// or write memory, so texts are never used as formats.
class LocalizedFormat {
 public:
  // The text with its first `token` replaced by `value`; the text unchanged
  // when it has no such token.
  static std::string fill(const std::string& text, const std::string& token, const std::string& value);
  // The localized text of `key` with its first "%d" replaced by `number`.
  static std::string withNumber(const std::string& key, int number);
  // The localized text of `key` with its first "%s" replaced by `value`.
  static std::string withText(const std::string& key, const std::string& value);
};
