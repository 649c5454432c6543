// The shipped tutorial games, checked line by line: every move legal by the
// rules oracle, every opening a main line of 12 to 24 plies from the start,
// every mate forced against every defence and the lessons' the fastest (the
// exhaustive mate prover), every won ending played out to the win, every
// opening move judged by the engine with the verdicts kept beside the source,
// and every category title a text of both languages.
//
// The engine's judgement itself is the tutorial-book tool's; rebuilding the
// source with it at the judging depth (6 processes, an hour or more):
//   build/tests/services/tutorial_lines_tests --gtest_also_run_disabled_tests
//     --gtest_filter="*Rebuild*"
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/model/Fen.h"
#include "game/model/Rule.h"
#include "services/Database.h"
#include "services/Statement.h"
#include "tools/mate-gates/EngineJudge.h"
#include "tools/mate-gates/MateSolver.h"
#include "tools/mate-gates/TutorialBook.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Game {
  int id = 0, pid = 0, kind = 0;
  std::string title, fen;
  std::vector<std::string> line;
  std::vector<std::string> comments;  // one a move of the line, empty when none
  // Each alternative: the main-line ply it replaces and its moves.
  std::vector<std::pair<size_t, std::vector<std::string>>> alternatives;
};

struct Tutorial {
  std::map<int, std::string> categories;  // id -> title key
  std::map<int, int> parents;             // category id -> pid
  std::vector<Game> games;
};

std::vector<std::string> movesOf(const rapidjson::Value& list) {
  std::vector<std::string> moves;
  if (!list.IsArray()) return moves;
  for (const auto& item : list.GetArray())
    if (item.IsObject() && item.HasMember("src") && item.HasMember("dst") && item["src"].IsString() &&
        item["dst"].IsString())
      moves.push_back(std::string(item["src"].GetString()) + item["dst"].GetString());
  return moves;
}

Game readGame(const Statement& row) {
  Game game;
  game.id = static_cast<int>(row.columnInt64(0));
  game.pid = static_cast<int>(row.columnInt64(1));
  game.kind = static_cast<int>(row.columnInt64(2));
  game.title = row.columnText(3);
  rapidjson::Document doc;
  doc.Parse(row.columnText(4).c_str());
  if (!doc.IsObject() || !doc.HasMember("fen") || !doc.HasMember("move")) return game;
  game.fen = doc["fen"].GetString();
  const rapidjson::Value& move = doc["move"];
  game.line = movesOf(move["movelist"]);
  const rapidjson::Value& list = move["movelist"];
  for (const auto& item : list.GetArray())
    game.comments.push_back(item.HasMember("comment") && item["comment"].IsString() ? item["comment"].GetString() : "");
  for (rapidjson::SizeType ply = 0; ply < list.Size(); ++ply) {
    if (!list[ply].HasMember("sub")) continue;
    for (const auto& name : list[ply]["sub"].GetArray())
      game.alternatives.push_back({ply, movesOf(move["submovelist"][name.GetString()])});
  }
  return game;
}

Tutorial readTutorial() {
  Tutorial t;
  Database db;
  if (!db.open(std::string(XQ_SOURCE_DIR) + "/assets/tutorial.db", Database::Mode::ReadOnly)) return t;
  Statement categories(db, "SELECT id, pid, title FROM Category");
  while (categories.step() == Statement::Step::Row) {
    t.categories[static_cast<int>(categories.columnInt64(0))] = categories.columnText(2);
    t.parents[static_cast<int>(categories.columnInt64(0))] = static_cast<int>(categories.columnInt64(1));
  }
  Statement nodes(db, "SELECT id, pid, kind, title, content FROM Node ORDER BY pid, sort");
  while (nodes.step() == Statement::Step::Row) t.games.push_back(readGame(nodes));
  return t;
}

const Tutorial& tutorial() {
  static const Tutorial t = readTutorial();
  return t;
}

std::string withMoves(const std::string& fen, const std::vector<std::string>& moves) {
  std::string text = fen;
  if (moves.empty()) return text;
  text += " moves";
  for (const std::string& m : moves) text += " " + m;
  return text;
}

// The mating categories hold positions, the opening ones start from the
// initial position; told apart by the record's start.
bool isOpening(const Game& g) { return g.fen == Fen::START; }

bool isLesson(const Game& g) {
  const std::string& category = tutorial().categories.at(g.pid);
  return category == "Basic checkmates" || category == "Mating patterns";
}

