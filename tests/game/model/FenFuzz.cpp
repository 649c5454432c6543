// Fuzz target for the position-string reader and the rules oracle's entry
// points. Property: no input crashes or reads out of bounds; a position that
// reads cleanly writes a FEN that reads back to the same placement and side;
// and the oracle agrees with the reader on what is readable.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/model/Fen.h"
#include "game/model/Rule.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const auto silence = platform::Log::setSink([](const std::string&) {});
  (void)silence;

  const Fen::Result read = Fen::read(text);
  if (read.ok()) {
    Fen::Position placement = read.position;
    placement.moves.clear();
    const Fen::Result again = Fen::read(Fen::write(placement));
    if (!again.ok() || !(again.position == placement)) {
      std::fprintf(stderr, "round trip changed the position\n");
      std::abort();
    }
  }

  Rule* rule = Rule::getInstance();
  const int code = rule->check(text);
  if (code < Rule::MOVE_LEGAL || code > Rule::MOVE_REPEAT_DRAW) std::abort();
  rule->isMate(text);
  rule->isChecked(text);
  rule->isCaptured(text);
  const bool readable = read.ok() && SimplePosition::PositionStruct().FromFen(text);
  if (!readable && !rule->generateAllMoves(text).empty()) std::abort();
  rule->generateMoves(text, static_cast<float>(size % 9), static_cast<float>(size % 10));
  return 0;
}
