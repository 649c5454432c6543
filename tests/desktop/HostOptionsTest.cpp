/*
 * Checks the parsing of the host's command line into a HostOptions: every option at once, the
 * defaults of an empty line, and lines that must be refused. HostOptions::parse fills the object
 * passed to it, returns whether the line was accepted and puts the reason for a refusal in the
 * error string.
 */
#include "desktop/HostOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(HostOptionsTest, ReadsEveryOption) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(HostOptions::parse(
      {"--size",   "800x600",   "--software",   "--frames", "12",         "--screenshot", "s.png",
       "--script", "a.script",  "--output-dir", "out",      "--data-dir", "/tmp/d",       "--asset-root",
       "/a",       "--country", "TW",           "--wifi",   "off",        "book.pgn"},
      o, error))
      << error;
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_TRUE(o.software);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.script, "a.script");
  EXPECT_EQ(o.outputDir, "out");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetRoot, "/a");
  EXPECT_EQ(o.countryCode, "TW");
  // wifi has three states: 0 after "off", and -1 when the option is absent, as the defaults test
  // shows.
  EXPECT_EQ(o.wifi, 0);
  // The one argument without an option name is taken as the chessbook; a second one is refused,
  // see RefusesBadValues.
  EXPECT_EQ(o.chessbook, "book.pgn");
  EXPECT_TRUE(o.isAutomated());
}

TEST(HostOptionsTest, DefaultsArePlayable) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(HostOptions::parse({}, o, error));
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_EQ(o.wifi, -1);
  EXPECT_FALSE(o.isAutomated());
}

TEST(HostOptionsTest, RefusesBadValues) {
  // "10x10" is well formed and still refused, so the size is checked for its range too. The lone
  // "--frames" lacks its value.
  const std::vector<std::vector<std::string>> cases = {{"--size", "540"}, {"--size", "10x10"}, {"--frames", "0"},
                                                       {"--frames", "x"}, {"--wifi", "maybe"}, {"--frames"},
                                                       {"--bogus"},       {"a.pgn", "b.pgn"}};
  for (const auto& args : cases) {
    // Fresh objects for each case, so an error left by one line cannot satisfy the check of the
    // next.
    HostOptions o;
    std::string error;
    EXPECT_FALSE(HostOptions::parse(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
