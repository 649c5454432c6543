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
//   mate     | id | pid | sort | moves | title | fen | description | comment
//   endgame  | id | pid | sort | plies | won or drawn | title | fen | description | comment
//
// Openings start from the initial position. Every move must be legal (the
// rules oracle) and no opening move may lose more than kBlunderMargin of the
// engine's score at kJudgeDepth. A mate's line is made by the exhaustive
// prover (the mate must be forced within `moves`; the line is the shortest
// mate against the longest defence). An endgame's line is the engine playing
// both sides for `plies` plies; its first score must show the stated result.
// Lines starting with "#" and empty lines are skipped.
class TutorialBook {
 public:
  static constexpr int kJudgeDepth = 8;
  static constexpr int kBlunderMargin = 50;
  static constexpr int kWonScore = 150;
  static constexpr int kDrawnScore = 60;

  // Reads the text form; `judge` runs the engine checks (slow), otherwise
  // only legality and the mates are checked. False with `error` set on the
  // first fault; `json` receives the source for make-content-db.
  static bool build(const std::string& text, bool judge, std::string& json, std::string& error);
};