TEST(TutorialLines, EnoughGamesInEnoughCategoriesWithTitlesInBothLanguages) {
  const Tutorial& t = tutorial();
  std::map<int, int> gamesPer;
  for (const Game& g : t.games) {
    EXPECT_EQ(g.kind, 0) << g.title << ": every record opens in the analysis scene";
    EXPECT_FALSE(g.title.empty());
    EXPECT_EQ(t.categories.count(g.pid), 1u) << g.title << " has no category";
    ++gamesPer[g.pid];
  }
  EXPECT_GE(t.games.size(), 80u);
  EXPECT_GE(gamesPer.size(), 6u);
  for (const char* language : {"en-US", "zh-CN"}) {
    rapidjson::Document texts;
    texts.Parse(readFile(std::string(XQ_SOURCE_DIR) + "/assets/language/" + language + ".lang.json").c_str());
    ASSERT_TRUE(texts.IsObject()) << language;
    for (const auto& [id, key] : t.categories)
      EXPECT_TRUE(texts.HasMember(key.c_str())) << language << " lacks the category title \"" << key << "\"";
  }
}

TEST(TutorialLines, EveryMoveIsLegalAndEveryOpeningLineHasItsLength) {
  Rule* rule = Rule::getInstance();
  for (const Game& g : tutorial().games) {
    SCOPED_TRACE(g.title);
    ASSERT_FALSE(g.line.empty());
    EXPECT_EQ(rule->check(withMoves(g.fen, g.line)), Rule::MOVE_LEGAL);
    for (const auto& [ply, moves] : g.alternatives) {
      std::vector<std::string> played(g.line.begin(), g.line.begin() + static_cast<long>(ply));
      played.insert(played.end(), moves.begin(), moves.end());
      EXPECT_FALSE(moves.empty());
      EXPECT_NE(moves.front(), g.line[ply]) << "an alternative is another move";
      EXPECT_EQ(rule->check(withMoves(g.fen, played)), Rule::MOVE_LEGAL) << "alternative at ply " << ply;
    }
    if (!isOpening(g)) continue;
    EXPECT_GE(g.line.size(), 12u);
    EXPECT_LE(g.line.size(), 24u);
  }
}

// Each mating record's first move forces mate, against every defence, within
// the moves its line takes (checkmate for the mating lessons); the line
// itself ends in mate, and a lesson's line takes the fastest mate.
TEST(TutorialLines, EveryMateIsForced) {
  Rule* rule = Rule::getInstance();
  MateSolver solver(18);
  int mates = 0;
  for (const Game& g : tutorial().games) {
    if (isOpening(g) || !rule->isMate(withMoves(g.fen, g.line))) continue;
    SCOPED_TRACE(g.title + " [" + g.fen + "]");
    ++mates;
    // The mating lessons teach checkmate itself; an endgame line may also
    // end with the general left without a move, a loss all the same.
    const bool lesson = isLesson(g);
    if (lesson) { EXPECT_TRUE(rule->isChecked(withMoves(g.fen, g.line))) << "the lesson ends in checkmate"; }
    const int moves = static_cast<int>(g.line.size() + 1) / 2;
    ASSERT_TRUE(solver.setPosition(g.fen));
    solver.setCheckmateOnly(lesson);
    const std::vector<int> first = solver.matingFirstMoves(moves);
    const int key = SimplePosition::PositionStruct::toArrayMv(g.line[0].c_str());
    EXPECT_NE(std::find(first.begin(), first.end(), key), first.end()) << g.line[0] << " does not force the mate";
    if (lesson) { EXPECT_FALSE(solver.matesWithin(moves - 1)) << "the line passes over a faster mate"; }
  }
  EXPECT_GE(mates, 30);
}

// A won ending's line: it ends with black left without a move, checkmated or
// not as its last comment says, and each winning move brings the win one
// move nearer by the prover's count.
void expectPlayedOutToTheWin(MateSolver& solver, const Game& g) {
  SCOPED_TRACE(g.title + " [" + g.fen + "]");
  ASSERT_FALSE(g.line.empty());
  ASSERT_EQ(g.line.size() % 2, 1u) << "the winning side makes the last move";
  std::vector<int> line;
  for (const std::string& m : g.line) line.push_back(SimplePosition::PositionStruct::toArrayMv(m.c_str()));
  ASSERT_TRUE(solver.setPosition(g.fen));
  const MateSolver::Ending ending = solver.endingAfter(line);
  ASSERT_NE(ending, MateSolver::Ending::None) << "the line stops short of the win";
  const std::string& last = g.comments.back();
  const std::string said = ending == MateSolver::Ending::Checkmate ? "Checkmate." : MateSolver::kNoMoveText;
  EXPECT_NE(last.find(said), std::string::npos) << "the last comment \"" << last << "\" does not say: " << said;
  // The position is walked along the line with one table, so each proof
  // reuses the last one's.
  solver.setCheckmateOnly(ending == MateSolver::Ending::Checkmate);
  SimplePosition::PositionStruct& pos = solver.position();
  for (size_t ply = 0; ply < line.size(); ply += 2) {
    const int left = static_cast<int>(line.size() - ply + 1) / 2;
    EXPECT_FALSE(left > 1 && solver.matesWithin(left - 1)) << "ply " << ply + 1 << ": a quicker win is passed over";
    const std::vector<int> winning = solver.matingFirstMoves(left);
    EXPECT_NE(std::find(winning.begin(), winning.end(), line[ply]), winning.end())
        << "ply " << ply + 1 << ": " << g.line[ply] << " does not win in " << left;
    pos.MakeMove(line[ply]);
    if (ply + 1 < line.size()) pos.MakeMove(line[ply + 1]);
  }
}

