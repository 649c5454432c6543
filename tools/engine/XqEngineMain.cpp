// xqengine: the search engine on standard input and output, for any UCCI
// front end or match runner; "perft" and "bench" modes for development.
//
//   xqengine [--data-dir DIR] [--flat]      UCCI on stdin/stdout
//   xqengine perft [FEN] [DEPTH]            move-path counts, depth by depth
//   xqengine bench [DEPTH]                  fixed suite: nodes, time, nodes/s
//
// The bench's total node count is the search's signature: a change that only
// makes the engine faster leaves it alone (a ctest holds it).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Perft.h"
#include "engine/PipeStruct.h"
#include "engine/PositionStruct.h"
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

bool IsDepth(const char *sz) { return *sz != '\0' && std::strspn(sz, "0123456789") == std::strlen(sz); }

// A depth argument within [1, nMax], or 0.
int ParseDepth(const char *sz, int nMax) {
  if (!IsDepth(sz) || std::strlen(sz) > 3) return 0;
  int n = std::atoi(sz);
  return n <= nMax ? n : 0;
}

// Why the text cannot be read as a position, or nullptr. The engine's own
// reader skips what it does not know (a front end's bad line must not stop
// it); a count over a position it half read would be a wrong count.
const char *FenProblem(const char *szFen) {
  int nRanks = 1, nFiles = 0, nPieces = 0;
  const char *p = szFen;
  for (; *p != '\0' && *p != ' '; p++) {
    char c = *p;
    if (c == '/') {
      if (nFiles != 9) return "a rank does not hold 9 files";
      nRanks++;
      nFiles = 0;
      continue;
    }
    if (c >= '1' && c <= '9') {
      nFiles += c - '0';
    } else if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && PositionStruct::FenPiece(c) != NO_KIND) {
      nFiles++;
      nPieces++;
    } else {
      return "a character that names no piece";
    }
    if (nFiles > 9) return "a rank does not hold 9 files";
  }
  if (nRanks != 10) return "not 10 ranks";
  if (nFiles != 9) return "a rank does not hold 9 files";
  if (*p == ' ') p++;
  if (*p != '\0' && *p != 'w' && *p != 'r' && *p != 'b') return "no side to move (w or b)";
  if (p[0] != '\0' && p[1] != '\0' && p[1] != ' ') return "no side to move (w or b)";
  static PositionStruct pos;
  pos.FromFen(szFen);
  int nPlaced = 0;
  for (int pc = 16; pc < 48; pc++) nPlaced += pos.ucsqPieces[pc] != 0 ? 1 : 0;
  if (nPlaced != nPieces) return "more pieces of a kind than a side has";
  if (pos.ucsqPieces[SIDE_TAG(0)] == 0 || pos.ucsqPieces[SIDE_TAG(1)] == 0) return "a side has no king";
  return nullptr;
}

int RunPerft(const char *szFen, int nDepth) {
  PreGenInit();
  const char *szProblem = FenProblem(szFen);
  if (szProblem != nullptr) {
    std::fprintf(stderr, "xqengine perft: cannot read the position \"%s\": %s\n", szFen, szProblem);
    return 2;
  }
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

// "perft [FEN] [DEPTH]": a lone number is the depth from the start.
int PerftCommand(int argc, char **argv) {
  const char *szFen = cszStartFen;
  const char *szDepth = "5";
  if (argc == 3 && IsDepth(argv[2])) {
    szDepth = argv[2];
  } else if (argc >= 3) {
    szFen = argv[2];
    if (argc >= 4) szDepth = argv[3];
  }
  int nDepth = ParseDepth(szDepth, 20);
  if (nDepth == 0) {
    std::fprintf(stderr, "xqengine perft: the depth \"%s\" is not a number from 1 to 20\n", szDepth);
    return 2;
  }
  return RunPerft(szFen, nDepth);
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
  if (argc >= 2 && std::strcmp(argv[1], "perft") == 0) return PerftCommand(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "bench") == 0) {
    int nDepth = argc >= 3 ? ParseDepth(argv[2], UNIQUE_MAX_DEPTH) : 9;
    if (nDepth == 0) {
      std::fprintf(stderr, "xqengine bench: the depth \"%s\" is not a number from 1 to %d\n", argv[2],
                   UNIQUE_MAX_DEPTH);
      return 2;
    }
    return RunBench(nDepth);
  }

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
