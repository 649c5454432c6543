/*
 * Pins down the text conversions in Utils: numbers to strings, splitting on a delimiter, moves
 * between board points and four-character text, and moves to spoken notation. The first three
 * groups call static functions directly with fixed inputs, and the splitting rules run as one
 * parameterized case per table row. The notation tests need more: the fixture copies a real
 * language file into the test assets and switches the language before any move is described.
 */
#include "services/Utils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/HostDevice.h"
#include "services/Localization.h"
#include "tests/services/ServicesTest.h"

#include <clocale>
#include <locale>
#include <string>
#include <vector>

// Floats follow the stream default of six significant digits, which is why 2/3 becomes 0.666667.
// Scientific form starts when the decimal exponent reaches 6 or drops below -4: 123456 (exponent
// 5) and 0.0001 (exponent -4) stay plain, while 1e7 and 0.00001 do not. A char is written as the
// character itself, even a control character, and not as its code.
TEST(UtilsToString, FormatsLikeTheClassicStreamOutput) {
  EXPECT_EQ(Utils::toString<int>(0), "0");
  EXPECT_EQ(Utils::toString<int>(-12), "-12");
  EXPECT_EQ(Utils::toString<long long>(1700000000123LL), "1700000000123");
  EXPECT_EQ(Utils::toString<long long>(-5000000000LL), "-5000000000");
  EXPECT_EQ(Utils::toString<char>('e'), "e");
  EXPECT_EQ(Utils::toString<char>('\x01'), std::string(1, '\x01'));
  EXPECT_EQ(Utils::toString<float>(9.0f), "9");
  EXPECT_EQ(Utils::toString<float>(0.5f), "0.5");
  EXPECT_EQ(Utils::toString<float>(2.0f / 3.0f), "0.666667");
  EXPECT_EQ(Utils::toString<float>(1e7f), "1e+07");
  EXPECT_EQ(Utils::toString<float>(123456.0f), "123456");
  EXPECT_EQ(Utils::toString<float>(0.0001f), "0.0001");
  EXPECT_EQ(Utils::toString<float>(0.00001f), "1e-05");
}

// A global locale with a decimal comma or digit grouping must not leak into
// move texts or numbers sent to the engine.
TEST(UtilsToString, IgnoresTheGlobalLocale) {
  // Under this facet an ordinary stream would write 1234567 as 1.234.567 and 0.5 as 0,5, so a leak
  // shows in either check. The grouping string holds the byte value 3, a group size, and not the
  // digit '3'.
  struct Grouping : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // The locale owns the facet and deletes it, so the bare new needs no matching delete. The global
  // locale is process-wide and has to be put back for the tests that follow; the checks in between
  // are EXPECTs, so a failed one still reaches the restore.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
  EXPECT_EQ(Utils::toString<int>(1234567), "1234567");
  EXPECT_EQ(Utils::toString<float>(0.5f), "0.5");
  std::locale::global(previous);
}

struct SplitCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  std::string text;
  char delimiter;
  std::vector<std::string> pieces;
};

class UtilsSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(UtilsSplit, FollowsTheEdgeRules) {
  EXPECT_EQ(Utils::splitString(GetParam().text, GetParam().delimiter), GetParam().pieces);
}

// A piece ends at each delimiter, and text left after the last one forms a final piece only if it
// is not empty. So "a,b," gives two pieces and "," gives one empty piece, while "" gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtilsSplit,
    testing::Values(SplitCase{"EmptyPieceBetweenAdjacentDelimiters", "a,,b", ',', {"a", "", "b"}},
                    SplitCase{"LeadingDelimiterGivesEmptyFirstPiece", ",a", ',', {"", "a"}},
                    SplitCase{"TrailingDelimiterAddsNothing", "a,b,", ',', {"a", "b"}},
                    SplitCase{"EmptyTextGivesNoPiece", "", ',', {}},
                    SplitCase{"NoDelimiterGivesTheWholeText", "abc", ',', {"abc"}},
                    SplitCase{"LoneDelimiterGivesOneEmptyPiece", ",", ',', {""}},
                    SplitCase{
                        "PositionWithTwoMoves",
                        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r moves h2e2 h9g7",
                        ' ',
                        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", "r", "moves", "h2e2", "h9g7"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(UtilsMoveText, ConvertsBetweenPointsAndText) {
  // The x coordinate is the letter counted from 'a' and y is the digit: 7 gives 'h' and 2 gives
  // '2'. Valid points run from a0 (0, 0) to i9 (8, 9).
  EXPECT_EQ(Utils::toUcciMove(7.0f, 2.0f, 4.0f, 2.0f), "h2e2");
  EXPECT_EQ(Utils::toUcciMove(Utils::Point{4, 0}, Utils::Point{4, 1}), "e0e1");
  EXPECT_EQ(Utils::toUcciMove(Utils::Point{0, 9}, Utils::Point{8, 0}), "a9i0");

  const std::vector<Utils::Point> points = Utils::toVecMove("h2e2");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 7.0f);
  EXPECT_EQ(points[0].y, 2.0f);
  EXPECT_EQ(points[1].x, 4.0f);
  EXPECT_EQ(points[1].y, 2.0f);
}

