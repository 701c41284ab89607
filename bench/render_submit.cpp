// CPU cost of submitting one frame offscreen: 500 mesh renderers (10 materials × 5 shapes, so
// batching has something to merge) and 100 UI elements (labels, images, buttons, a filled bar).
// Reports the draw calls the frame needed. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/BenchFigures.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace rr;

// Built once and reused by all the benchmarks below, so whatever one of them changes here stays
// for the next. rs and ui point at systems added to world and are of use only while world lives.
struct Scene {
  World world;
  RenderSystem* rs = nullptr;
  UiSystem* ui = nullptr;

  Scene() {
    world.MakeCurrent();
    WindowSettings ws;
    ws.vsync = false;
    rs = &world.AddSystem<RenderSystem>(world, ws);
    ui = &world.AddSystem<UiSystem>(world);
    ui->SetPointerFromInput(false);
    MaterialSettings sky;
    sky.shader = ShaderKind::Sky;
    RenderSettings::SetSkybox(std::make_shared<Material>("sky", sky));
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Stands in front of the grid of pieces, whose z runs from 0 to 38. BM_BuildQueue repeats this
    // position by hand, so change both together.
    cam->transform().SetPosition({0, 12, -30});
    cam->transform().SetRotation(Quat::Euler(20, 0, 0));
    cam->AddComponent<Camera>();
    auto* sun = world.CreateObject("Sun");
    sun->transform().SetRotation(Quat::Euler(50, 30, 0));
    sun->AddComponent<Light>();

    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 10; ++i) {
      MaterialSettings s;
      // Red climbs from 0 to 0.9 while green falls from 1 to 0.1, so no two materials share a
      // colour.
      s.color = Color(0.1f * i, 1 - 0.1f * i, 0.5f, 1);
      mats.push_back(std::make_shared<Material>("m" + std::to_string(i), s));
    }
    const char* shapes[] = {"Box", "RoundedBox", "Sphere", "Cylinder", "Capsule"};
    for (int i = 0; i < 500; ++i) {
      auto* g = world.CreateObject("piece");
      // Twenty rows of 25 pieces, 2 apart, with y cycling through 0, 1 and 2. Piece 57 stands at
      // (-11, 0, 4).
      g->transform().SetPosition({float(i % 25) * 2 - 25, float(i % 3), float(i / 25) * 2});
      auto* r = g->AddComponent<MeshRenderer>();
      r->mesh = Mesh::Builtin(shapes[i % 5]);
      // The material moves on only after all five shapes have had a turn, so each run of 50 pieces
      // holds every pair of shape and material once, and the 500 hold each pair ten times. Pieces
      // 7 and 57, for example, are both a Sphere in m1.
      r->SetSharedMaterial(mats[(i / 5) % 10]);
    }

    auto* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
      auto* g = world.CreateObject("ui", &canvas->transform());
      auto* rt = g->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->pivot = {0, 0};
      // Ten columns by ten rows. The step of 125 by 70 exceeds the size of 115 by 60 by 10 each
      // way, which leaves a gap between neighbours. Element 37 goes to (885, 220).
      rt->anchoredPosition = {float(i % 10) * 125 + 10, float(i / 10) * 70 + 10};
      rt->sizeDelta = {115, 60};
      switch (i % 4) {
        case 0: {
          auto* t = g->AddComponent<Text>();
          t->text = "Label " + std::to_string(i);
          t->fontSize = 24;
          t->outline = true;
          break;
        }
        case 1:
          g->AddComponent<Image>()->color = {0.2f, 0.5f, 0.9f, 0.8f};
          break;
        case 2: {
          g->AddComponent<Image>();
          g->AddComponent<Button>();
          break;
        }
        default: {
          auto* img = g->AddComponent<Image>();
          img->type = ImageType::Filled;
          // Only i % 4 == 3 arrives here, so i % 8 is either 3 or 7 and the two fill methods
          // alternate: element 3 is radial, element 7 horizontal.
          img->fillMethod = i % 8 == 3 ? FillMethod::Radial360 : FillMethod::Horizontal;
          img->fillAmount = 0.6f;
        }
      }
    }
    // Steps the world before any timed loop, so the work of its first two frames is not measured.
    world.StepFrames(2);
  }
};

