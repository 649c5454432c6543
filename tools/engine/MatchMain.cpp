// match: plays two UCCI engines against each other from a set of openings,
// each opening twice with colours swapped, and prints wins, draws, losses and
// an Elo estimate for the first engine. The referee is the engine's own
// position model (legality, mate, repetition verdicts, draw rules).
//
//   match --engine1 CMD --engine2 CMD [--games N] [--jobs J]
//         [--time1 MS] [--time2 MS] | [--nodes N] | [--depth D]
//         [--openings FILE] [--usebook] [--setoption TEXT] [--record FILE]
//
// Games run in parallel (J at a time, each with its own engine processes).
// --openings reads one opening a line (coordinate moves from the start
// position, or "startpos" for none) in place of the built-in ones; --usebook leaves the engines'
// books on; --setoption sends "setoption TEXT" to both engines (for example
// "randomness small" for self-play data); --record appends every game as
// "RESULT moves..." with RESULT red's score 1, 0.5 or 0.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/PositionStruct.h"
#include "tools/engine/UcciClient.h"

namespace {

// Openings of common practice, a few plies each, so the games differ.
const char *const kOpenings[] = {
    "h2e2 h9g7",           "h2e2 b9c7 h0g2", "c3c4 g6g5", "b2e2 h7e7",           "g3g4 c6c5", "b0c2 h9g7",
    "h2e2 h7e7 h0g2 h9g7", "c3c4 b9c7 b0c2", "b2d2 h9g7", "h2f2 b9c7",           "h2e2 c6c5", "g0e2 h7e7",
    "b2e2 b9c7 b0c2 a9b9", "h0g2 c6c5 g3g4", "h2e2 b7e7", "c3c4 h9g7 b0c2 c6c5",
};
constexpr int kOpeningCount = sizeof(kOpenings) / sizeof(kOpenings[0]);

struct Settings {
  std::string engine[2];
  std::string go[2];
  std::vector<std::string> openings;
  std::vector<std::string> options;
  bool bUseBook = false;
  std::string record;
  int games = 32;
  int jobs = 4;
  int timeoutMs[2] = {60000, 60000};
};

// +1 first engine wins, 0 draw, -1 it loses; the moves played go to `moves`.
int PlayGame(const Settings &s, int nOpening, bool bFirstIsRed, std::string &moves) {
  UcciClient engines[2];
  for (int i = 0; i < 2; i++) {
    if (!engines[i].Start(s.engine[i])) {
      std::fprintf(stderr, "engine %d did not start: %s\n", i + 1, s.engine[i].c_str());
      std::exit(1);
    }
    engines[i].Send(s.bUseBook ? "setoption usebook true" : "setoption usebook false");
    for (const std::string &option : s.options) engines[i].Send("setoption " + option);
  }
  auto pos = std::make_unique<PositionStruct>();
  pos->FromFen(cszStartFen);
  moves.clear();
  auto play = [&](int mv) {
    uint32_t dw = MOVE_COORD(mv);
    moves += (moves.empty() ? "" : " ") + std::string(reinterpret_cast<const char *>(&dw), 4);
  };
  const char *p = s.openings.empty() ? kOpenings[nOpening % kOpeningCount]
                                     : s.openings[size_t(nOpening) % s.openings.size()].c_str();
  if (std::strcmp(p, "startpos") == 0) p = "";  // the books' own openings
  while (*p != '\0') {
    uint32_t dw;
    std::memcpy(&dw, p, 4);
    int mv = COORD_MOVE(dw);
    if (!pos->LegalMove(mv) || !pos->MakeMove(mv)) break;
    play(mv);
    p += p[4] == ' ' ? 5 : 4;
    if (p[-1] == ' ' && p[0] == '\0') break;
  }
  auto result = [&](int nRedScore) { return bFirstIsRed ? nRedScore : -nRedScore; };
  for (int nPly = 0; nPly < 300; nPly++) {
    int sd = pos->sdPlayer;
    int nEngine = (sd == 0) == bFirstIsRed ? 0 : 1;
    UcciClient &e = engines[nEngine];
    e.Send("position startpos moves " + moves);
    e.Send(s.go[nEngine]);
    std::string line = e.AwaitResult(s.timeoutMs[nEngine]);
    int nMoverScore = sd == 0 ? 1 : -1;  // red's view of "the mover wins"
    if (line.empty() || line.compare(0, 10, "nobestmove") == 0) return result(-nMoverScore);
    if (line.find(" resign") != std::string::npos) return result(-nMoverScore);
    uint32_t dw = 0;
    if (line.size() < 13) return result(-nMoverScore);
    std::memcpy(&dw, line.c_str() + 9, 4);
    int mv = COORD_MOVE(dw);
    if (mv == 0 || !pos->LegalMove(mv) || !pos->MakeMove(mv)) {
      std::fprintf(stderr, "illegal move from engine %d: %s\n", nEngine + 1, line.c_str());
      return result(-nMoverScore);
    }
    play(mv);
    if (pos->IsMate()) return result(nMoverScore);
    int nRep = pos->RepStatus(3);
    if (nRep == 1) return 0;
    if (nRep == 3) return result(nMoverScore);   // the side to move offended
    if (nRep == 5) return result(-nMoverScore);  // the mover offended
    if (pos->IsDraw()) return 0;
  }
  return 0;
}

void Usage() {
  std::fprintf(stderr,
               "usage: match --engine1 CMD --engine2 CMD [--games N] [--jobs J]\n"
               "             [--time1 MS --time2 MS | --nodes N | --depth D]\n"
               "             [--openings FILE] [--usebook] [--setoption TEXT] [--record FILE]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char **argv) {
  PreGenInit();
  Settings s;
  s.go[0] = s.go[1] = "go time 100";
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--usebook") {
      s.bUseBook = true;
      continue;
    }
    if (i + 1 >= argc) Usage();
    std::string v = argv[++i];
    if (a == "--engine1") {
      s.engine[0] = v;
    } else if (a == "--engine2") {
      s.engine[1] = v;
    } else if (a == "--games") {
      s.games = std::atoi(v.c_str());
    } else if (a == "--jobs") {
      s.jobs = std::atoi(v.c_str());
    } else if (a == "--time1" || a == "--time2") {
      int n = a == "--time1" ? 0 : 1;
      s.go[n] = "go time " + v;
      s.timeoutMs[n] = std::atoi(v.c_str()) * 2 + 5000;
    } else if (a == "--nodes") {
      s.go[0] = s.go[1] = "go nodes " + v;
    } else if (a == "--depth") {
      s.go[0] = s.go[1] = "go depth " + v;
    } else if (a == "--openings") {
      std::ifstream in(v);
      for (std::string line; std::getline(in, line);)
        if (line.size() >= 4) s.openings.push_back(line);
      if (s.openings.empty()) {
        std::fprintf(stderr, "no openings in %s\n", v.c_str());
        return 2;
      }
    } else if (a == "--setoption") {
      s.options.push_back(v);
    } else if (a == "--record") {
      s.record = v;
    } else {
      Usage();
    }
  }
  if (s.engine[0].empty() || s.engine[1].empty() || s.games < 1 || s.jobs < 1) Usage();