// Each character is checked on its own, so no text maps to a point off the
// board and a short text is never read past its end.
TEST(UtilsMoveText, TextsThatNameNoBoardPointsGiveNoPoints) {
  // The last few texts sit right at the limits: 'j' follows the last file 'i', ':' follows '9' and
  // '/' precedes '0' in the character table. In "h2 e2" the space falls where the second letter
  // belongs.
  for (const char* text : {"", "h2e", "A0a1", "q1q2", "j0j1", "a:a1", "h2e/", "h2 e2"})
    EXPECT_TRUE(Utils::toVecMove(text).empty()) << text;
  // Only the first four characters count; what follows them is ignored.
  EXPECT_EQ(Utils::toVecMove("i9a0x").size(), 2u);
}

namespace {

// With the game's own language files.
class MoveDescription : public ServicesTest {
 protected:
  // The file must be in place and the language set before Localization is reset, so that the next
  // lookup starts from both. A source file that cannot be opened yields an empty asset here, and
  // the failure shows only later in the compared texts.
  void language(platform::HostDevice::Language language, const char* file) {
    std::ifstream in(std::string(XQ_SOURCE_DIR) + "/assets/language/" + file, std::ios::binary);
    assets.write(std::string("language/") + file, std::string(std::istreambuf_iterator<char>(in), {}));
    platform::HostDevice::getInstance().setLanguage(language);
    Localization::resetForTesting();
  }
};

}  // namespace

TEST_F(MoveDescription, EachPieceSideAndDirection) {
  // Upper-case pieces count files from the right, lower-case ones from the left: for 'C' h2e2 goes
  // from file 9-7=2 to 9-4=5, for 'n' h9g7 goes from 8 to 7. The last number is the target file
  // for sideways moves and for horse, advisor and elephant; otherwise it is the number of ranks
  // moved. Forward means rising ranks for upper case and falling ranks for lower case, so h7h2 is
  // forward 5 for 'c'.
  struct Case {
    const char* move;
    char letter;
    const char* english;
    const char* chinese;
  } cases[] = {
      {"h2e2", 'C', "Cannon II across V", "炮二平五"},      {"h9g7", 'n', "Horse 8 forward 7", "馬8进7"},
      {"h0g2", 'N', "Horse II forward III", "傌二进三"},    {"a0a2", 'R', "Chariot IX forward II", "俥九进二"},
      {"i9i7", 'r', "Chariot 9 forward 2", "車9进2"},       {"e6e5", 'p', "Soldier 5 forward 1", "卒5进1"},
      {"e1e0", 'K', "General V back I", "帥五退一"},        {"f0e1", 'A', "Advisor IV forward V", "仕四进五"},
      {"c9e7", 'b', "Elephant 3 forward 5", "象3进5"},      {"h7h2", 'c', "Cannon 8 forward 5", "砲8进5"},
      {"b2b9", 'C', "Cannon VIII forward VII", "炮八进七"},
  };
  language(platform::HostDevice::Language::English, "en-US.lang.json");
  for (const Case& c : cases) EXPECT_EQ(Utils::convertMoveToString(c.move, c.letter), c.english) << c.move;
  language(platform::HostDevice::Language::Chinese, "zh-CN.lang.json");
  for (const Case& c : cases) EXPECT_EQ(Utils::convertMoveToString(c.move, c.letter), c.chinese) << c.move;
  // A move that names no two board points, or a letter that names no piece, gives an empty
  // description instead of a partial one.
  for (const char* off : {"j0a0", "a0a", "h2e", ""}) EXPECT_EQ(Utils::convertMoveToString(off, 'C'), "") << off;
  EXPECT_EQ(Utils::convertMoveToString("h2e2", 'x'), "");
}
