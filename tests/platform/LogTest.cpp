/*
 * Checks the log through LogCapture, which collects the lines written while it is alive. Captures
 * nest: the innermost one takes the lines, and its end hands them back to the one around it.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::Log;
using platform::LogCapture;

TEST(Log, FormatsPrintfStyleLines) {
  LogCapture capture;
  Log::write("db path: %s", "/data/userdata.db");
  Log::write("Version: %d.%d.%d", 1, 5, 2);
  Log::write("Error initializing DB\n");
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"db path: /data/userdata.db", "Version: 1.5.2", "Error initializing DB\n"}));
}

TEST(Log, CapturesNestAndRestore) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::write("inner");
    EXPECT_TRUE(inner.contains("inner"));
  }
  Log::write("outer");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"outer"});
}

// The threads are joined before the count, so no writer is left. A torn line would lower the
// count, and a lost one would also lower the total of 4000.
TEST(Log, LinesFromManyThreadsAreWholeAndCounted) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 500; ++i) Log::write("line %s", "from a worker");
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.count("line from a worker"), 8 * 500);
  EXPECT_EQ(capture.lines().size(), 8u * 500u);
}
