/*
 * Feeds literal position strings to Fen::read and checks the error, the board, the list of moves
 * and the text Fen::write makes of them. Odd input goes through one table, where each ReadCase row
 * runs the same test body; the other tests cover error offsets, coordinates, stable rewriting and
 * the piece letters. Fen::validate is tested apart, since a position can read cleanly and still be
 * rejected there. The tests share only constants, so their order does not matter.
 */
#include "game/model/Fen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kStart = Fen::START;

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct ReadCase {
  const char* name;
  std::string text;
  Fen::Error error;
  std::string placementWritten;  // Fen::write of what was read ("" when the placement is bad)
  size_t moves;
};

// Stands in the namespace of ReadCase so that googletest finds it and prints a failing row's name
// instead of its bytes.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

class FenGrammar : public testing::TestWithParam<ReadCase> {};

}  // namespace

// The table of the reader's grammar: each odd input and its one verdict.
TEST_P(FenGrammar, GivesTheVerdictOfTheTable) {
  const ReadCase& c = GetParam();
  const Fen::Result result = Fen::read(c.text);
  EXPECT_EQ(result.error, c.error) << Fen::errorText(result.error) << " at " << result.offset;
  // An empty expectation skips only the writing; the move count below is checked for every row, so
  // a bad placement must leave no moves behind.
  if (!c.placementWritten.empty()) { EXPECT_EQ(Fen::write(result.position), c.placementWritten); }
  EXPECT_EQ(result.position.moves.size(), c.moves);
}

