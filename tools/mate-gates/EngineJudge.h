#pragma once

#include <map>
#include <string>
#include <vector>

// Our search engine, run in this process at a fixed depth with the book and
// randomness off, as a judge of moves: its score of a position (for the side
// to move) and its best move. The engine's records are process-wide, so
// there is one judge per process.
class EngineJudge {
 public:
  static EngineJudge& instance();

  struct Verdict {
    int score = 0;     // for the side to move
    std::string best;  // "h2e2", empty when there is no move
  };
  // The UCCI position command of `fen` and the moves played from it, which
  // also names the position in kept verdicts.
  static std::string positionCommand(const std::string& fen, const std::vector<std::string>& moves);
  // A kept verdict's line: depth, position command, score and best move,
  // separated by tabs.
  static std::string verdictLine(int depth, const std::string& command, const Verdict& verdict);

  // `fen` and the moves played from it (texts like "h2e2").
  Verdict judge(const std::string& fen, const std::vector<std::string>& moves, int depth);

  // Verdicts are kept in `path`, one a line, and read back instead of
  // searched again: a search at a fixed depth always gives the same verdict
  // (the engine's tables are cleared before each), so a rebuild searches
  // only the positions that changed. Lines are appended as searches end,
  // also by child processes, so an interrupted run keeps what it found.
  void useCache(const std::string& path);

 private:
  EngineJudge();
  bool _booted = false;
  std::string _cachePath;
  std::map<std::string, Verdict> _cache;
};
