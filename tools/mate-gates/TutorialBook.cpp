#include "tools/mate-gates/TutorialBook.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "game/model/Fen.h"
#include "game/model/PositionStruct.h"
#include "tools/mate-gates/EngineJudge.h"
#include "tools/mate-gates/MateSolver.h"
#include "tools/mate-gates/Placement.h"
#include "tools/mate-gates/ProcessPool.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

struct Step {
  std::string move;
  std::string comment;
};

struct Record {
  std::string kind;  // opening, mate, endgame
  int id = 0, pid = 0, sort = 0;
  std::string title, desc, fen = Fen::START;
  std::vector<Step> line;
  std::vector<std::pair<int, std::vector<Step>>> alternatives;
  int extendTo = 0;
};

struct Category {
  int id = 0, pid = 0, sort = 0;
  std::string key, desc;
};

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string f;
  while (std::getline(in, f, '|')) out.push_back(trim(f));
  return out;
}

bool number(const std::string& text, int& value) {
  try {
    size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size();
  } catch (...) { return false; }
}

// "h2e2 {a comment} h9g7": moves, each optionally followed by its comment.
bool parseSteps(const std::string& text, std::vector<Step>& steps, std::string& error) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '{') {
      const size_t end = text.find('}', i);
      if (end == std::string::npos || steps.empty()) return (error = "a comment without its move or its }"), false;
      steps.back().comment = trim(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const size_t end = std::min(text.find_first_of(" {", i), text.size());
      const std::string move = text.substr(i, end - i);
      if (SimplePosition::PositionStruct::toArrayMv(move.c_str()) == 0 || move.size() != 4)
        return (error = "not a move: \"" + move + "\""), false;
      steps.push_back({move, ""});
      i = end;
    }
  }
  return true;
}

// Plays the moves from the position the record starts at; every one must be
// legal by the rules oracle.
bool playable(const std::string& fen, const std::vector<std::string>& moves, std::string& error) {
  SimplePosition::PositionStruct pos;
  if (!pos.FromFen(fen)) return (error = "bad FEN " + fen), false;
  for (const std::string& m : moves) {
    const int mv = SimplePosition::PositionStruct::toArrayMv(m.c_str());
    if (!pos.LegalMove(mv) || !pos.MakeMove(mv)) return (error = "illegal move " + m), false;
  }
  return true;
}

std::vector<std::string> movesOf(const std::vector<Step>& steps, size_t count) {
  std::vector<std::string> out;
  for (size_t i = 0; i < count && i < steps.size(); ++i) out.push_back(steps[i].move);
  return out;
}

// One line of an opening to search: the moves before it, its own moves and,
// for a main line, the length the engine extends it to.
struct LineWork {
  Record* record = nullptr;
  int alternative = -1;  // the alternative's index, -1 for the main line
  std::vector<std::string> before;
  std::vector<Step> steps;
};

std::vector<std::string> played(const LineWork& w, size_t count) {
  std::vector<std::string> moves = w.before;
  for (size_t k = 0; k < count && k < w.steps.size(); ++k) moves.push_back(w.steps[k].move);
  return moves;
}

// Theory fixes the first moves of a system; where the text stops short, the
// line goes on with the engine's own choices for both sides, one move a text
// line.
std::string extension(const Record& r) {
  EngineJudge& engine = EngineJudge::instance();
  std::vector<std::string> moves = movesOf(r.line, r.line.size());
  std::string out;
  while (static_cast<int>(moves.size()) < r.extendTo) {
    const EngineJudge::Verdict v = engine.judge(r.fen, moves, TutorialBook::kExtendDepth);
    if (v.best.empty()) break;
    moves.push_back(v.best);
    out += v.best + "\n";
  }
  return out;
}

// A verdict as text, "score best" ("-" for no move), and back.
std::string verdictText(const EngineJudge::Verdict& v) {
  return std::to_string(v.score) + " " + (v.best.empty() ? "-" : v.best);
}

EngineJudge::Verdict readVerdict(const std::string& text) {
  EngineJudge::Verdict v;
  std::istringstream in(text);
  if (!(in >> v.score >> v.best)) return EngineJudge::Verdict{0, ""};
  if (v.best == "-") v.best.clear();
  return v;
}

