// Fuzz target for the chessbook JSON reader. Property: no input crashes or
// reads out of bounds; a text that loads writes a text that loads to the
// same tree and writes the same text again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "records/XQJsonFile.h"
#include "tests/records/TreeShape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Up to the reader's own limit (and just past it, to meet the refusal):
  // the shapes that once made reading quadratic only show in large inputs.
  if (size > XQJsonFile::MAX_TEXT_BYTES + 1) return 0;
  static const auto silence = platform::Log::setSink([](const std::string&) {});
  (void)silence;
  XQJsonFile record;
  if (!record.load(std::string(reinterpret_cast<const char*>(data), size))) {
    if (!record.mainLine().empty()) std::abort();
    return 0;
  }
  const std::string text = record.save();
  XQJsonFile again;
  if (!again.load(text) || treeShape(again) != treeShape(record) || again.save() != text) {
    std::fprintf(stderr, "the JSON writer's text does not read back\n");
    std::abort();
  }
  return 0;
}
