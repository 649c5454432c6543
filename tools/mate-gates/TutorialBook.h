#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The tutorial database's source, built from its text form
// (assets/src/content/tutorial.txt) and checked on the way:
//
//   category | id | pid | sort | title key | description
//   opening  | id | pid | sort | title | description
//   line     | move {comment} move move {comment} ...     the main line
//   alt      | ply | move {comment} move ...              an alternative to main-line ply `ply` (from 0)
//   extend   | plies                                     the engine continues the main line to `plies` (at
//   kExtendDepth) mate     | id | pid | sort | moves | title | fen | first move | description | comment endgame  | id |
//   pid | sort | plies | won or drawn | title | fen | description | comment
//
// Openings start from the initial position. Every move must be legal (the
// rules oracle) and no opening move may lose more than kBlunderMargin of the
// engine's score at kJudgeDepth. A mate's line is made by the exhaustive
// prover: the pattern's first move must force checkmate (not merely a
// general left without a move) within `moves`; the line goes on with the
// quickest checkmate against the longest defence, and the pattern's first move
// must take that quickest mate. A won endgame's line is the prover's quickest
// win within `plies` against the longest defence (a checkmate where one is as
// quick), ending in the win with a last comment that says which; a drawn
// one is the engine playing both sides for `plies` plies, along which it
// finds no mate for either side (it scores material and does not know the
// book draws).
// Lines starting with "#" and empty lines are skipped.
class TutorialBook {
 public:
  // Shallower searches let through moves that lose a chariot exchange on an
  // opened file a few plies on. One search at this depth takes about half a
  // minute from an opening position.
  static constexpr int kJudgeDepth = 12;
  static constexpr int kBlunderMargin = 100;
  // The engine's own choices where a line is extended.
  static constexpr int kExtendDepth = 8;
  static constexpr int kEndgameDepth = 10;
  // Nodes the prover may spend on one won endgame's proof before giving up.
  static constexpr uint64_t kProverBudget = 400000000;
  static constexpr int kMateScore = 9800;  // the engine's scores from here on are mates

  struct Settings {
    bool judge = true;              // the engine's judgement of the openings (slow)
    int jobs = 1;                   // processes searching at once
    int depth = kJudgeDepth;        // a shallower one for a first look
    std::set<int> only;             // the openings judged, by id; empty: every one
    std::string* report = nullptr;  // every judged move and what it loses
    // The verdict of every judged position, one line each
    // (EngineJudge::verdictLine), for keeping beside the source.
    std::string* verdicts = nullptr;
  };
  // Reads the text form; without `judge` only legality and the mates are
  // checked. False with `error` listing every fault found; `json` receives
  // the source for make-content-db.
  static bool build(const std::string& text, const Settings& settings, std::string& json, std::string& error);
};