// Every move of the line that drops the mover's score by more than the
// margin against the engine's best is a fault; `verdicts[k]` is the
// engine's verdict before the line's move k (the last one after its last).
void judgeLine(const LineWork& w, const std::vector<EngineJudge::Verdict>& verdicts, std::string& faults,
               std::string* report) {
  const std::string where =
      w.alternative < 0 ? std::string() : "alternative at ply " + std::to_string(w.before.size()) + ": ";
  for (size_t k = 0; k < w.steps.size(); ++k) {
    const EngineJudge::Verdict& now = verdicts[k];
    const EngineJudge::Verdict& next = verdicts[k + 1];
    const int loss = now.score + next.score;
    const std::string move = "move " + std::to_string(w.before.size() + k + 1) + " " + w.steps[k].move;
    if (report != nullptr)
      *report += w.record->title + ": " + where + move + " loses " + std::to_string(loss) + " (the engine plays " +
                 now.best + ")\n";
    if (loss <= TutorialBook::kBlunderMargin) continue;
    faults += w.record->title + ": " + where + move + " loses " + std::to_string(loss) + " (from " +
              std::to_string(now.score) + " to " + std::to_string(-next.score) + "; the engine plays " + now.best +
              ")\n";
  }
}

bool checkOpening(const Record& r, std::string& error) {
  if (r.line.size() < 12 || r.line.size() > 24)
    return (error = "the main line has " + std::to_string(r.line.size()) + " plies, not 12 to 24"), false;
  if (!playable(r.fen, movesOf(r.line, r.line.size()), error)) return false;
  for (const auto& [ply, steps] : r.alternatives) {
    std::vector<std::string> moves = movesOf(r.line, ply);
    for (const Step& s : steps) moves.push_back(s.move);
    if (!playable(r.fen, moves, error))
      return (error = "alternative at ply " + std::to_string(ply) + ": " + error), false;
    if (steps[0].move == r.line[ply].move) return (error = "an alternative equal to the main line"), false;
  }
  return true;
}

// Every opening's main line is extended, then, with `judge`, every position
// of every line and alternative is searched at the judging depth: each
// piece of work is one position, spread over `jobs` processes.
void settleOpenings(std::vector<Record>& records, const TutorialBook::Settings& settings, std::string& faults) {
  const int jobs = settings.jobs;
  std::vector<Record*> openings;
  for (Record& r : records)
    if (r.kind == "opening") openings.push_back(&r);
  const std::vector<std::string> extended = ProcessPool::map(
      static_cast<int>(openings.size()), jobs,
      [&](int i) { return std::max(1, openings[i]->extendTo - static_cast<int>(openings[i]->line.size())); },
      [&](int i) { return extension(*openings[i]); });
  for (size_t i = 0; i < openings.size(); ++i) {
    std::istringstream in(extended[i]);
    for (std::string move; in >> move;) openings[i]->line.push_back({move, ""});
  }
  if (!settings.judge) return;
  std::vector<LineWork> work;
  for (Record* r : openings) {
    if (!settings.only.empty() && settings.only.count(r->id) == 0) continue;
    work.push_back({r, -1, {}, r->line});
    for (size_t k = 0; k < r->alternatives.size(); ++k) {
      const int ply = r->alternatives[k].first;
      if (ply < 0 || ply >= static_cast<int>(r->line.size())) continue;  // checkOpening reports it
      work.push_back({r, static_cast<int>(k), movesOf(r->line, ply), r->alternatives[k].second});
    }
  }
  // Openings share their first moves, so each position is searched once
  // however many lines pass through it.
  struct Position {
    const LineWork* line;
    size_t at;
  };
  std::vector<Position> positions;
  std::map<std::string, size_t> indexOf;  // position command -> its index
  std::vector<std::vector<size_t>> along(work.size());
  for (size_t i = 0; i < work.size(); ++i) {
    for (size_t k = 0; k <= work[i].steps.size(); ++k) {
      const std::string command = EngineJudge::positionCommand(work[i].record->fen, played(work[i], k));
      const auto [found, fresh] = indexOf.emplace(command, positions.size());
      if (fresh) positions.push_back({&work[i], k});
      along[i].push_back(found->second);
    }
  }
  const std::vector<std::string> results = ProcessPool::map(
      static_cast<int>(positions.size()), jobs,
      [&](int i) { return static_cast<int>(positions[i].line->before.size() + positions[i].at) + 1; },
      [&](int i) {
        const Position& p = positions[i];
        return verdictText(EngineJudge::instance().judge(p.line->record->fen, played(*p.line, p.at), settings.depth));
      });
  if (settings.verdicts != nullptr)
    for (const auto& [command, i] : indexOf)
      *settings.verdicts += EngineJudge::verdictLine(settings.depth, command, readVerdict(results[i]));
  std::vector<std::vector<EngineJudge::Verdict>> verdicts(work.size());
  for (size_t i = 0; i < work.size(); ++i)
    for (size_t index : along[i]) verdicts[i].push_back(readVerdict(results[index]));
  for (size_t i = 0; i < work.size(); ++i) judgeLine(work[i], verdicts[i], faults, settings.report);
}

