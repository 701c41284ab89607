// Cost of saving the profile (serialise + atomic replace with both flushes) and of its parts. The
// game saves after every purchase, reward and race pick-up, on the main thread, so a save must fit
// well inside a frame (goal: 2 ms or less).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/BenchFigures.h"
#include "engine/device/Device.h"
#include "game/profile/Variables.h"

namespace {

struct Folder {
  std::string path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-bench-profile-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    rr::Variables::LoadFrom(path);
    // A played profile: half the skins owned, several upgraded, a few unknown members.
    int i = 0;
    const rr::OrderedJson table = rr::Variables::InitialSkinTable();
    for (auto& [name, entry] : table.items()) {
      if (i % 2 == 0) rr::Variables::UnlockSkin(name);
      if (i % 3 == 0) rr::Variables::SkinIncreaseSpeed(name);
      ++i;
    }
    rr::Variables::variablesJSON["settingsVersion"] = 3;
    rr::Variables::playerNick = "SpeedyRunner";
    rr::Variables::coins = 123456;
    rr::Variables::SaveTo(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

Folder& TheFolder() {
  static Folder f;
  return f;
}

void BM_VariablesSave(benchmark::State& state) {
  const std::string& path = TheFolder().path;
  rr::Variables::LoadFrom(path);
  rr::bench::LoopTimer timer;
  for (auto _ : state) {
    ++rr::Variables::coins;
    benchmark::DoNotOptimize(rr::Variables::Save());
  }
  rr::bench::Figure("profile save (Variables::Save, wall)", timer.PerIteration(state, 1e3), "ms",
                    rr::bench::Goal::AtMost, 2);
}
BENCHMARK(BM_VariablesSave)->Unit(benchmark::kMicrosecond);

void BM_VariablesSaveText(benchmark::State& state) {
  rr::Variables::LoadFrom(TheFolder().path);
  for (auto _ : state) benchmark::DoNotOptimize(rr::Variables::SaveText());
  state.SetLabel(std::to_string(rr::Variables::SaveText().size()) + " bytes");
}
BENCHMARK(BM_VariablesSaveText)->Unit(benchmark::kMicrosecond);

void BM_VariablesLoad(benchmark::State& state) {
  const std::string& path = TheFolder().path;
  for (auto _ : state) rr::Variables::LoadFrom(path);
}
BENCHMARK(BM_VariablesLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
