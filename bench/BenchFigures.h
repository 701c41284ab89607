#pragma once
// One way for every benchmark to hand over a figure with its goal, so that `make bench` ends with
// one table of them all (bench/table/FiguresTable.cpp prints it and writes build/bench.json).
//
// A figure goes, as one JSON object per line, to the file named by RUCKUS_BENCH_FIGURES; without
// it nothing is written (a benchmark run by hand prints its own lines as before). A figure that is
// reported again replaces the earlier one in the table: Google Benchmark runs a case several
// times while it sizes its loop, and only the last run counts.
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace rr::bench {

enum class Goal {
  AtMost,   // the figure meets its goal when it is at most `goal`
  AtLeast,  // ... when it is at least `goal`
  None,     // a figure to watch, with no goal of its own
};

inline void Figure(const std::string& name, double value, const std::string& unit, Goal kind = Goal::None,
                   double goal = 0) {
  const char* path = std::getenv("RUCKUS_BENCH_FIGURES");
  if (!path || !*path) return;
  nlohmann::json j = {{"name", name}, {"value", value}, {"unit", unit}};
  if (kind != Goal::None) {
    j["goal_kind"] = kind == Goal::AtMost ? "<=" : ">=";
    j["goal"] = goal;
  }
  std::ofstream out(path, std::ios::app);
  out << j.dump() << "\n";
}

// Time of a Google Benchmark loop, per iteration, for the figure of a case:
//   LoopTimer t;  for (auto _ : state) {...}  Figure("...", t.PerIteration(state, 1e6), "us", ...);
// PerIteration is wall time (what a save that waits for the disk costs the frame); CpuPerIteration
// is the calling thread's CPU time (what a goal "of CPU per frame" means).
struct LoopTimer {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double cpuStart = ThreadCpuSeconds();

  static double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  }
  // Seconds per iteration times `scale` (1e3 for ms, 1e6 for us, 1e9 for ns).
  template <class State>
  double PerIteration(const State& state, double scale) const {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return state.iterations() > 0 ? s * scale / static_cast<double>(state.iterations()) : 0;
  }
  template <class State>
  double CpuPerIteration(const State& state, double scale) const {
    const double s = ThreadCpuSeconds() - cpuStart;
    return state.iterations() > 0 ? s * scale / static_cast<double>(state.iterations()) : 0;
  }
};

}  // namespace rr::bench
