#pragma once

#include <string>
#include <vector>

// The tutorial database's source, built from its text form
// (assets/src/content/tutorial.txt) and checked on the way:
//
//   category | id | pid | sort | title key | description
//   opening  | id | pid | sort | title | description
//   line     | move {comment} move move {comment} ...     the main line
//   alt      | ply | move {comment} move ...              an alternative to main-line ply `ply` (from 0)
//   extend   | plies                                     the engine continues the main line to `plies`
//   mate     | id | pid | sort | moves | title | fen | first move | description | comment
//   endgame  | id | pid | sort | plies | won or drawn | title | fen | description | comment
//
// Openings start from the initial position. Every move must be legal (the
// rules oracle) and no opening move may lose more than kBlunderMargin of the
// engine's score at kJudgeDepth. A mate's line is made by the exhaustive
// prover: the pattern's first move must force checkmate (not merely a
// general left without a move) within `moves`; the line goes on with the
// quickest checkmate against the longest defence. An endgame's line is the engine playing
// both sides for `plies` plies: a won balance must score at least kWonScore
// for red at the start; along a drawn one the engine finds no mate for
// either side (it scores material and does not know the book draws).
// Lines starting with "#" and empty lines are skipped.
class TutorialBook {
 public:
  // Shallower searches let through moves that lose a chariot exchange on an
  // opened file a few plies on; from this depth they are seen.
  static constexpr int kJudgeDepth = 12;
  static constexpr int kBlunderMargin = 100;
  static constexpr int kEndgameDepth = 10;
  static constexpr int kWonScore = 150;
  static constexpr int kMateScore = 9800;  // the engine's scores from here on are mates

  // Reads the text form; `judge` runs the engine checks (slow), otherwise
  // only legality and the mates are checked. The openings are searched by
  // `jobs` processes at once. False with `error` listing every fault found;
  // `json` receives the source for make-content-db; `report`, when given,
  // every judged move with what it loses against the engine's best.
  static bool build(const std::string& text, bool judge, int jobs, std::string& json, std::string& error,
                    std::string* report = nullptr);
};
