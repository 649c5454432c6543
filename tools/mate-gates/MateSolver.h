#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/PositionStruct.h"

// An exhaustive mate prover on the rules oracle's position: every legal
// defence is tried at every defender turn, every legal attacking move at every
// attacker turn (no pruning that could miss a mate or a defence). A side with
// no legal move has lost, checked or not, as the rules have it.
//
// Results are kept in a transposition table of proven bounds (position ->
// "mates within n" / "does not mate within n"); a bound holds for the
// position whatever the path to it, since no repetition can occur on the
// shortest mating line.
class MateSolver {
 public:
  // `tableBits`: log2 of the table's entry count (16 bytes each).
  explicit MateSolver(int tableBits = 20);

  // False when the text does not read as a position.
  bool setPosition(const std::string& fen);
  SimplePosition::PositionStruct& position() { return _pos; }

  // Whether the side to move forces mate within `moves` of its own moves.
  bool matesWithin(int moves);
  // The length of the shortest forced mate, or 0 when there is none within
  // `limit` moves.
  int mateLength(int limit);
  // Every first move (origin + destination * 256) after which the side to
  // move still forces mate within `moves` moves in all.
  std::vector<int> matingFirstMoves(int moves);
  // A main line of a mate within `moves`: the attacker's mating moves and,
  // at each defender turn, the defence that holds out longest.
  // With `first`, the line starts with that move (empty when it does not
  // mate within `moves`).
  std::vector<int> mainLine(int moves, int first = 0);

  // With `on`, the attacker's moves are only checks (and mates): a much
  // smaller tree whose mates are real mates but whose failures prove
  // nothing, for finding candidates fast. Switching clears the table.
  void setChecksOnly(bool on);
  // With `on`, only checkmate ends a line: a defender left without a move
  // but not in check (a loss by the rules too) does not count, for teaching
  // positions whose point is the mate itself. Switching clears the table.
  void setCheckmateOnly(bool on);

  // How the position ends for the side to move: not at all, checkmated, or
  // left without a move while not in check (lost all the same by the rules,
  // but no checkmate, and a player is told so in other words).
  enum class Ending { None, Checkmate, NoMove };
  // What the content says at such an ending, in the player's words.
  static constexpr const char* kNoMoveText = "The general has no move left: a win.";
  Ending ending();
  // The ending reached by playing `line` (moves as above) from the position;
  // the position itself is left as it was.
  Ending endingAfter(const std::vector<int>& line);

  uint64_t nodes() const { return _nodes; }
  // A search that visits more than `nodes` nodes (0: no limit) gives up;
  // its answers are then worthless, which aborted() tells.
  void setBudget(uint64_t nodes) { _budget = nodes; }
  bool aborted() const { return _aborted; }
  void clearTable();

 private:
  struct Entry {
    uint32_t key = 0, lock0 = 0, lock1 = 0;
    uint8_t winWithin = 0;   // smallest n proven to mate, 0 unknown
    uint8_t failWithin = 0;  // largest n proven not to mate
    uint16_t generation = 0;
  };

  bool attackerWins(int moves);
  bool defenderLoses(int moves);
  int legalMoves(int* out);
  Entry& slot();
  bool matches(const Entry& e) const;
  bool defenderLost();
  void store(bool wins, int moves);

  SimplePosition::PositionStruct _pos;
  std::vector<Entry> _table;
  uint32_t _mask;
  uint64_t _nodes = 0;
  uint16_t _generation = 1;
  uint64_t _budget = 0;
  bool _aborted = false;
  bool _checksOnly = false;
  bool _checkmateOnly = false;
};
