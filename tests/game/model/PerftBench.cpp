// Perft from the opening position by depth; the leaf count is checked so a
// fast but wrong generator shows up as an error, not as a good time.
#include <benchmark/benchmark.h>

#include "tools/perft/Perft.h"

namespace {

const uint64_t kStartCounts[] = {1, 44, 1920, 79666, 3290240, 133312995};

void BM_PerftStart(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  SimplePosition::PositionStruct position;
  position.FromFen(Fen::START);
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = Perft::count(position, depth);
    benchmark::DoNotOptimize(nodes);
  }
  if (nodes != kStartCounts[depth]) state.SkipWithError("wrong leaf count");
  state.SetItemsProcessed(static_cast<int64_t>(nodes) * state.iterations());
}
BENCHMARK(BM_PerftStart)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftStart)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GenerateMoves(benchmark::State& state) {
  SimplePosition::PositionStruct position;
  position.FromFen("r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 r");
  int mvs[SimplePosition::MAX_GEN_MOVES];
  for (auto _ : state) benchmark::DoNotOptimize(position.GenerateMoves(mvs));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateMoves);

}  // namespace
