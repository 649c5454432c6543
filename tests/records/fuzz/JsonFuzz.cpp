// Fuzz target for the chessbook JSON reader. Property: no input crashes or
// reads out of bounds; a text that loads writes a text that loads to the
// same tree and writes the same text again; and the record is written as
// PGN (every move of it was played on reading, so only its size or its
// nesting may refuse it), which reads back whole with the same main line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"
#include "tests/records/TreeShape.h"
#include "tests/records/fuzz/MemoryFiles.h"

namespace {

void checkPgn(XQJsonFile& record) {
  std::string why;
  const std::string written = XQPgnFile::textOf(record, &why);
  if (written.empty()) {
    if (why.find("too large") != std::string::npos || why.find("nest deeper") != std::string::npos) return;
    std::fprintf(stderr, "a JSON record was not written as PGN: %s\n", why.c_str());
    std::abort();
  }
  MemoryFiles::install()->serve(reinterpret_cast<const uint8_t*>(written.data()), written.size());
  XQPgnFile again;
  // PGN has no alternative to a comment: one that ends the main line
  // continues it in the file, so the main line read back starts with the
  // record's.
  if (!again.load("again.pgn") || mainMoves(again).compare(0, mainMoves(record).size(), mainMoves(record)) != 0 ||
      again.cutAtMove() != 0) {
    std::fprintf(stderr, "the PGN written from JSON does not read back: %s %s\n", again.getError().c_str(),
                 again.cutReason().c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Up to the reader's own limit (and just past it, to meet the refusal):
  // the shapes that once made reading quadratic only show in large inputs.
  if (size > XQJsonFile::MAX_TEXT_BYTES + 1) return 0;
  static const auto silence = platform::Log::setSink([](const std::string&) {});
  (void)silence;
  static std::ostringstream diagnostics;
  std::cout.rdbuf(diagnostics.rdbuf());
  diagnostics.str("");
  XQJsonFile record;
  if (!record.load(std::string(reinterpret_cast<const char*>(data), size))) {
    if (!record.mainLine().empty()) std::abort();
    return 0;
  }
  checkPgn(record);
  const std::string text = record.save();
  // Numbered line names can be longer than the names a text gave them.
  if (text.size() > XQJsonFile::MAX_TEXT_BYTES) return 0;
  XQJsonFile again;
  if (!again.load(text) || treeShape(again) != treeShape(record) || again.save() != text) {
    std::fprintf(stderr, "the JSON writer's text does not read back\n");
    std::abort();
  }
  return 0;
}
