// The xqengine program as a developer runs it: its perft arguments and the
// bench's node count, the search's signature.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

struct ToolRun {
  int nExit;
  std::string strOutput;  // standard output and error together
};

ToolRun RunEngine(const std::string &args) {
  std::string command = std::string("'") + XQ_ENGINE_EXE + "' " + args + " 2>&1";
  FILE *fp = popen(command.c_str(), "r");
  if (fp == nullptr) return {-1, "popen failed"};
  ToolRun run{0, ""};
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), fp)) > 0) run.strOutput.append(buf, n);
  int status = pclose(fp);
  run.nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

constexpr const char *kStart = "'rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w'";

struct PerftArgsCase {
  std::string args;
  const char *szExpected;  // a line of the output (leaf counts: the start position's published figures)
};

TEST(XqEngineToolTest, PerftTakesALoneNumberAsTheDepthFromTheStart) {
  const PerftArgsCase cases[] = {
      {"perft 3", "perft 3: 79666 leaves"},
      {std::string("perft ") + kStart + " 2", "perft 2: 1920 leaves"},
  };
  for (const PerftArgsCase &c : cases) {
    ToolRun run = RunEngine(c.args);
    EXPECT_EQ(run.nExit, 0) << c.args << "\n" << run.strOutput;
    EXPECT_NE(run.strOutput.find(c.szExpected), std::string::npos) << c.args << "\n" << run.strOutput;
    EXPECT_EQ(run.strOutput.find(" 0 leaves"), std::string::npos) << c.args << "\n" << run.strOutput;
  }
}

TEST(XqEngineToolTest, PerftRefusesWhatItCannotRead) {
  const PerftArgsCase cases[] = {
      {"perft 5x", "cannot read the position \"5x\""},
      {"perft notafen 2", "cannot read the position"},
      {"perft 'rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR1 w' 2", "9 files"},  // ten files
      {"perft 'rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9 w' 2", "10 ranks"},
      {"perft 'rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x' 2", "side to move"},
      {"perft '3k5/9/9/9/9/9/9/9/9/RRR1K4 w' 2", "more pieces"},  // a side has two rooks
      {"perft '9/9/9/9/9/9/9/9/9/4K4 w' 2", "no king"},
      {std::string("perft ") + kStart + " x", "depth \"x\""},
      {std::string("perft ") + kStart + " 0", "depth \"0\""},
  };
  for (const PerftArgsCase &c : cases) {
    ToolRun run = RunEngine(c.args);
    EXPECT_NE(run.nExit, 0) << c.args << "\n" << run.strOutput;
    EXPECT_NE(run.strOutput.find(c.szExpected), std::string::npos) << c.args << "\n" << run.strOutput;
    EXPECT_EQ(run.strOutput.find("leaves"), std::string::npos) << c.args << "\n" << run.strOutput;
  }
}

// The total of today's search, recorded. A change meant only to make the
// engine faster must leave it; a change that moves it changes the search
// (what it visits, in which order, or what it keeps) and must say so, with
// the new figure recorded here and in docs/engine.md.
TEST(XqEngineToolTest, BenchNodeCountIsTheSearchSignature) {
  constexpr long long kSignatureDepth8 = 5769996;
  ToolRun run = RunEngine("bench 8");
  ASSERT_EQ(run.nExit, 0) << run.strOutput;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.strOutput, m, std::regex("\\nnodes ([0-9]+) ")));
  EXPECT_EQ(std::stoll(m[1]), kSignatureDepth8) << run.strOutput;
}

}  // namespace
