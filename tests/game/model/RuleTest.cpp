#include "game/model/Rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tests/game/model/NaiveRules.h"

using platform::LogCapture;

namespace {

const std::string kStart = Fen::START;
// Elephants on both banks of the river with open eyes, soldiers on their own
// half (e4, e5) and across it (a5, i4), advisors and generals at the edges of
// their palaces.
const std::string kRiver = "5a3/3k5/9/9/P1b1p1b2/2B1P1B1p/9/3A5/5K3/9";

std::string withMoves(const std::string& fen, const std::vector<std::string>& moves) {
  if (moves.empty()) return fen;
  std::string text = fen + " moves";
  for (const std::string& m : moves) text += " " + m;
  return text;
}

// The first `plies` moves of a cycle played over and over.
std::vector<std::string> cycled(const std::vector<std::string>& cycle, int plies) {
  std::vector<std::string> moves;
  for (int i = 0; i < plies; ++i) moves.push_back(cycle[i % cycle.size()]);
  return moves;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

struct CheckCase {
  const char* name;
  std::string text;
  int code;
  const char* logLine;  // the reason logged, or nullptr
};

class RuleCheck : public testing::TestWithParam<CheckCase> {};

}  // namespace

TEST_P(RuleCheck, JudgesTheMovesWithTheirCode) {
  LogCapture log;
  EXPECT_EQ(Rule::getInstance()->check(GetParam().text), GetParam().code);
  if (GetParam().logLine) { EXPECT_TRUE(log.contains(GetParam().logLine)) << testing::PrintToString(log.lines()); }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RuleCheck,
    testing::Values(
        CheckCase{"BareFenIsLegal", kStart, Rule::MOVE_LEGAL, nullptr},
        CheckCase{"SixCharactersOrFewer", "moves ", Rule::MOVE_LEGAL, nullptr},
        CheckCase{"Legal", kStart + " moves h2e2", Rule::MOVE_LEGAL, nullptr},
        CheckCase{"TwoLegal", kStart + " moves h2e2 h9g7", Rule::MOVE_LEGAL, nullptr},
        CheckCase{"CannonOffItsLines", kStart + " moves h2e3", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"GeneralTwoSteps", kStart + " moves e0e2", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"SamePoint", kStart + " moves e0e0", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"EmptyOrigin", kStart + " moves a5a6", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"OpponentsPiece", kStart + " moves h9g7", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"HorseLegBlocked", kStart + " moves b0d1", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"FileJ", kStart + " moves j0j1", Rule::MOVE_ILLEGAL, "imv == 0"},
        CheckCase{"UpperCaseSquare", kStart + " moves H2E2", Rule::MOVE_ILLEGAL, "imv == 0"},
        CheckCase{"EmptyTokenBetweenBlanks", kStart + " moves h2e2  h9g7", Rule::MOVE_ILLEGAL, "imv == 0"},
        CheckCase{"IllegalBeforeMalformed", kStart + " moves h2e3 j0j1", Rule::MOVE_ILLEGAL, "!legalMove"},
        // The generals face each other on the e-file once the horse leaves it.
        CheckCase{"PinnedByTheFacingGeneral", "4k4/9/9/9/9/9/9/9/4N4/4K4 r moves e1c2", Rule::MOVE_SELF_CHECK,
                  "!Will be checked"},
        // Red is in check from the chariot on its back rank and ignores it.
        CheckCase{"CheckNotAnswered", "3k5/9/9/9/9/9/P8/9/9/r3K4 r moves a3a4", Rule::MOVE_SELF_CHECK,
                  "!Will be checked"},
        CheckCase{"CheckAnswered", "3k5/9/9/9/9/9/P8/9/9/r3K4 r moves e0e1", Rule::MOVE_LEGAL, nullptr},
        // Each piece that keeps to an area, leaving it, and the same piece
        // moving within it.
        CheckCase{"ElephantCrossesTheRiver", kRiver + " r moves c4e6", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"ElephantKeepsToItsHalf", kRiver + " r moves c4e2", Rule::MOVE_LEGAL, nullptr},
        CheckCase{"BlackElephantCrossesTheRiver", kRiver + " b moves g5e3", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"SoldierSidewaysOnItsOwnHalf", kRiver + " r moves e4d4", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"BlackSoldierSidewaysOnItsOwnHalf", kRiver + " b moves e5f5", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"SoldierSidewaysAcrossTheRiver", kRiver + " r moves a5b5", Rule::MOVE_LEGAL, nullptr},
        CheckCase{"BlackSoldierSidewaysAcrossTheRiver", kRiver + " b moves i4h4", Rule::MOVE_LEGAL, nullptr},
        CheckCase{"SoldierStepsBack", kRiver + " r moves a5a4", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"AdvisorLeavesThePalace", kRiver + " r moves d2c3", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"AdvisorKeepsToThePalace", kRiver + " r moves d2e1", Rule::MOVE_LEGAL, nullptr},
        CheckCase{"BlackAdvisorLeavesThePalace", kRiver + " b moves f9g8", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"GeneralLeavesThePalace", kRiver + " r moves f1g1", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"GeneralKeepsToThePalace", kRiver + " r moves f1f0", Rule::MOVE_LEGAL, nullptr},
        CheckCase{"BlackGeneralLeavesThePalace", kRiver + " b moves d8c8", Rule::MOVE_ILLEGAL, "!legalMove"},
        CheckCase{"BadPlacement", "4k4/9/9/9/4x4/9/9/9/9/4K4 r moves e0e1", Rule::MOVE_ILLEGAL,
                  "bad fen: unknown character in the placement"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

namespace {

// A cycle of four plies that brings the first position back, and the verdict
// due, by the rules of the game, when the position after a ply of the cycle
// occurs for the fourth time (three earlier occurrences, same side to move).
struct RepetitionCase {
  const char* name;
  std::string fen;
  std::vector<std::string> cycle;
  int plies;
  int code;
};

std::ostream& operator<<(std::ostream& out, const RepetitionCase& c) { return out << c.name; }

class RuleRepetition : public testing::TestWithParam<RepetitionCase> {};

// Red's chariot checks from d2 and e2 in turn; black's general escapes between
// e9 and d9 and never checks.
const std::string kRedChecks = "4k4/9/9/9/9/9/9/3R5/9/5K3 r";
const std::vector<std::string> kRedChecksCycle = {"d2e2", "e9d9", "e2d2", "d9e9"};
// Both sides check with every move: the horse uncovers red's cannon on the
// d-file and blocks black's chariot on the f-file; black's cannon takes the
// screen away and checks on the f-file over the horse, and back.
const std::string kBothCheck = "3k1r3/9/9/9/3c5/3N5/9/9/3C1K3/9 r";
const std::vector<std::string> kBothCheckCycle = {"d4f3", "d5f5", "f3d4", "f5d5"};
// Red's chariot chases black's cannon along rank 7, never checking.
const std::string kChase = "3k5/9/c8/9/9/9/R8/9/9/4K4 b";
const std::vector<std::string> kChaseCycle = {"a7b7", "a3b3", "b7a7", "b3a3"};
const std::vector<std::string> kShuffle = {"b0c2", "b9c7", "c2b0", "c7b9"};

}  // namespace

TEST_P(RuleRepetition, GivesTheVerdictOfTheRules) {
  const RepetitionCase& c = GetParam();
  EXPECT_EQ(Rule::getInstance()->check(withMoves(c.fen, cycled(c.cycle, c.plies))), c.code);
}

// The start position comes back after plies 4, 8 and 12; the position after
// the first ply after plies 5, 9 and 13. A verdict falls at the fourth
// occurrence, so ply 11 is still legal.
INSTANTIATE_TEST_SUITE_P(
    Cycles, RuleRepetition,
    testing::Values(RepetitionCase{"QuietShuffleThirdTime", kStart, kShuffle, 11, Rule::MOVE_LEGAL},
                    RepetitionCase{"QuietShuffleFourthTime", kStart, kShuffle, 12, Rule::MOVE_REPEAT_DRAW},
                    RepetitionCase{"QuietShuffleGoesOn", kStart, kShuffle, 13, Rule::MOVE_REPEAT_DRAW},
                    RepetitionCase{"PerpetualCheckThirdTime", kRedChecks, kRedChecksCycle, 11, Rule::MOVE_LEGAL},
                    // Black's escape completes the repetition: the checker, red, loses.
                    RepetitionCase{"PerpetualCheckEscapeWins", kRedChecks, kRedChecksCycle, 12, Rule::MOVE_REPEAT_WIN},
                    // Red's check completes it: the mover loses.
                    RepetitionCase{"PerpetualCheckCheckerLoses", kRedChecks, kRedChecksCycle, 13,
                                   Rule::MOVE_REPEAT_LOSE},
                    RepetitionCase{"BothCheckThirdTime", kBothCheck, kBothCheckCycle, 11, Rule::MOVE_LEGAL},
                    RepetitionCase{"BothCheckIsADraw", kBothCheck, kBothCheckCycle, 12, Rule::MOVE_REPEAT_DRAW},
                    RepetitionCase{"BothCheckIsADrawForRed", kBothCheck, kBothCheckCycle, 13, Rule::MOVE_REPEAT_DRAW},
                    // Chases are the engine's to judge: for the oracle a chase is a draw.
                    RepetitionCase{"ChaseIsADraw", kChase, kChaseCycle, 12, Rule::MOVE_REPEAT_DRAW},
                    RepetitionCase{"ChaseThirdTime", kChase, kChaseCycle, 11, Rule::MOVE_LEGAL}),
    [](const testing::TestParamInfo<RepetitionCase>& info) { return std::string(info.param.name); });

// Every move of the two cycles really gives check, as the verdicts assume.
TEST(RuleRepetitionFixtures, CyclesCheckAsDescribed) {
  Rule* rule = Rule::getInstance();
  for (int plies = 1; plies <= 4; ++plies) {
    EXPECT_TRUE(rule->isChecked(withMoves(kBothCheck, cycled(kBothCheckCycle, plies)))) << plies;
    EXPECT_EQ(rule->isChecked(withMoves(kRedChecks, cycled(kRedChecksCycle, plies))), plies % 2 == 1) << plies;
    EXPECT_FALSE(rule->isChecked(withMoves(kChase, cycled(kChaseCycle, plies)))) << plies;
  }
}

TEST(RuleRepetitionLog, NamesTheStatusAndTheText) {
  LogCapture log;
  const std::string text = withMoves(kRedChecks, cycled(kRedChecksCycle, 12));
  ASSERT_EQ(Rule::getInstance()->check(text), Rule::MOVE_REPEAT_WIN);
  EXPECT_TRUE(log.contains("repeat(3): " + text));
}

// A record may hold a repetition that the players played through; only the
// last move is judged for repetition, so a fresh move after it is legal.
TEST(RuleRepetitionLog, AnEarlierVerdictDoesNotCondemnALaterMove) {
  std::vector<std::string> moves = cycled(kShuffle, 12);
  moves.push_back("h2e2");
  EXPECT_EQ(Rule::getInstance()->check(withMoves(kStart, moves)), Rule::MOVE_LEGAL);
}

// Far beyond the reserved list: the last move is judged on the rules (here a
// repetition), never refused as if it left the general attacked.
TEST(RuleRepetitionLog, LongGamesAreJudgedOnTheRules) {
  EXPECT_EQ(Rule::getInstance()->check(withMoves(kStart, cycled(kShuffle, 1600))), Rule::MOVE_REPEAT_DRAW);
  std::vector<std::string> moves = cycled(kShuffle, 1600);
  moves.push_back("h2e2");
  EXPECT_EQ(Rule::getInstance()->check(withMoves(kStart, moves)), Rule::MOVE_LEGAL);
}

TEST(RuleMate, NoLegalMoveLosesWhetherInCheckOrNot) {
  Rule* rule = Rule::getInstance();
  // Two chariots on ranks 9 and 8.
  EXPECT_TRUE(rule->isMate("R3k4/R8/9/9/9/9/9/9/9/3K5 b"));
  EXPECT_TRUE(rule->isChecked("R3k4/R8/9/9/9/9/9/9/9/3K5 b"));
  // Stalemate: e9 faces red's general, d8 is on the chariot's rank.
  EXPECT_TRUE(rule->isMate("3k5/8R/9/9/9/9/9/9/9/4K4 b"));
  EXPECT_FALSE(rule->isChecked("3k5/8R/9/9/9/9/9/9/9/4K4 b"));
  // In check, but e8 is free.
  EXPECT_FALSE(rule->isMate("R3k4/9/9/9/9/9/9/9/9/3K5 b"));
  EXPECT_FALSE(rule->isMate(kStart));
  // The tail is replayed first: after the chariot's check black is mated.
  EXPECT_TRUE(rule->isMate("4k4/R8/9/9/9/9/9/9/9/1R1K5 r moves b0b9"));
  EXPECT_FALSE(rule->isMate("4k4/9/9/9/4x4/9/9/9/9/4K4 b"));
}

TEST(RuleLastMove, ReportsCheckAndCaptureOfTheLastMove) {
  Rule* rule = Rule::getInstance();
  EXPECT_FALSE(rule->isChecked(kStart));
  EXPECT_FALSE(rule->isCaptured(kStart));
  EXPECT_TRUE(rule->isChecked("4k4/9/9/9/9/9/9/9/9/3K1R3 r moves f0e0"));
  EXPECT_FALSE(rule->isCaptured("4k4/9/9/9/9/9/9/9/9/3K1R3 r moves f0e0"));
  EXPECT_TRUE(rule->isCaptured(kStart + " moves h2e2 h9g7 e2e6"));
  EXPECT_FALSE(rule->isChecked(kStart + " moves h2e2 h9g7 e2e6"));
  EXPECT_FALSE(rule->isCaptured(kStart + " moves h2e2 h9g7"));
}

TEST(RuleTargets, LegalMovesOfOnePiece) {
  Rule* rule = Rule::getInstance();
  // b0's horse: a0 and c0 block two legs.
  EXPECT_EQ(sorted(rule->generateMoves(kStart, 1.0f, 0.0f)), (std::vector<std::string>{"b0a2", "b0c2"}));
  EXPECT_TRUE(rule->generateMoves(kStart, 1.0f, 9.0f).empty());  // black's horse, red to move
  EXPECT_TRUE(rule->generateMoves(kStart, 4.0f, 4.0f).empty());  // empty point
  EXPECT_TRUE(rule->generateMoves(kStart, 9.0f, 0.0f).empty());
  EXPECT_TRUE(rule->generateMoves(kStart, -1.0f, 0.0f).empty());
  EXPECT_TRUE(rule->generateMoves(kStart, 4.5f, 0.0f).empty());
  EXPECT_EQ(sorted(rule->generateMoves(kStart, Utils::Point{7, 2})).size(), 12u);  // h2's cannon
  // A horse with the leg in front blocked by a soldier.
  EXPECT_EQ(sorted(rule->generateMoves("3k5/9/9/9/4p4/4N4/9/9/9/5K3 r", 4.0f, 4.0f)),
            (std::vector<std::string>{"e4c3", "e4c5", "e4d2", "e4f2", "e4g3", "e4g5"}));
  // An elephant on the river bank gets no target across it.
  EXPECT_EQ(sorted(rule->generateMoves("3k5/9/9/9/9/2B6/9/9/9/4K4 r", 2.0f, 4.0f)),
            (std::vector<std::string>{"c4a2", "c4e2"}));
  // Soldiers step sideways only on the far half.
  EXPECT_EQ(sorted(rule->generateMoves("3k5/9/9/9/4P4/P8/9/9/9/5K3 r", 4.0f, 5.0f)),
            (std::vector<std::string>{"e5d5", "e5e6", "e5f5"}));
  EXPECT_EQ(rule->generateMoves("3k5/9/9/9/4P4/P8/9/9/9/5K3 r", 0.0f, 4.0f), (std::vector<std::string>{"a4a5"}));
  // The pinned horse has no legal target at all.
  EXPECT_TRUE(rule->generateMoves("4k4/9/9/9/9/9/9/9/4N4/4K4 r", 4.0f, 1.0f).empty());
  // After a tail the side to move is black.
  EXPECT_EQ(sorted(rule->generateMoves(kStart + " moves h2e2", 1.0f, 9.0f)),
            (std::vector<std::string>{"b9a7", "b9c7"}));
}

TEST(RuleTargets, AllMovesAgreeWithTheNaiveRules) {
  for (const std::string& fen : {kStart, std::string("3k1r3/9/9/9/3c5/3N5/9/9/3C1K3/9 r"),
                                 std::string("r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 b")}) {
    EXPECT_EQ(sorted(Rule::getInstance()->generateAllMoves(fen)), NaiveRules::legalMoves(NaiveRules::parse(fen)))
        << fen;
  }
  EXPECT_EQ(Rule::getInstance()->generateAllMoves(kStart).size(), 44u);
  EXPECT_TRUE(Rule::getInstance()->generateAllMoves("R3k4/R8/9/9/9/9/9/9/9/3K5 b").empty());
  EXPECT_TRUE(Rule::getInstance()->generateAllMoves("").empty());
}

TEST(RuleValues, EvaluateFromTheSideToMove) {
  Rule* rule = Rule::getInstance();
  EXPECT_EQ(rule->getWhiteLife(kStart), rule->getBlackLife(kStart));
  EXPECT_EQ(rule->evaluate(kStart), 3);
  const std::string redUp = "4k4/9/9/9/9/9/9/9/9/R3K4 ";
  EXPECT_GT(rule->getWhiteLife(redUp + "r"), rule->getBlackLife(redUp + "r"));
  EXPECT_EQ(rule->evaluate(redUp + "r") - 3, -(rule->evaluate(redUp + "b") - 3));
  EXPECT_GT(rule->evaluate(redUp + "r"), 3);
}

TEST(RuleSingleton, IsCreatedOnce) {
  EXPECT_NE(Rule::getInstance(), nullptr);
  EXPECT_EQ(Rule::getInstance(), Rule::getInstance());
  EXPECT_TRUE(Rule::getInstance()->init());
}
