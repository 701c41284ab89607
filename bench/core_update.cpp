// Cost of the world's per-frame Update dispatch: 10,000 components, one frame per iteration.
#include <benchmark/benchmark.h>

#include "bench/BenchFigures.h"
#include "engine/core/World.h"

namespace {

struct Spinner : rr::Component {
  float angle = 0;
  void Update() override { angle += 1.f; }
};
struct Idle : rr::Component {};  // no Update: must cost nothing per frame

void BM_UpdateDispatch(benchmark::State& state) {
  rr::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* g = world.CreateObject("o");
    g->AddComponent<Spinner>();
    g->AddComponent<Idle>();
  }
  world.Tick(0.f);  // Start everybody
  rr::bench::LoopTimer timer;
  for (auto _ : state) {
    world.Tick(0.f);  // no fixed step: Update + LateUpdate dispatch only
  }
  rr::bench::Figure("engine: Update dispatch per component (10,000)", timer.PerIteration(state, 1e9) / n, "ns",
                    rr::bench::Goal::AtMost, 30);
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
