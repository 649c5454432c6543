#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/table/Piece.h"

// The pure parts of the colour and handicap handshake, and the checks on
// what a peer sends before anything of it is used.
class PreGameRules {
 public:
  static constexpr int64_t NOT_PICKED = std::numeric_limits<int64_t>::max();

  // Milliseconds of the wall clock.
  static int64_t nowMs();
  // The joiner's clock minus the host's, from the host's probe sent at t0,
  // the joiner's answer stamped tJ and its arrival at t1.
  static int64_t clockOffset(int64_t t0, int64_t tJ, int64_t t1);
  // Ties go to the host.
  static bool joinerKeepsPick(int64_t peerPickTime, int64_t ownPickTime) { return peerPickTime < ownPickTime; }

  // The squares of the pieces marked in a HandicapBox's six flags (rook,
  // rook, knight, knight, cannon, cannon), in that order.
  static std::string handicapSquares(Piece::Side side, const std::vector<bool>& marked);
  // True when every square is one of that side's six, none twice.
  static bool isHandicapOf(Piece::Side side, const std::string& squares);
  // True for squares of either side's table (what a game may take off).
  static bool isHandicap(const std::string& squares);

  // The largest clock a peer may send: milliseconds of the year 33658, far
  // beyond any wall clock, and small enough that offsets and pick times
  // computed from clocks never overflow.
  static constexpr int64_t MAX_CLOCK = 1000000000000000;

  // A plain signed decimal within int64, nothing else.
  static bool parseDecimal(const std::string& text, int64_t& value);
  // A clock text of the handshake: a decimal from 0 to MAX_CLOCK.
  static bool parseClock(const std::string& text, int64_t& value);
  // "init-4": "<clock>:white" or "<clock>:black".
  static bool parsePick(const std::string& content, int64_t& time, bool& black);
  // "init-5": "white:win", "black:lose", ...
  static bool parseDecision(const std::string& content, bool& black, bool& won);
  // A position with moves that reads, stands and replays legally.
  static bool isPlayablePosition(const std::string& content);
};
