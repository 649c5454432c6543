/*
 * Checks and conversions for the texts and clock values used before a game: handicap squares,
 * times, picks, decisions and positions. The parsers write their results only when the whole text
 * is accepted, so after a false the caller's variables are unchanged.
 */
#include "lan/PreGameRules.h"

#include <chrono>

#include "game/model/Fen.h"
#include "game/model/Rule.h"

namespace {

// Rook, rook, knight, knight, cannon, cannon of each side.
const char* const kSquares[2][6] = {{"a0", "i0", "b0", "h0", "b2", "h2"}, {"i9", "a9", "h9", "b9", "h7", "b7"}};

int indexOf(int side, const std::string& square) {
  for (int i = 0; i < 6; ++i)
    if (square == kSquares[side][i]) return i;
  return -1;
}

bool isHandicapOfSide(int side, const std::string& squares) {
  // At most six squares of two characters. An empty text passes as no handicap, and "a0a0" fails
  // because a square counts once.
  if (squares.size() % 2 != 0 || squares.size() > 12) return false;
  bool seen[6] = {};
  for (size_t at = 0; at < squares.size(); at += 2) {
    const int i = indexOf(side, squares.substr(at, 2));
    if (i < 0 || seen[i]) return false;
    seen[i] = true;
  }
  return true;
}

}  // namespace

int64_t PreGameRules::nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Takes tJ as read halfway between t0 and t1: with 1000, 5100 and 1200 the offset is 5100 - 1000 -
// 100 = 4000.
int64_t PreGameRules::clockOffset(int64_t t0, int64_t tJ, int64_t t1) { return tJ - t0 - (t1 - t0) / 2; }

std::string PreGameRules::handicapSquares(Piece::Side side, const std::vector<bool>& marked) {
  std::string squares;
  const int s = side == Piece::BLACK ? 1 : 0;
  // Marks beyond the sixth are ignored and missing ones count as unmarked: {true, false, true} for
  // the side that is not black gives "a0b0".
  for (size_t i = 0; i < marked.size() && i < 6; ++i)
    if (marked[i]) squares += kSquares[s][i];
  return squares;
}

bool PreGameRules::isHandicapOf(Piece::Side side, const std::string& squares) {
  return isHandicapOfSide(side == Piece::BLACK ? 1 : 0, squares);
}

bool PreGameRules::isHandicap(const std::string& squares) {
  // Up to twelve squares, of either side and in any mix; unlike isHandicapOf, repeats are not
  // looked for.
  if (squares.size() % 2 != 0 || squares.size() > 24) return false;
  for (size_t at = 0; at < squares.size(); at += 2) {
    const std::string square = squares.substr(at, 2);
    if (indexOf(0, square) < 0 && indexOf(1, square) < 0) return false;
  }
  return true;
}

bool PreGameRules::parseDecimal(const std::string& text, int64_t& value) {
  // The longest int64 is a minus sign and 19 digits.
  if (text.empty() || text.size() > 20) return false;
  const bool negative = text[0] == '-';
  size_t at = negative ? 1 : 0;
  if (at == text.size()) return false;
  // Accumulated toward the negative end, which holds one more value, so
  // every int64 reads and nothing beyond it overflows.
  constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
  int64_t v = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
    const int digit = text[at] - '0';
    // Tests that v * 10 - digit stays in range before computing it. The division rounds toward
    // zero, so at -922337203685477580 a digit 8 still fits, reaching the lowest value exactly, and
    // a 9 is refused.
    if (v < (lowest + digit) / 10) return false;
    v = v * 10 - digit;
  }
  // 9223372036854775808 without a sign has no int64, and negating v would overflow.
  if (!negative && v == lowest) return false;
  value = negative ? v : -v;
  return true;
}

bool PreGameRules::parseClock(const std::string& text, int64_t& value) {
  int64_t read = 0;
  if (!parseDecimal(text, read) || read < 0 || read > MAX_CLOCK) return false;
  value = read;
  return true;
}

bool PreGameRules::parsePick(const std::string& content, int64_t& time, bool& black) {
  // Split at the first colon: "1500:black" gives 1500 and black, while "15:00:black" leaves
  // "00:black" as the colour and fails.
  const size_t colon = content.find(':');
  if (colon == std::string::npos) return false;
  const std::string colour = content.substr(colon + 1);
  if (colour != "white" && colour != "black") return false;
  if (!parseClock(content.substr(0, colon), time)) return false;
  black = colour == "black";
  return true;
}

bool PreGameRules::parseDecision(const std::string& content, bool& black, bool& won) {
  const size_t colon = content.find(':');
  if (colon == std::string::npos) return false;
  const std::string colour = content.substr(0, colon);
  const std::string outcome = content.substr(colon + 1);
  if ((colour != "white" && colour != "black") || (outcome != "win" && outcome != "lose")) return false;
  black = colour == "black";
  won = outcome == "win";
  return true;
}

bool PreGameRules::isPlayablePosition(const std::string& content) {
  if (content.empty()) return false;
  const Fen::Result read = Fen::read(content);
  // The rule check runs only on a text that was read and whose position validated.
  if (!read.ok() || Fen::validate(read.position) != Fen::Error::NONE) return false;
  return Rule::getInstance()->check(content) == Rule::MOVE_LEGAL;
}
