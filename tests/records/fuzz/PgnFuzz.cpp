// Fuzz target for the PGN reader. Property: no input crashes; a file that
// fails leaves an empty record; every move of a loaded record is a move
// text; every loaded game (whose moves the reader played, in any notation)
// is written, and the written file reads back whole with the same main
// line (longer only where that line ends in a comment with alternatives).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "records/XQPgnFile.h"
#include "services/Utils.h"
#include "tests/records/TreeShape.h"
#include "tests/records/fuzz/MemoryFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Up to the reader's own limit (and just past it, to meet the refusal):
  // the shapes that once made reading quadratic only show in large inputs.
  if (size > XQPgnFile::MAX_FILE_BYTES + 1) return 0;
  static const auto silence = platform::Log::setSink([](const std::string&) {});
  (void)silence;
  static std::ostringstream diagnostics;
  std::cout.rdbuf(diagnostics.rdbuf());
  diagnostics.str("");
  MemoryFiles* files = MemoryFiles::install();
  files->serve(data, size);
  XQPgnFile record;
  if (!record.load("fuzz.pgn")) {
    if (!record.mainLine().empty() || !record.getInitFen().empty()) std::abort();
    return 0;
  }
  float squares[4];
  record.enumerateNodes([&](XQNode* n) {
    if (!n->move.empty() && (n->move.size() != 4 || !Utils::moveCoordinates(n->move, squares))) std::abort();
    return true;
  });
  const std::string written = record.save();
  // The writer's lines are longer than the tersest text a reader takes,
  // so a large game may write to more than the reader reads; it is then
  // not written at all.
  if (written.empty() && size > XQPgnFile::MAX_FILE_BYTES / 4) return 0;
  if (written.empty()) {
    std::fprintf(stderr, "a game the reader accepted cannot be written\n");
    std::abort();
  }
  files->serve(reinterpret_cast<const uint8_t*>(written.data()), written.size());
  XQPgnFile again;
  // PGN has no alternative to a comment: one that ends the main line
  // continues it in the file, so the main line read back starts with the
  // record's.
  const std::string moves = mainMoves(record);
  if (!again.load("again.pgn") || mainMoves(again).compare(0, moves.size(), moves) != 0 || again.cutAtMove() != 0) {
    std::fprintf(stderr, "the written game does not read back: %s\n", again.getError().c_str());
    std::abort();
  }
  return 0;
}
