// xqengine: the search engine on standard input and output, for any UCCI
// front end or match runner; "perft" and "bench" modes for development.
//
//   xqengine [--data-dir DIR] [--flat]      UCCI on stdin/stdout
//   xqengine perft [FEN] [DEPTH]            move-path counts, depth by depth
//   xqengine bench [DEPTH]                  fixed suite: nodes, time, nodes/s
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Perft.h"
#include "engine/PipeStruct.h"
#include "engine/Search.h"
#include "engine/UcciEngine.h"
#include "tools/engine/BenchSuite.h"

#ifndef XQ_ASSET_DIR
#define XQ_ASSET_DIR "assets"
#endif

namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int RunPerft(const char *szFen, int nDepth) {
  PreGenInit();
  static PositionStruct pos;
  pos.FromFen(szFen);
  pos.PreEvaluate();
  for (int d = 1; d <= nDepth; d++) {
    auto t0 = std::chrono::steady_clock::now();
    long long n = Perft(pos, d);
    double s = Seconds(t0);
    std::printf("perft %d: %lld leaves, %.3f s, %.1f M leaves/s\n", d, n, s, s > 0 ? n / s / 1e6 : 0.0);
  }
  return 0;
}

// Searches every bench position to a fixed depth with the book and
// randomness off, so node counts are the same on every run.
int RunBench(int nDepth) {
  int fd = open("/dev/null", O_WRONLY);
  serverReadFD = fd;
  serverWriteFD = fd;
  pipeStd.Open();
  if (!EngineBoot()) return 1;
  Search.bUseBook = false;
  Search.bBatch = true;
  long long nTotal = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < BENCH_POSITION_COUNT; i++) {
    char szLine[512];
    std::snprintf(szLine, sizeof(szLine), "position %s", cszBenchPositions[i]);
    UcciCommStruct ucs;
    int nCommand = ParseIdleCommand(szLine, ucs);
    EngineRunCommand(nCommand, ucs);
    auto t1 = std::chrono::steady_clock::now();
    Search.nGoMode = UCCI_GO_DEPTH;
    SearchMain(nDepth);
    long long n = SearchNodes();
    nTotal += n;
    uint32_t dw = MOVE_COORD(SearchLastBestMove());
    std::printf("%2d  %-12lld %7.3f s  best %.4s score %d\n", i + 1, n, Seconds(t1),
                reinterpret_cast<const char *>(&dw), SearchLastScore());
  }
  double s = Seconds(t0);
  std::printf("nodes %lld  time %.3f s  nps %.0f\n", nTotal, s, s > 0 ? nTotal / s : 0.0);
  EngineShutdown();
  close(fd);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 2 && std::strcmp(argv[1], "perft") == 0) {
    const char *szFen = argc >= 3 ? argv[2] : cszStartFen;
    int nDepth = argc >= 4 ? std::atoi(argv[3]) : 5;
    return RunPerft(szFen, nDepth);
  }
  if (argc >= 2 && std::strcmp(argv[1], "bench") == 0) return RunBench(argc >= 3 ? std::atoi(argv[2]) : 9);

  const char *szDataDir = XQ_ASSET_DIR;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      szDataDir = argv[++i];
    } else if (std::strcmp(argv[i], "--flat") == 0) {
      PreEvalEx.bFlatTables = true;
    } else {
      std::fprintf(stderr, "usage: xqengine [--data-dir DIR] [--flat] | perft [FEN] [DEPTH] | bench [DEPTH]\n");
      return 2;
    }
  }
  // The data directory doubles as the writable one: the book is read in place.
  EngineFileHooks hooks{};
  std::snprintf(hooks.szWritableDir, sizeof(hooks.szWritableDir), "%s/", szDataDir);
  SetEngineDataDir(szDataDir);
  SetEngineFileHooks(&hooks);
  serverReadFD = 0;
  serverWriteFD = 1;
  engine_force_exit = false;
  return AIEngine();
}