// A position that can arise in a game: every piece on a point of its kind
// and the side that just moved not left in check.
bool lawful(const std::string& fen, std::string& error) {
  const Fen::Result read = Fen::read(fen);
  if (!read.ok() || !Placement::valid(read.position)) return (error = "not a lawful position " + fen), false;
  SimplePosition::PositionStruct pos;
  pos.FromFen(fen);
  pos.ChangeSide();
  if (pos.Checked()) return (error = "the side not to move is in check in " + fen), false;
  return true;
}

// A pattern is taught by its fastest checkmate: a line that takes longer
// would show a player passing over a mate on the board.
bool makeMate(Record& r, int moves, const std::string& key, const std::string& comment, std::string& error) {
  MateSolver solver(20);
  if (!lawful(r.fen, error) || !solver.setPosition(r.fen)) return false;
  solver.setCheckmateOnly(true);
  const int fastest = solver.mateLength(moves);
  if (fastest == 0) return (error = "no forced checkmate within " + std::to_string(moves)), false;
  const int first = SimplePosition::PositionStruct::toArrayMv(key.c_str());
  const std::vector<int> line = solver.mainLine(fastest, first);
  if (line.empty())
    return (error = "the pattern's move " + key + " does not take the fastest mate, in " + std::to_string(fastest)),
           false;
  for (int mv : line) r.line.push_back({SimplePosition::PositionStruct::MoveText(mv), ""});
  r.line.front().comment = comment;
  // A one-move pattern's comment says what the mate is; the word follows it.
  r.line.back().comment = r.line.size() == 1 ? comment + " Checkmate." : "Checkmate.";
  return true;
}

// The words of a line's last comment for how it ends.
std::string endingText(MateSolver::Ending ending) {
  return ending == MateSolver::Ending::Checkmate ? "Checkmate." : MateSolver::kNoMoveText;
}

// A won balance is played out by the prover: the quickest win against the
// longest defence, so that every winning move brings the end one move nearer
// and the line ends in the win itself. Where a checkmate comes as quickly as
// a general left without a move, the checkmate is shown.
bool makeWonEndgame(Record& r, int plies, const std::string& comment, std::string& error) {
  MateSolver solver(22);
  if (!lawful(r.fen, error) || !solver.setPosition(r.fen)) return false;
  solver.setBudget(TutorialBook::kProverBudget);
  const int fastest = solver.mateLength((plies + 1) / 2);
  if (fastest == 0 || solver.aborted())
    return (error = "the prover shows no win within " + std::to_string(plies) + " plies"), false;
  solver.setCheckmateOnly(true);
  solver.setBudget(solver.nodes() + TutorialBook::kProverBudget);
  if (!solver.matesWithin(fastest) || solver.aborted()) solver.setCheckmateOnly(false);
  solver.setBudget(solver.nodes() + TutorialBook::kProverBudget);
  const std::vector<int> line = solver.mainLine(fastest);
  const MateSolver::Ending ending = solver.endingAfter(line);
  if (solver.aborted() || ending == MateSolver::Ending::None)
    return (error = "the prover's line does not end in the win"), false;
  for (int mv : line) r.line.push_back({SimplePosition::PositionStruct::MoveText(mv), ""});
  r.line.front().comment = comment;
  r.line.back().comment = r.line.size() == 1 ? comment + " " + endingText(ending) : endingText(ending);
  return true;
}

