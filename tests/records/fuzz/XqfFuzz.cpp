// Fuzz target for the XQF reader. Property: no input crashes or reads
// beyond the data; a failed file leaves an empty record; a loaded record
// copies into a JSON record of the same tree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "records/XQFFile.h"
#include "records/XQJsonFile.h"
#include "tests/records/TreeShape.h"
#include "tests/records/fuzz/MemoryFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Up to the reader's own limit (and just past it, to meet the refusal):
  // the shapes that once made reading quadratic only show in large inputs.
  if (size > XQFFile::MAX_FILE_BYTES + 1) return 0;
  static const auto silence = platform::Log::setSink([](const std::string&) {});
  (void)silence;
  MemoryFiles::install()->serve(data, size);
  XQFFile record;
  if (!record.load("fuzz.xqf")) {
    if (!record.mainLine().empty() || !record.getInitFen().empty()) std::abort();
    return 0;
  }
  XQJsonFile json;
  if (!json.copyFrom(&record) || treeShape(json) != treeShape(record)) std::abort();
  XQJsonFile again;
  if (!again.load(json.save()) || treeShape(again) != treeShape(record)) {
    std::fprintf(stderr, "the XQF record does not survive JSON\n");
    std::abort();
  }
  return 0;
}
