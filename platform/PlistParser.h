#pragma once

#include <map>
#include <string>

namespace platform {

// Reads the subset of XML property lists the game ships: a <plist> whose
// <dict> maps <key> texts to <string> values, possibly with nested dicts
// (the file-name lookup tables keep theirs under "filenames"). Values other
// than strings and dicts are skipped. Malformed input gives false and no
// partial table.
class PlistParser {
 public:
  // The string entries of the top dict, or of its "filenames" dict when it
  // has one.
  static bool parseStringTable(const char* text, size_t size, std::map<std::string, std::string>& table);
};

}  // namespace platform