TEST(TutorialLines, EveryWonEndgameEndsInTheWin) {
  int won = 0;
  MateSolver solver(20);
  for (const Game& g : tutorial().games) {
    if (tutorial().categories.at(g.pid) != "Won endgames") continue;
    ++won;
    expectPlayedOutToTheWin(solver, g);
  }
  EXPECT_GE(won, 10);
}

// The texts of the lessons and endgames: no two records teach the same
// position with the same move, and a comment says "Checkmate" at most once.
TEST(TutorialLines, NoRecordRepeatsAnotherAndNoCommentSaysItTwice) {
  std::set<std::string> taught;
  for (const Game& g : tutorial().games) {
    SCOPED_TRACE(g.title);
    for (const std::string& c : g.comments) {
      const size_t at = c.find("Checkmate");
      EXPECT_TRUE(at == std::string::npos || c.find("Checkmate", at + 1) == std::string::npos) << c;
    }
    if (isOpening(g) || g.line.empty()) continue;
    EXPECT_TRUE(taught.insert(g.fen + " " + g.line.front()).second) << "the same as another record";
  }
}

// The engine's judgement of the openings, kept beside the source by
// tutorial-book --keep: a verdict for every position of every shipped
// opening line. A line edited or a move put back without a new judgement has
// positions with no verdict; one whose verdicts show a move losing more than
// the margin against the engine's best was let through unjudged.
TEST(TutorialLines, EveryOpeningMoveWasJudgedAndLosesNoMoreThanTheMargin) {
  // Searches that shallow miss the losses this judgement is there to catch.
  constexpr int kShallowest = 12;
  std::map<std::string, std::pair<int, int>> kept;  // position -> depth, score
  std::istringstream in(readFile(std::string(XQ_SOURCE_DIR) + "/assets/src/content/tutorial-judgement.tsv"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string depth, command, score;
    if (!std::getline(fields, depth, '\t') || !std::getline(fields, command, '\t') ||
        !std::getline(fields, score, '\t'))
      continue;
    std::pair<int, int>& verdict = kept[command];
    if (std::stoi(depth) >= verdict.first) verdict = {std::stoi(depth), std::stoi(score)};
  }
  ASSERT_FALSE(kept.empty()) << "no kept judgement";
  auto scoreOf = [&](const std::string& fen, const std::vector<std::string>& moves, int& score) {
    const auto found = kept.find(EngineJudge::positionCommand(fen, moves));
    if (found == kept.end() || found->second.first < kShallowest) return false;
    score = found->second.second;
    return true;
  };
  int openings = 0;
  for (const Game& g : tutorial().games) {
    if (!isOpening(g)) continue;
    SCOPED_TRACE(g.title);
    ++openings;
    std::vector<std::pair<size_t, std::vector<std::string>>> lines = {{0, g.line}};
    for (const auto& [ply, moves] : g.alternatives) {
      std::vector<std::string> line(g.line.begin(), g.line.begin() + static_cast<long>(ply));
      line.insert(line.end(), moves.begin(), moves.end());
      lines.push_back({ply, line});
    }
    for (const auto& [from, line] : lines) {
      for (size_t k = from; k < line.size(); ++k) {
        const std::vector<std::string> before(line.begin(), line.begin() + static_cast<long>(k));
        int now = 0, next = 0;
        const bool judged = scoreOf(g.fen, before, now) &&
                            scoreOf(g.fen, {line.begin(), line.begin() + static_cast<long>(k + 1)}, next);
        EXPECT_TRUE(judged) << "move " << k + 1 << " " << line[k] << " (line from ply " << from << ") was not judged";
        if (judged) { EXPECT_LE(now + next, TutorialBook::kBlunderMargin) << "move " << k + 1 << " " << line[k]; }
      }
    }
  }
  EXPECT_GE(openings, 30);
}

TEST(TutorialLines, DISABLED_RebuildingTheSourceTextGivesTheShippedJson) {
  std::string json, error;
  TutorialBook::Settings settings;
  settings.jobs = 6;
  const std::string source = readFile(std::string(XQ_SOURCE_DIR) + "/assets/src/content/tutorial.txt");
  ASSERT_TRUE(TutorialBook::build(source, settings, json, error)) << error;
  EXPECT_EQ(json, readFile(std::string(XQ_SOURCE_DIR) + "/assets/src/content/tutorial.json"));
}

}  // namespace
