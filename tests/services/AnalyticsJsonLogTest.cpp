/*
 * Checks how analytics events become lines of JSON, first through the bare conversion and then
 * along the whole path. There the Firebase wrapper's calls reach a log attached to the SDK, and
 * the log writes them to a file in the writable directory. A last case covers a log whose file
 * cannot be opened.
 */
#include "platform/host/AnalyticsJsonLog.h"

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "tests/services/AdsFixture.h"
#include "tests/support/TempDir.h"

using platform::AnalyticsJsonLog;
using Event = platform::sdk::Analytics::Event;
using Parameter = platform::sdk::Analytics::Parameter;

TEST(AnalyticsJsonLog, EventsBecomeOneLineOfJsonEach) {
  const std::pair<Event, std::string> cases[] = {
      {Event{"opened", {}}, R"({"time":7,"event":"opened","params":{}})"},
      {Event{"select_content", {{"content_type", std::string("ADS")}, {"item_id", std::string("NONE")}}},
       R"({"time":7,"event":"select_content","params":{"content_type":"ADS","item_id":"NONE"}})"},
      {Event{"post_score", {{"score", int64_t{-900}}, {"level", int64_t{4}}, {"ratio", 0.25}}},
       R"({"time":7,"event":"post_score","params":{"score":-900,"level":4,"ratio":0.25}})"},
      {Event{"odd", {{"say \"hi\"", std::string("a\\b\n\x01\xe6\xa3\x8b")}}},
       "{\"time\":7,\"event\":\"odd\",\"params\":{\"say \\\"hi\\\"\":\"a\\\\b\\n\\u0001\xe6\xa3\x8b\"}}"},
      {Event{"nan", {{"x", 0.0 / 0.0}}}, R"({"time":7,"event":"nan","params":{"x":null}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalyticsJsonLog::toJson(c.first, 7), c.second);
}

class AnalyticsJsonLogFileTest : public AdsFixture {};

TEST_F(AnalyticsJsonLogFileTest, TheWrappersEventsAreAppendedToTheFileInTheWritableDirectory) {
  TempDir dir;
  platform::FileUtils::getInstance()->setWritablePath(dir.path());
  // The earlier line must survive, which shows that opening the log does not truncate the file.
  dir.write(AnalyticsJsonLog::FILE_NAME, "{\"earlier\":1}\n");
  {
    // The fixed clock makes the whole file comparable as text; the inner scope destroys the log
    // before the file is read.
    AnalyticsJsonLog log(AnalyticsJsonLog::defaultPath(), [] { return int64_t{1000}; });
    ASSERT_TRUE(log.isOpen());
    log.attachToSdk();
    Firebase::getInstance()->LogEventSelectContent("MainMenuScene", "FightScene");
    Firebase::getInstance()->LogEventLevelUp(3, "ChallengeScene");
    AnalyticsJsonLog::detachFromSdk();
    // Sent after detaching, so "after" must not show up in the file.
    Firebase::getInstance()->LogEvent("after");
  }
  EXPECT_EQ(dir.read(AnalyticsJsonLog::FILE_NAME),
            "{\"earlier\":1}\n"
            R"({"time":1000,"event":"select_content","params":{"content_type":"MainMenuScene","item_id":"FightScene"}})"
            "\n"
            R"({"time":1000,"event":"level_up","params":{"level":3,"character":"ChallengeScene"}})"
            "\n");
}

TEST_F(AnalyticsJsonLogFileTest, AnUnwritablePlaceLosesTheEventsQuietly) {
  TempDir dir;
  // Nothing creates the "missing" directory, so the open fails, and write() must still return
  // normally.
  AnalyticsJsonLog log(dir.path() + "missing/analytics.jsonl");
  EXPECT_FALSE(log.isOpen());
  log.write(Event{"opened", {}});
}
