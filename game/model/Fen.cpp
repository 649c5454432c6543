/*
 * Turns position text into a board and back, stopping at the first error. read splits the text at
 * its first blank and at the move marker, passes the head to readPlacement and the tail to
 * readTail, and returns the error, its byte offset and the position read so far. write and
 * moveText go the other way. read does not call validate, so a text that reads without error may
 * still lack a general.
 */
#include "game/model/Fen.h"

#include "services/Utils.h"

namespace {

const char* const kMovesMarker = " moves ";

// Sets both outputs for a letter of either case, but they mean a piece only when it returns true:
// for "x" the role is -1 and the result false.
bool isPieceLetter(char c, PieceType::Side* side, int* role) {
  const bool upper = c >= 'A' && c <= 'Z';
  const bool lower = c >= 'a' && c <= 'z';
  if (!upper && !lower) return false;
  *role = PieceType::roleOfLetter(upper ? c : static_cast<char>(c - 'a' + 'A'));
  *side = upper ? PieceType::WHITE : PieceType::BLACK;
  return *role >= 0;
}

// Takes board coordinates, so each side needs only one bound on y: red's palace is ranks 0 to 2,
// black's 7 to 9.
bool inPalace(int x, int y, int side) {
  if (x < 3 || x > 5) return false;
  return side == PieceType::WHITE ? y <= 2 : y >= 7;
}

}  // namespace

Fen::Result Fen::read(const std::string& text) {
  Result result;
  if (text.empty()) {
    result.error = Error::EMPTY;
    return result;
  }
  const size_t marker = text.find(kMovesMarker);
  // Without a marker the head is the whole text. A blank found inside the tail, or none at all
  // (npos), is not below headEnd, so the placement then ends where the head does.
  const size_t headEnd = marker == std::string::npos ? text.size() : marker;
  const size_t blank = text.find(' ');
  const size_t placementEnd = blank < headEnd ? blank : headEnd;

  Position position;
  result.error = readPlacement(text, placementEnd, &position, &result.offset);
  // Returning before the position is moved into the result leaves the caller an empty board, not a
  // half-filled one.
  if (!result.ok()) return result;
  // The bound keeps the side letter inside the head: in a text with " moves " right after the
  // placement, nothing is taken for a side and red moves.
  if (placementEnd + 1 < headEnd && text[placementEnd + 1] == 'b') position.side = PieceType::BLACK;
  if (marker != std::string::npos)
    result.error = readTail(text, marker + std::char_traits<char>::length(kMovesMarker), &position, &result.offset);
  // Done even when the tail failed, so the board and the moves before the bad one are kept.
  result.position = std::move(position);
  return result;
}

Fen::Error Fen::readPlacement(const std::string& text, size_t end, Position* position, size_t* offset) {
  int rank = 0;
  int file = 0;
  for (size_t i = 0; i < end; ++i) {
    *offset = i;
    const char c = text[i];
    if (c == '/') {
      // Ten ranks have nine slashes, so the tenth slash is already one too many.
      if (++rank >= RANKS) return Error::TOO_MANY_RANKS;
      file = 0;
      continue;
    }
    if (c >= '0' && c <= '9') {
      file += c - '0';
      // Reaching exactly 9 is a full rank; "rnbakabnr1" gets to 10 and is refused.
      if (file > FILES) return Error::RANK_TOO_LONG;
      continue;
    }
    PieceType::Side side;
    int role;
    if (!isPieceLetter(c, &side, &role)) return Error::UNKNOWN_CHARACTER;
    // Must come before place, which does no range check of its own: a tenth piece would land in
    // the next row of cells or past the array.
    if (file >= FILES) return Error::RANK_TOO_LONG;
    // Text starts with black's back rank while y counts from red's, so rank 0 goes to y = 9.
    position->place(file, RANKS - 1 - rank, side, static_cast<PieceType::Role>(role));
    ++file;
  }
  *offset = end;
  return rank == RANKS - 1 ? Error::NONE : Error::TOO_FEW_RANKS;
}

Fen::Error Fen::readTail(const std::string& text, size_t start, Position* position, size_t* offset) {
  // Blank-separated like Utils::splitString: a trailing blank adds no token,
  // two blanks in a row make an empty (bad) one.
  const std::vector<std::string> tokens = Utils::splitString(text.substr(start), ' ');
  // Follows the byte position of each token, the extra one being the blank: with start 70, the
  // token after "h2e2" is reported at 75.
  size_t at = start;
  for (const std::string& token : tokens) {
    Move move;
    if (!parseMove(token, &move)) {
      *offset = at;
      return Error::BAD_MOVE;
    }
    position->moves.push_back(move);
    at += token.size() + 1;
  }
  return Error::NONE;
}