// Constructs the scene on the first call, from whichever benchmark runs first. Each benchmark
// calls this ahead of its timed loop, which keeps the construction out of the figures.
Scene& shared() {
  static Scene s;
  return s;
}

void Report(benchmark::State& state) {
  // Holds what the latest iteration left, so Report has to come after the timed loop.
  const RenderStats& st = RenderStats::last();
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["batches"] = st.batches;
  state.counters["uiDrawCalls"] = st.uiDrawCalls;
  state.counters["renderers"] = st.meshRenderers;
}

// The 3D scene only: gather, sort, batch, shadow pass, sky, main pass.
void BM_SubmitScene(benchmark::State& state) {
  Scene& s = shared();
  if (!s.rs->ok()) return state.SkipWithError("no offscreen GL context");
  for (auto _ : state) s.rs->renderer()->Render(s.world, s.rs->width(), s.rs->height());
  Report(state);
}
BENCHMARK(BM_SubmitScene)->Unit(benchmark::kMillisecond);

// A whole frame's submission: the scene, then the UI's layout and draw lists (no swap).
void BM_SubmitFrame(benchmark::State& state) {
  Scene& s = shared();
  if (!s.rs->ok()) return state.SkipWithError("no offscreen GL context");
  bench::LoopTimer timer;
  for (auto _ : state) {
    s.rs->renderer()->Render(s.world, s.rs->width(), s.rs->height());
    s.ui->DrawOverlay(*s.rs->renderer(), s.rs->width(), s.rs->height());
  }
  // The factor 1e3 goes with the ms unit; the goal is at most 2 ms a frame.
  bench::Figure("render submit: 500 meshes + 100 UI elements (CPU, GL driver included)", timer.CpuPerIteration(state, 1e3), "ms",
                bench::Goal::AtMost, 2);
  bench::Figure("render submit: draw calls of that frame", RenderStats::last().drawCalls, "calls");
  Report(state);
}
BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMillisecond);

// The UI alone: layout, ImGui draw lists for 100 elements, one upload and its draw calls.
void BM_SubmitUi(benchmark::State& state) {
  Scene& s = shared();
  if (!s.rs->ok()) return state.SkipWithError("no offscreen GL context");
  for (auto _ : state) {
    // No Render precedes the overlay here, so the statistics are cleared on each pass; the count
    // read after the loop then covers a single pass.
    RenderStats::last() = {};
    s.ui->DrawOverlay(*s.rs->renderer(), s.rs->width(), s.rs->height());
  }
  state.counters["uiDrawCalls"] = RenderStats::last().uiDrawCalls;
}
BENCHMARK(BM_SubmitUi)->Unit(benchmark::kMicrosecond);

// Our own CPU share of the scene submission: gather, sort and batch (no GL).
void BM_BuildQueue(benchmark::State& state) {
  // There is no ok() test, so this benchmark also reports when no GL context could be made.
  Scene& s = shared();
  // Lives across iterations, so every pass but the first rebuilds a queue that was already filled.
  RenderQueue q;
  bench::LoopTimer timer;
  for (auto _ : state) {
    q.Build(s.world, {0, 12, -30}, {0, 0, 1});
    // Keeps the compiler from dropping a result that nothing else in the loop reads.
    benchmark::DoNotOptimize(q.batches().data());
  }
  bench::Figure("render submit: the engine's own gather, sort and batch", timer.CpuPerIteration(state, 1e3), "ms");
  state.counters["batches"] = double(q.batches().size());
}
BENCHMARK(BM_BuildQueue)->Unit(benchmark::kMicrosecond);

// UI layout alone (also what headless runs pay for hit testing).
void BM_UiLayout(benchmark::State& state) {
  Scene& s = shared();
  for (auto _ : state) s.ui->Layout();
  state.counters["elements"] = double(s.ui->elementCount());
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
