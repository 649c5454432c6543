// Speed of the hot paths: perft (generation and MakeMove) and search nodes
// per second on the fixed bench suite.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "engine/Perft.h"
#include "engine/PipeStruct.h"
#include "engine/Search.h"
#include "engine/UcciEngine.h"
#include "tools/engine/BenchSuite.h"

namespace {

// Measures move generation by perft from the start position, then fixed-depth searches over the
// bench suite and whole timed searches started by command. The two search benchmarks share
// process-wide engine state, so each points the server descriptors at /dev/null before opening the
// pipe and booting, and shuts the engine down before closing the descriptor.
void BM_PerftStart(benchmark::State &state) {
  PreGenInit();
  auto pos = std::make_unique<PositionStruct>();
  pos->FromFen(cszStartFen);
  pos->PreEvaluate();
  int64_t nLeaves = 0;
  for (auto _ : state) nLeaves += Perft(*pos, int(state.range(0)));
  // kIsRate divides the total by elapsed time, so nLeaves has to add up over all iterations.
  state.counters["leaves/s"] = benchmark::Counter(double(nLeaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftStart)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_SearchBench(benchmark::State &state) {
  int fd = open("/dev/null", O_WRONLY);
  serverReadFD = serverWriteFD = fd;
  pipeStd.Open();
  EngineBoot();
  Search.bUseBook = false;
  Search.bBatch = true;
  int64_t nNodes = 0;
  for (auto _ : state) {
    for (const char *szArgs : cszBenchPositions) {
      char szLine[512];
      std::snprintf(szLine, sizeof(szLine), "position %s", szArgs);
      UcciCommStruct ucs;
      EngineRunCommand(ParseIdleCommand(szLine, ucs), ucs);
      // SearchMain is called directly, with no go command to select the mode, so it is set here.
      Search.nGoMode = UCCI_GO_DEPTH;
      SearchMain(int(state.range(0)));
      nNodes += SearchNodes();
    }
  }
  state.counters["nodes/s"] = benchmark::Counter(double(nNodes), benchmark::Counter::kIsRate);
  EngineShutdown();
  close(fd);
}
BENCHMARK(BM_SearchBench)->Arg(8)->Unit(benchmark::kMillisecond);

// What the time rules actually use against the budget of "go time".
void BM_TimeUse(benchmark::State &state) {
  int fd = open("/dev/null", O_WRONLY);
  serverReadFD = serverWriteFD = fd;
  pipeStd.Open();
  EngineBoot();
  Search.bUseBook = false;
  Search.bBatch = true;
  for (auto _ : state) {
    char szLine[128];
    std::snprintf(szLine, sizeof(szLine), "position startpos moves h2e2 h9g7");
    UcciCommStruct ucs;
    EngineRunCommand(ParseIdleCommand(szLine, ucs), ucs);
    // The buffer is reused only after the position command has run.
    std::snprintf(szLine, sizeof(szLine), "go time %d", int(state.range(0)));
    EngineRunCommand(ParseIdleCommand(szLine, ucs), ucs);
  }
  // A plain value, not a rate: for Arg(1000) it shows 1000 beside the measured milliseconds per
  // iteration.
  state.counters["budget_ms"] = double(state.range(0));
  EngineShutdown();
  close(fd);
}
// The fixed count replaces the library's own choice of iterations, keeping the 3000 case to two
// searches.
BENCHMARK(BM_TimeUse)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
