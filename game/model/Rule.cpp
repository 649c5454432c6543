/*
 * Answers rules questions by loading a text into the one shared position and asking that position.
 * The yes-or-no, list and value queries go through read and give false, an empty list or 0 when it
 * fails. check parses the text itself and plays the moves one by one, so that it can tell a broken
 * movement rule from a self-check or a repetition.
 */
#include "game/model/Rule.h"

#include <cmath>
#include <new>

#include "platform/Log.h"

using platform::Log;
using SimplePosition::PositionStruct;

namespace {
const char* const kMovesMarker = " moves ";
}

Rule* Rule::s_rule = nullptr;

Rule* Rule::getInstance() {
  static Rule* const instance = new (std::nothrow) Rule();
  s_rule = instance;
  return s_rule;
}

bool Rule::read(const std::string& text) { return _position.FromFen(text); }

int Rule::check(const std::string& fenWithMoves) {
  // The marker has 7 characters, so a text of 6 or fewer cannot hold it.
  if (fenWithMoves.size() <= 6) return MOVE_LEGAL;
  const size_t marker = fenWithMoves.find(kMovesMarker);
  if (marker == std::string::npos) return MOVE_LEGAL;

  const Fen::Result parsed = Fen::read(fenWithMoves);
  // BAD_MOVE is let through: the moves that were parsed are judged first, so a self-check among
  // them is reported before the malformed move.
  if (parsed.error != Fen::Error::NONE && parsed.error != Fen::Error::BAD_MOVE) {
    Log::write("bad fen: %s", Fen::errorText(parsed.error));
    return MOVE_ILLEGAL;
  }
  _position.Load(parsed.position);

  int result = MOVE_LEGAL;
  for (const Fen::Move& m : parsed.position.moves) {
    const int mv =
        SimplePosition::Move(SimplePosition::SquareOf(m.fromX, m.fromY), SimplePosition::SquareOf(m.toX, m.toY));
    // LegalMove comes first because MakeMove does not test how the piece moves; a refusal after it
    // is therefore reported as self-check.
    if (!_position.LegalMove(mv)) {
      Log::write("!legalMove");
      return MOVE_ILLEGAL;
    }
    if (!_position.MakeMove(mv)) {
      Log::write("!Will be checked");
      return MOVE_SELF_CHECK;
    }
    // Only the last move's verdict stands: a repetition already passed in the
    // record does not condemn a later move that repeats nothing.
    result = MOVE_LEGAL;
    const int status = _position.RepStatus(3);
    if (status == 0) continue;
    Log::write("repeat(%d): %s", status, fenWithMoves.c_str());
    // After MakeMove the side to move is the opponent. Status 3 = 1 + 2 means only the opponent
    // checked throughout, so the mover wins; 5 = 1 + 4 means only the mover did; 1 (neither) and 7
    // (both) are draws.
    result = status == 3 ? MOVE_REPEAT_WIN : status == 5 ? MOVE_REPEAT_LOSE : MOVE_REPEAT_DRAW;
  }
  if (parsed.error == Fen::Error::BAD_MOVE) {
    Log::write("imv == 0");
    return MOVE_ILLEGAL;
  }
  return result;
}

bool Rule::isMate(const std::string& fen) { return read(fen) && _position.IsMate(); }

bool Rule::isChecked(const std::string& fenWithMoves) {
  // A successful read leaves at least entry 0 in moveList, so back() exists even for a text
  // without moves.
  return read(fenWithMoves) && _position.moveList.back().checked != 0;
}

bool Rule::isCaptured(const std::string& fenWithMoves) {
  return read(fenWithMoves) && _position.moveList.back().captured != 0;
}

void Rule::addLegalMoves(int sq, std::vector<std::string>* out) {
  int mvs[SimplePosition::MAX_GEN_MOVES];
  const int n = _position.GenerateMove(sq, mvs);
  for (int i = 0; i < n; ++i) {
    // GenerateMove ignores the mover's general, so each move is tried and taken back before the
    // next.
    if (!_position.MakeMove(mvs[i])) continue;
    _position.UndoMakeMove();
    out->push_back(PositionStruct::MoveText(mvs[i]));
  }
}

std::vector<std::string> Rule::generateMoves(const std::string& fen, float x, float y) {
  std::vector<std::string> moves;
  // Board points hold whole numbers; anything else names no point.
  if (!(x >= 0 && x <= 8 && y >= 0 && y <= 9) || std::floor(x) != x || std::floor(y) != y) return moves;
  if (!read(fen)) return moves;
  addLegalMoves(SimplePosition::SquareOf(static_cast<int>(x), static_cast<int>(y)), &moves);
  return moves;
}

std::vector<std::string> Rule::generateAllMoves(const std::string& fen) {
  std::vector<std::string> moves;
  if (!read(fen)) return moves;
  for (int sq = 0; sq < 256; ++sq)
    if (SimplePosition::InBoard(sq)) addLegalMoves(sq, &moves);
  return moves;
}

int Rule::evaluate(const std::string& fen) {
  if (!read(fen)) return 0;
  const int own = _position.side == SimplePosition::RED ? _position.redValue : _position.blackValue;
  const int other = _position.side == SimplePosition::RED ? _position.blackValue : _position.redValue;
  // Seen from the side to move: with red 100, black 90 and black to move this is 90 - 100 + 3 =
  // -7.
  return own - other + 3;
}

int Rule::getWhiteLife(const std::string& fen) { return read(fen) ? _position.redValue : 0; }

int Rule::getBlackLife(const std::string& fen) { return read(fen) ? _position.blackValue : 0; }
