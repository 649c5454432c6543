/*
 * Checks how a version text is split into three strings and folded into one comparable number, and
 * how the Version singleton takes its values from the host. The parsing table runs both static
 * functions on every row; the singleton test sets the host version first, because the first
 * getInstance call reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "services/Version.h"
#include "tests/services/ServicesTest.h"

namespace {

// The number is major times 100 plus minor, without the patch: 2.1.3 gives 201 and 1.10 gives 110.
struct ParseCase {
  const char* text;
  const char* major;
  const char* minor;
  const char* patch;
  int number;  // parseVersion
};

// GoogleTest finds this by argument lookup and prints the text in place of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class VersionParse : public ::testing::TestWithParam<ParseCase> {};

}  // namespace

TEST_P(VersionParse, SplitsAtTheFirstTwoDots) {
  const ParseCase& c = GetParam();
  // The filler "x" would show up if parse left an output untouched.
  std::string major = "x", minor = "x", patch = "x";
  Version::parse(c.text, major, minor, patch);
  EXPECT_EQ(major, c.major);
  EXPECT_EQ(minor, c.minor);
  EXPECT_EQ(patch, c.patch);
  EXPECT_EQ(Version::parseVersion(c.text), c.number);
}

// A missing minor or patch becomes "0", and so does an empty patch, but an empty major or minor
// stays empty, as ".." shows. Text that is no number counts as 0, and a value too large stops at
// the largest int.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionParse,
    ::testing::Values(ParseCase{"2.1.3", "2", "1", "3", 201}, ParseCase{"1.5", "1", "5", "0", 105},
                      ParseCase{"7", "7", "0", "0", 700}, ParseCase{"1.2.", "1", "2", "0", 102},
                      ParseCase{"", "", "0", "0", 0}, ParseCase{"1.4.9", "1", "4", "9", 104},
                      ParseCase{"1.10", "1", "10", "0", 110}, ParseCase{"1.04", "1", "04", "0", 104},
                      ParseCase{"1.2.3.4", "1", "2", "3.4", 102}, ParseCase{"beta", "beta", "0", "0", 0},
                      ParseCase{"..", "", "", "0", 0},
                      ParseCase{"99999999999.99999999999", "99999999999", "99999999999", "0", 2147483647}));

TEST_F(ServicesTest, VersionReadsTheHostVersionOnce) {
  setAppVersion("1.5.2rc");
  platform::LogCapture log;
  Version* version = Version::getInstance();
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->major, 1);
  EXPECT_EQ(version->minor, 5);
  EXPECT_EQ(version->patch, Version::MARKET_IOS);
  // The suffix "rc" is dropped from the patch, and exactly one line is logged.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Version: 1.5.2"});
  setAppVersion("2.0.0");
  EXPECT_EQ(Version::getInstance(), version);
  EXPECT_EQ(version->major, 1) << "the version is read once";
}