  FILE *fpRecord = s.record.empty() ? nullptr : std::fopen(s.record.c_str(), "a");
  if (!s.record.empty() && fpRecord == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", s.record.c_str());
    return 1;
  }
  std::mutex mutex;
  int nNext = 0, nWins = 0, nDraws = 0, nLosses = 0;
  auto worker = [&] {
    for (;;) {
      int n;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (nNext >= s.games) return;
        n = nNext++;
      }
      std::string moves;
      bool bFirstIsRed = n % 2 == 0;
      int r = PlayGame(s, n / 2, bFirstIsRed, moves);
      std::lock_guard<std::mutex> lock(mutex);
      if (fpRecord != nullptr) {
        int nRed = bFirstIsRed ? r : -r;
        std::fprintf(fpRecord, "%s %s\n", nRed > 0 ? "1" : nRed < 0 ? "0" : "0.5", moves.c_str());
        std::fflush(fpRecord);
      }
      (r > 0 ? nWins : r < 0 ? nLosses : nDraws)++;
      std::printf("game %3d  opening %2d  engine1 %s  %s   (+%d =%d -%d)\n", n + 1,
                  n / 2 % (s.openings.empty() ? kOpeningCount : int(s.openings.size())) + 1,
                  n % 2 == 0 ? "red  " : "black",
                  r > 0   ? "win "
                  : r < 0 ? "loss"
                          : "draw",
                  nWins, nDraws, nLosses);
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < s.jobs; i++) threads.emplace_back(worker);
  for (auto &t : threads) t.join();
  if (fpRecord != nullptr) std::fclose(fpRecord);

  int n = nWins + nDraws + nLosses;
  double score = (nWins + 0.5 * nDraws) / n;
  double elo = score <= 0 ? -999 : score >= 1 ? 999 : -400 * std::log10(1 / score - 1);
  // Standard error of the score from the per-game results, as Elo at 95%.
  double var = (nWins * std::pow(1 - score, 2) + nDraws * std::pow(0.5 - score, 2) + nLosses * std::pow(score, 2)) / n;
  double se = std::sqrt(var / n);
  auto clampScore = [](double v) { return std::min(1 - 1e-6, std::max(1e-6, v)); };
  double lo = clampScore(score - 1.96 * se), hi = clampScore(score + 1.96 * se);
  std::printf("engine1 vs engine2: +%d =%d -%d of %d, score %.1f%%, Elo %+.0f (95%%: %+.0f .. %+.0f)\n", nWins, nDraws,
              nLosses, n, 100 * score, elo, -400 * std::log10(1 / lo - 1), -400 * std::log10(1 / hi - 1));
  return 0;
}
