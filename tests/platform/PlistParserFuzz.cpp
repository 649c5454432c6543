// Property: the lookup-table reader never crashes or reads out of bounds on
// any input, and a table it accepts is accepted again (same table) when the
// same bytes are parsed a second time.
#include <cstddef>
#include <cstdint>

#include "platform/PlistParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, std::string> first;
  const char* text = reinterpret_cast<const char*>(data);
  if (!platform::PlistParser::parseStringTable(text, size, first)) return 0;
  std::map<std::string, std::string> second;
  const bool again = platform::PlistParser::parseStringTable(text, size, second);
  if (!again || first != second) __builtin_trap();
  return 0;
}