// The engine plays a drawn balance for both sides. It scores material, not
// the book draws, so the balance is checked as: no mate for either side
// anywhere along its line.
bool makeDrawnEndgame(Record& r, int plies, const std::string& comment, std::string& error) {
  if (!lawful(r.fen, error)) return false;
  EngineJudge& judge = EngineJudge::instance();
  std::vector<std::string> played;
  for (int i = 0; i < plies; ++i) {
    const EngineJudge::Verdict v = judge.judge(r.fen, played, TutorialBook::kEndgameDepth);
    if (v.score >= TutorialBook::kMateScore || v.score <= -TutorialBook::kMateScore || v.best.empty())
      return (error = "ply " + std::to_string(i + 1) + " scored " + std::to_string(v.score) + ", a mate"), false;
    played.push_back(v.best);
    r.line.push_back({v.best, ""});
  }
  if (r.line.empty()) return (error = "the engine has no move"), false;
  if (!playable(r.fen, played, error)) return false;
  r.line.front().comment = comment;
  return true;
}

void writeSteps(Writer& w, const std::vector<Step>& steps, const std::vector<std::string>* subs) {
  w.StartArray();
  for (size_t i = 0; i < steps.size(); ++i) {
    w.StartObject();
    w.Key("src");
    w.String(steps[i].move.substr(0, 2).c_str());
    w.Key("dst");
    w.String(steps[i].move.substr(2, 2).c_str());
    if (!steps[i].comment.empty()) {
      w.Key("comment");
      w.String(steps[i].comment.c_str());
    }
    if (subs != nullptr && !subs[i].empty()) {
      w.Key("sub");
      w.StartArray();
      for (const std::string& name : subs[i]) w.String(name.c_str());
      w.EndArray();
    }
    w.EndObject();
  }
  w.EndArray();
}

std::string nodeJson(const Record& r) {
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.StartObject();
  w.Key("id");
  w.Int(r.id);
  w.Key("pid");
  w.Int(r.pid);
  w.Key("kind");
  w.Int(0);
  w.Key("sort");
  w.Int(r.sort);
  w.Key("title");
  w.String(r.title.c_str());
  w.Key("desc");
  w.String(r.desc.c_str());
  w.Key("content");
  w.StartObject();
  w.Key("SubTitle");
  w.String(r.title.c_str());
  w.Key("fen");
  w.String(r.fen.c_str());
  w.Key("move");
  w.StartObject();
  // The alternatives of one ply are named in the order written.
  std::vector<std::vector<std::string>> subs(r.line.size());
  for (size_t k = 0; k < r.alternatives.size(); ++k) subs[r.alternatives[k].first].push_back(std::to_string(k));
  w.Key("movelist");
  writeSteps(w, r.line, subs.data());
  w.Key("submovelist");
  w.StartObject();
  for (size_t k = 0; k < r.alternatives.size(); ++k) {
    w.Key(std::to_string(k).c_str());
    writeSteps(w, r.alternatives[k].second, nullptr);
  }
  w.EndObject();
  w.EndObject();
  w.EndObject();
  w.EndObject();
  return buffer.GetString();
}

std::string categoryJson(const Category& c) {
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.StartObject();
  w.Key("id");
  w.Int(c.id);
  w.Key("pid");
  w.Int(c.pid);
  w.Key("sort");
  w.Int(c.sort);
  w.Key("title");
  w.String(c.key.c_str());
  w.Key("desc");
  w.String(c.desc.c_str());
  w.EndObject();
  return buffer.GetString();
}

bool header(const std::vector<std::string>& f, size_t count, int& id, int& pid, int& sort) {
  return f.size() == count && number(f[1], id) && number(f[2], pid) && number(f[3], sort);
}

}  // namespace

