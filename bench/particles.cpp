// CPU cost of particles per frame: 2,000 live particles in eight systems (four billboard looks
// and one of small meshes, half of them in local space), simulated one 60 Hz step, gathered into
// their draw groups and copied to the GPU. The goal is 0.1 ms per frame for update and upload.
// Needs a GL context: run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/BenchFigures.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Window.h"
#include "engine/render/internal/ParticlePass.h"

namespace {

using namespace rr;

struct ParticleScene {
  std::unique_ptr<Window> window;
  World world;
  std::vector<ParticleSystem*> systems;
  std::unique_ptr<ParticlePass> pass;

  ParticleScene() {
    WindowSettings ws;
    ws.width = 320;
    ws.height = 180;
    ws.vsync = false;
    window = std::make_unique<Window>(ws);
    RegisterRenderTypes();
    world.MakeCurrent();
    const char* sprites[] = {"Images/fx_soft", "Images/fx_puff", "Images/fx_star", "Images/fx_sparkle"};
    for (int i = 0; i < 8; ++i) {
      // Long-lived particles that keep flying: the count stays at 2,000 through every run.
      nlohmann::json e = {{"lifetime", 1e6}, {"speed", {0.5, 2}}, {"spread", 180}, {"gravity", 0.01}, {"drag", 0.1},
                          {"size", {0.2, 0.4}}, {"sizeOverLife", {1, 1.2}}, {"colorOverLife", {"#FFFFFFFF", "#FFD447FF"}},
                          {"spin", {-90, 90}}, {"worldSpace", i % 2 == 0}, {"maxParticles", 250},
                          {"sprite", sprites[i % 4]}};
      if (i == 7) e["mesh"] = "Box";
      auto fx = std::make_shared<ParticleEffect>(ParticleEffect::Parse({{"emitters", {e}}}, "bench"));
      auto* g = world.CreateObject("Emitter");
      g->transform().SetPosition({float(i) * 3, 1, 0});
      auto* ps = g->AddComponent<ParticleSystem>();
      ps->SetEffect(fx);
      ps->Emit(250);
      systems.push_back(ps);
    }
    if (window->ok()) pass = std::make_unique<ParticlePass>();
  }
};

ParticleScene& Shared() {
  static ParticleScene s;
  return s;
}

int LiveParticles() {
  int n = 0;
  for (auto* ps : Shared().systems) n += ps->particleCount();
  return n;
}

void BM_Update2000(benchmark::State& state) {
  auto& s = Shared();
  for (auto _ : state)
    for (auto* ps : s.systems) ps->Simulate(1.f / 60);
  state.counters["particles"] = LiveParticles();
}

void BM_UpdateAndUpload2000(benchmark::State& state) {
  auto& s = Shared();
  if (!s.pass) {
    state.SkipWithError("no GL context (run with SDL_VIDEODRIVER=offscreen)");
    return;
  }
  bench::LoopTimer timer;
  for (auto _ : state) {
    for (auto* ps : s.systems) ps->Simulate(1.f / 60);
    s.pass->Gather(s.world);
    s.pass->Upload();
  }
  bench::Figure("particles: 2,000 updated and uploaded per frame", timer.CpuPerIteration(state, 1e3), "ms",
                bench::Goal::AtMost, 0.1);
  state.counters["particles"] = s.pass->particles();
  state.counters["drawGroups"] = static_cast<double>(s.pass->groups());
}

BENCHMARK(BM_Update2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndUpload2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