// A rank may not pass nine files, digits counting as empty points: 22K13 is 2+2 empty, the general
// on file 4, then 1+3 empty, nine in all, while 4k5 makes ten. One blank after the last move is
// accepted, but a second blank between moves counts as a move of no characters.
INSTANTIATE_TEST_SUITE_P(
    Table, FenGrammar,
    testing::Values(
        ReadCase{"Start", kStart, Fen::Error::NONE, kStart, 0},
        ReadCase{"RankZeroIsAnEmptyRank", "3ak4/4a4/9/9/9/9/0/0/9/1NBAKABN1 r", Fen::Error::NONE,
                 "3ak4/4a4/9/9/9/9/9/9/9/1NBAKABN1 r", 0},
        ReadCase{"ShortRankIsFilledWithEmptyPoints", "4k/9/9/9/9/9/9/9/9/4K r", Fen::Error::NONE,
                 "4k4/9/9/9/9/9/9/9/9/4K4 r", 0},
        ReadCase{"DigitsInARowAdd", "4k4/9/9/9/9/9/9/9/9/22K13 r", Fen::Error::NONE, "4k4/9/9/9/9/9/9/9/9/4K4 r", 0},
        ReadCase{"ElephantAndHorseLettersOfOtherPrograms",
                 "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r", Fen::Error::NONE, kStart, 0},
        ReadCase{"SideBIsBlack", "4k4/9/9/9/9/9/9/9/9/4K4 b", Fen::Error::NONE, "4k4/9/9/9/9/9/9/9/9/4K4 b", 0},
        ReadCase{"SideWIsRed", "4k4/9/9/9/9/9/9/9/9/4K4 w", Fen::Error::NONE, "4k4/9/9/9/9/9/9/9/9/4K4 r", 0},
        ReadCase{"OddSideLetterIsRed", "4k4/9/9/9/9/9/9/9/9/4K4 x", Fen::Error::NONE, "4k4/9/9/9/9/9/9/9/9/4K4 r", 0},
        ReadCase{"MissingSideIsRed", "4k4/9/9/9/9/9/9/9/9/4K4", Fen::Error::NONE, "4k4/9/9/9/9/9/9/9/9/4K4 r", 0},
        ReadCase{"CountersAfterTheSideAreIgnored", "4k4/9/9/9/9/9/9/9/9/4K4 b - - 0 1", Fen::Error::NONE,
                 "4k4/9/9/9/9/9/9/9/9/4K4 b", 0},
        ReadCase{"MovesTail", kStart + " moves h2e2 h9g7", Fen::Error::NONE, kStart, 2},
        ReadCase{"TrailingBlankAfterMoves", kStart + " moves h2e2 ", Fen::Error::NONE, kStart, 1},
        ReadCase{"EmptyTail", kStart + " moves ", Fen::Error::NONE, kStart, 0},
        ReadCase{"MovesWithoutSide", "4k4/9/9/9/9/9/9/9/9/4K4 moves e0e1", Fen::Error::NONE,
                 "4k4/9/9/9/9/9/9/9/9/4K4 r", 1},
        ReadCase{"UpperCaseMovesIsNoTail", kStart + " MOVES h2e2", Fen::Error::NONE, kStart, 0},
        ReadCase{"Empty", "", Fen::Error::EMPTY, "", 0},
        ReadCase{"NineRanks", "4k4/9/9/9/9/9/9/9/4K4 r", Fen::Error::TOO_FEW_RANKS, "", 0},
        ReadCase{"ElevenRanks", "4k4/9/9/9/9/9/9/9/9/9/4K4 r", Fen::Error::TOO_MANY_RANKS, "", 0},
        ReadCase{"TenFilesByDigits", "4k5/9/9/9/9/9/9/9/9/4K4 r", Fen::Error::RANK_TOO_LONG, "", 0},
        ReadCase{"TenFilesByLetters", "ppppkpppp1/9/9/9/9/9/9/9/9/4K4 r", Fen::Error::RANK_TOO_LONG, "", 0},
        ReadCase{"PieceAfterNineFiles", "9p/9/9/9/9/9/9/9/9/4K4 r", Fen::Error::RANK_TOO_LONG, "", 0},
        ReadCase{"UnknownLetter", "4k4/9/9/9/4x4/9/9/9/9/4K4 r", Fen::Error::UNKNOWN_CHARACTER, "", 0},
        ReadCase{"UnknownSymbol", "4k4/9/9/9/4?4/9/9/9/9/4K4 r", Fen::Error::UNKNOWN_CHARACTER, "", 0},
        ReadCase{"ShortMove", kStart + " moves h2e", Fen::Error::BAD_MOVE, kStart, 0},
        ReadCase{"LongMove", kStart + " moves h2e2x", Fen::Error::BAD_MOVE, kStart, 0},
        ReadCase{"UpperCaseSquare", kStart + " moves A0a1", Fen::Error::BAD_MOVE, kStart, 0},
        ReadCase{"FileOffTheBoard", kStart + " moves q1q2", Fen::Error::BAD_MOVE, kStart, 0},
        ReadCase{"BadMoveAfterGoodOnes", kStart + " moves h2e2 h9g7 j0j1 b0c2", Fen::Error::BAD_MOVE, kStart, 2},
        ReadCase{"TwoBlanksMakeAnEmptyMove", kStart + " moves h2e2  h9g7", Fen::Error::BAD_MOVE, kStart, 1}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(Fen, ReportsWhereTheErrorIs) {
  EXPECT_EQ(Fen::read("4k4/9/9/9/4x4/9/9/9/9/4K4 r").offset, 11u);
  // The offset is that of the bad move's first character: 7 for the word moves with its two
  // blanks, then 5 for h2e2 and the blank after it.
  EXPECT_EQ(Fen::read(kStart + " moves h2e2 h9g").offset, kStart.size() + 12);
}

// Points are (file, rank) counted from a0, so the last rank of the text is rank 0. A red piece is
// stored as its bare role, a black one as the role plus ROLE_COUNT.
TEST(Fen, PlacesPiecesOnTheirPoints) {
  const Fen::Position p = Fen::read(kStart).position;
  EXPECT_EQ(p.at(4, 0), PieceType::KING);                            // e0 red general
  EXPECT_EQ(p.at(7, 2), PieceType::CANNON);                          // h2 red cannon
  EXPECT_EQ(p.at(1, 9), PieceType::ROLE_COUNT + PieceType::KNIGHT);  // b9 black horse
  EXPECT_EQ(p.at(8, 6), PieceType::ROLE_COUNT + PieceType::PAWN);    // i6 black soldier
  EXPECT_EQ(p.at(4, 4), Fen::EMPTY_POINT);
  // Reading lists the moves without playing them: the table above expects kStart written back even
  // when a tail follows.
  const Fen::Position moved = Fen::read(kStart + " moves h2e2").position;
  ASSERT_EQ(moved.moves.size(), 1u);
  EXPECT_EQ(moved.moves[0], (Fen::Move{7, 2, 4, 2}));
  EXPECT_EQ(Fen::moveText(moved.moves[0]), "h2e2");
}

// Written ranks never hold two digits in a row, so what the board writes is
// read back to the same position and written again to the same text.
TEST(Fen, WriteReadWriteIsStable) {
  // Each text is already in the form the writer gives, with r or b for the side and nothing after
  // it; a w would come back as r.
  for (const char* text :
       {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "3ak4/4a4/9/9/9/9/9/9/9/1NBAKABN1 r",
        "4k4/9/9/9/9/9/9/9/9/4K4 r", "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 r",
        "R3k3R/9/9/9/9/9/9/9/9/C3K3C b"}) {
    const Fen::Result first = Fen::read(text);
    ASSERT_TRUE(first.ok()) << text;
    const std::string written = Fen::write(first.position);
    EXPECT_EQ(written, text);
    EXPECT_EQ(Fen::read(written).position, first.position) << text;
  }
}

TEST(Fen, ValidateNamesWhatNoGameCanReach) {
  // Generals facing each other on an open file pass, as the second row shows. The black general on
  // e2 stands in a palace, but in red's, and so counts as outside.
  const struct {
    const char* fen;
    Fen::Error error;
  } cases[] = {
      {Fen::START, Fen::Error::NONE},
      {"4k4/9/9/9/9/9/9/9/9/4K4 r", Fen::Error::NONE},
      {"9/9/9/9/9/9/9/9/9/4K4 r", Fen::Error::MISSING_GENERAL},
      {"4k4/9/9/9/9/9/9/9/9/9 r", Fen::Error::MISSING_GENERAL},
      {"4k4/9/9/9/9/9/9/9/9/3KK4 r", Fen::Error::TOO_MANY_PIECES},
      {"4k4/9/9/9/9/9/9/9/9/RRR1K4 r", Fen::Error::TOO_MANY_PIECES},
      {"4k4/9/9/9/9/9/PPPPPP3/9/9/4K4 r", Fen::Error::TOO_MANY_PIECES},
      {"4k4/9/9/9/9/9/9/9/9/K8 r", Fen::Error::GENERAL_OUTSIDE_PALACE},
      {"9/9/9/9/9/9/9/4k4/9/4K4 r", Fen::Error::GENERAL_OUTSIDE_PALACE},
  };
  for (const auto& c : cases) EXPECT_EQ(Fen::validate(Fen::read(c.fen).position), c.error) << c.fen;
}

TEST(PieceType, LettersAndPictureNames) {
  EXPECT_EQ(PieceType::toSymbol(PieceType::BLACK, PieceType::KNIGHT), 'n');
  EXPECT_EQ(PieceType::toSymbol(PieceType::WHITE, PieceType::KING), 'K');
  EXPECT_EQ(PieceType::toSymbol(PieceType::WHITE, static_cast<PieceType::Role>(7)), 0);
  PieceType::Side side;
  PieceType::Role role;
  int letters = 0;
  // An int counter, because an eight-bit one would wrap before reaching 256. Each accepted byte
  // must map back to itself, so a piece has one letter here: seven roles on two sides make 14.
  for (int c = 0; c < 256; ++c) {
    if (!PieceType::fromSymbol(static_cast<char>(c), &side, &role)) continue;
    ++letters;
    EXPECT_EQ(PieceType::toSymbol(side, role), static_cast<char>(c));
  }
  EXPECT_EQ(letters, 14);
  EXPECT_FALSE(PieceType::fromSymbol('x', &side, &role));
  // Fen::read takes E for an elephant, but this table must not: toSymbol would answer B and break
  // the round trip above.
  EXPECT_FALSE(PieceType::fromSymbol('E', &side, &role));
  EXPECT_EQ(PieceType::bitMapName(PieceType::WHITE, PieceType::KING), "RK.png");
  EXPECT_EQ(PieceType::bitMapName(PieceType::BLACK, PieceType::PAWN), "BP.png");
  EXPECT_STREQ(PieceType::styleDirectory(PieceType::NORMAL), "common/pieces/normal/");
  EXPECT_STREQ(PieceType::styleDirectory(PieceType::SHADOW), "common/pieces/shadow/");
}