std::string Fen::write(const Position& position) {
  std::string out;
  for (int y = RANKS - 1; y >= 0; --y) {
    int empty = 0;
    for (int x = 0; x < FILES; ++x) {
      // A kind splits by ROLE_COUNT: 9 / 7 = 1 is black and 9 % 7 = 2 the bishop, written "b".
      const int kind = position.at(x, y);
      if (kind == EMPTY_POINT) {
        ++empty;
        continue;
      }
      if (empty > 0) out += Utils::toString<int>(empty);
      empty = 0;
      out += PieceType::toSymbol(static_cast<PieceType::Side>(kind / PieceType::ROLE_COUNT),
                                 static_cast<PieceType::Role>(kind % PieceType::ROLE_COUNT));
    }
    // Writes the run of empty points that reaches the edge; a rank without pieces becomes "9".
    if (empty > 0) out += Utils::toString<int>(empty);
    if (y > 0) out += '/';
  }
  out += position.side == PieceType::BLACK ? " b" : " r";
  return out;
}

Fen::Error Fen::validate(const Position& position) {
  // How many of each role a side starts with; nothing in the game adds any.
  static const int kMostOfRole[PieceType::ROLE_COUNT] = {1, 2, 2, 2, 2, 2, 5};
  int count[PieceType::KIND_COUNT] = {};
  for (int y = 0; y < RANKS; ++y) {
    for (int x = 0; x < FILES; ++x) {
      const int kind = position.at(x, y);
      if (kind == EMPTY_POINT) continue;
      const int side = kind / PieceType::ROLE_COUNT;
      const int role = kind % PieceType::ROLE_COUNT;
      // Counted before the palace test, so a second general of one side gives TOO_MANY_PIECES
      // wherever it stands.
      if (++count[kind] > kMostOfRole[role]) return Error::TOO_MANY_PIECES;
      if (role == PieceType::KING && !inPalace(x, y, side)) return Error::GENERAL_OUTSIDE_PALACE;
    }
  }
  // Known only after the whole board has been scanned. Index 0 is red's general, ROLE_COUNT + KING
  // = 7 black's.
  if (count[PieceType::KING] == 0 || count[PieceType::ROLE_COUNT + PieceType::KING] == 0) return Error::MISSING_GENERAL;
  return Error::NONE;
}

bool Fen::parseMove(const std::string& token, Move* move) {
  float c[4];
  // The length is tested first, so "h2e2x" fails without being converted; on failure move is left
  // as it was.
  if (token.size() != 4 || !Utils::moveCoordinates(token, c)) return false;
  move->fromX = static_cast<int>(c[0]);
  move->fromY = static_cast<int>(c[1]);
  move->toX = static_cast<int>(c[2]);
  move->toY = static_cast<int>(c[3]);
  return true;
}

// One character per coordinate, so x must be 0 to 8 and y 0 to 9: (7, 2) to (4, 2) gives "h2e2".
std::string Fen::moveText(const Move& move) {
  std::string text(4, ' ');
  text[0] = static_cast<char>('a' + move.fromX);
  text[1] = static_cast<char>('0' + move.fromY);
  text[2] = static_cast<char>('a' + move.toX);
  text[3] = static_cast<char>('0' + move.toY);
  return text;
}

const char* Fen::errorText(Error error) {
  switch (error) {
    case Error::NONE: return "no error";
    case Error::EMPTY: return "empty text";
    case Error::TOO_FEW_RANKS: return "fewer than ten ranks";
    case Error::TOO_MANY_RANKS: return "more than ten ranks";
    case Error::RANK_TOO_LONG: return "a rank of more than nine points";
    case Error::UNKNOWN_CHARACTER: return "unknown character in the placement";
    case Error::BAD_MOVE: return "malformed move";
    case Error::MISSING_GENERAL: return "a side without its general";
    case Error::GENERAL_OUTSIDE_PALACE: return "a general outside its palace";
    case Error::TOO_MANY_PIECES: return "more pieces of a kind than a side has";
  }
  // Reached only by a value cast to Error that is none of the enumerators.
  return "unknown error";
}