bool TutorialBook::build(const std::string& text, const Settings& settings, std::string& json, std::string& error) {
  std::vector<Category> categories;
  std::vector<Record> records;
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  std::string faults;
  auto fault = [&](const std::string& why) {
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = fields(line);
    const std::string& kind = f[0];
    if (kind == "category") {
      Category c;
      if (!header(f, 6, c.id, c.pid, c.sort)) return fault("category | id | pid | sort | key | description");
      c.key = f[4];
      c.desc = f[5];
      categories.push_back(c);
    } else if (kind == "opening") {
      Record r;
      r.kind = kind;
      if (!header(f, 6, r.id, r.pid, r.sort)) return fault("opening | id | pid | sort | title | description");
      r.title = f[4];
      r.desc = f[5];
      records.push_back(r);
    } else if (kind == "line" || kind == "alt") {
      if (records.empty() || records.back().kind != "opening") return fault("a line outside an opening");
      Record& r = records.back();
      std::vector<Step> steps;
      int ply = 0;
      if (kind == "alt" && (f.size() != 3 || !number(f[1], ply))) return fault("alt | ply | moves");
      if (kind == "line" && f.size() != 2) return fault("line | moves");
      if (!parseSteps(f.back(), steps, error) || steps.empty()) return fault(error.empty() ? "no moves" : error);
      if (kind == "line") r.line.insert(r.line.end(), steps.begin(), steps.end());
      else r.alternatives.push_back({ply, steps});
    } else if (kind == "extend") {
      if (records.empty() || records.back().kind != "opening" || f.size() != 2 ||
          !number(f[1], records.back().extendTo))
        return fault("extend | plies, after an opening");
    } else if (kind == "mate") {
      Record r;
      r.kind = kind;
      int moves = 0;
      if (!header(f, 10, r.id, r.pid, r.sort) || !number(f[4], moves))
        return fault("mate | id | pid | sort | moves | title | fen | first move | description | comment");
      r.title = f[5];
      r.fen = f[6];
      r.desc = f[8];
      if (!makeMate(r, moves, f[7], f[9], error)) {
        faults += "line " + std::to_string(lineNumber) + ": " + r.title + ": " + error + "\n";
        continue;
      }
      records.push_back(r);
    } else if (kind == "endgame") {
      Record r;
      r.kind = kind;
      int plies = 0;
      if (!header(f, 10, r.id, r.pid, r.sort) || !number(f[4], plies) || (f[5] != "won" && f[5] != "drawn"))
        return fault("endgame | id | pid | sort | plies | won or drawn | title | fen | description | comment");
      r.title = f[6];
      r.fen = f[7];
      r.desc = f[8];
      const bool made = f[5] == "won" ? makeWonEndgame(r, plies, f[9], error) : makeDrawnEndgame(r, plies, f[9], error);
      if (!made) {
        faults += "line " + std::to_string(lineNumber) + ": " + r.title + ": " + error + "\n";
        continue;
      }
      records.push_back(r);
    } else {
      return fault("unknown record \"" + kind + "\"");
    }
  }
  // Every faulty record is reported at once, so one run shows them all.
  for (const Record& r : records) {
    if (r.kind == "opening" && !playable(r.fen, movesOf(r.line, r.line.size()), error))
      faults += r.title + ": " + error + "\n";
  }
  if (faults.empty()) settleOpenings(records, settings, faults);
  for (const Record& r : records) {
    if (r.kind == "opening" && faults.find(r.title + ":") == std::string::npos && !checkOpening(r, error))
      faults += r.title + ": " + error + "\n";
  }
  if (!faults.empty()) {
    error = faults;
    return false;
  }
  json = "{\n  \"database\": \"tutorial\",\n  \"Category\": [\n";
  for (size_t i = 0; i < categories.size(); ++i)
    json += "    " + categoryJson(categories[i]) + (i + 1 < categories.size() ? ",\n" : "\n");
  json += "  ],\n  \"Node\": [\n";
  for (size_t i = 0; i < records.size(); ++i)
    json += "    " + nodeJson(records[i]) + (i + 1 < records.size() ? ",\n" : "\n");
  json += "  ]\n}\n";
  return true;
}
