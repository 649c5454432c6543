/*
 * Reads the integer at the start of a text in one pass over its characters, and both overloads
 * share the pointer version.
 */
#include "services/NumberText.h"

#include <climits>

int NumberText::leadingInt(const std::string& text) { return leadingInt(text.c_str()); }

int NumberText::leadingInt(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // The cap keeps the next multiplication well inside long long. It is one above INT_MAX so that
    // "-2147483648" still comes out exactly, while "2147483648" becomes INT_MAX below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
