// What the skins cost a race frame: ten running racers in ten different skins against ten in one
// skin. Prints the draw calls of both frames (RenderStats) and the CPU time per frame of the ten
// racers' animation and of their skinning. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <spdlog/spdlog.h>

#include "bench/BenchFigures.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameTypes.h"
#include "game/profile/SkinSelector.h"

namespace {

using namespace rr;

constexpr int kRacers = 10;

// Ten catalogue skins from all three packs, the heaviest parts among them.
const SkinName kDistinct[kRacers] = {SkinName::Hobo,     SkinName::Nerd,     SkinName::Clown,  SkinName::Biker,
                                     SkinName::Prostitute, SkinName::Grandpa, SkinName::Santa, SkinName::Witch,
                                     SkinName::Police,   SkinName::Luchador};

struct Race {
  World world;
  RenderSystem* rs = nullptr;
  std::vector<GameObject*> racers;
  std::vector<Animator*> animators;

  Race() {
    spdlog::set_level(spdlog::level::err);
    RegisterGameTypes();
    world.MakeCurrent();
    WindowSettings ws;
    ws.vsync = false;
    rs = &world.AddSystem<RenderSystem>(world, ws);
    MaterialSettings sky;
    sky.shader = ShaderKind::Sky;
    RenderSettings::SetSkybox(std::make_shared<Material>("sky", sky));
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 4, -9});
    cam->transform().SetRotation(Quat::Euler(18, 0, 0));
    cam->AddComponent<Camera>();
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetRotation(Quat::Euler(50, 30, 0));
    sun->AddComponent<Light>();
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetLocalScale({30, 1, 60});
    auto* fr = floor->AddComponent<MeshRenderer>();
    fr->mesh = Mesh::Builtin("Plane");
    fr->SetMaterial("Basic/Green");
    for (int i = 0; i < kRacers; ++i) {
      GameObject* r = world.Instantiate("Racer", {-4.5f + i, 0, 2.f + (i % 3)});
      racers.push_back(r);
      animators.push_back(r->GetComponent<Animator>());
    }
    world.StepFrames(2);
    for (Animator* a : animators) a->SetBool("Run", true);
  }

  void Dress(bool distinct) {
    for (int i = 0; i < kRacers; ++i)
      racers[static_cast<size_t>(i)]->GetComponent<SkinSelector>()->ShowSkin(
          distinct ? kDistinct[i] : SkinName::Hobo, SkinColor::White);
  }
  int DrawCalls() {
    rs->renderer()->Render(world, rs->width(), rs->height());
    return RenderStats::last().drawCalls;
  }
};

Race& shared() {
  static Race r;
  return r;
}

// The frame's draw calls with one skin and with ten, and what the difference costs to submit.
void BM_RaceFrameSubmit(benchmark::State& state) {
  Race& r = shared();
  if (!r.rs->ok()) return state.SkipWithError("no offscreen GL context");
  const bool distinct = state.range(0) != 0;
  r.Dress(false);
  const int one = r.DrawCalls();
  r.Dress(true);
  const int ten = r.DrawCalls();
  r.Dress(distinct);
  for (auto _ : state) r.rs->renderer()->Render(r.world, r.rs->width(), r.rs->height());
  state.counters["drawCalls"] = RenderStats::last().drawCalls;
  state.counters["drawCallsOneSkin"] = one;
  state.counters["drawCallsTenSkins"] = ten;
  state.counters["addedByTenSkins"] = ten - one;
  bench::Figure("skins: draw calls ten distinct skins add", ten - one, "calls", bench::Goal::AtMost, 40);
  state.counters["triangles"] = RenderStats::last().triangles;
}
BENCHMARK(BM_RaceFrameSubmit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the ten racers' running animation (the pose written into their bones).
void BM_Animate10(benchmark::State& state) {
  Race& r = shared();
  r.Dress(true);
  for (auto _ : state)
    for (Animator* a : r.animators) a->Evaluate(1.f / 60);
  state.counters["racers"] = kRacers;
}
BENCHMARK(BM_Animate10)->Unit(benchmark::kMicrosecond);

// One frame of skinning the ten racers' shown parts (what a drawn frame adds to the animation).
void BM_Skin10(benchmark::State& state) {
  Race& r = shared();
  r.Dress(state.range(0) != 0);
  size_t vertices = 0;
  for (SkinnedMeshRenderer* s : SkinnedMeshRenderer::Active())
    if (s->sharedMesh) vertices += s->sharedMesh->vertices.size();
  for (auto _ : state) {
    for (Animator* a : r.animators) a->Evaluate(0);  // a new pose each time, as a frame brings
    SkinnedMeshRenderer::SkinAll(r.world);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["parts"] = static_cast<double>(SkinnedMeshRenderer::Active().size());
}
BENCHMARK(BM_Skin10)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both together: the CPU a drawn race frame spends on the ten racers' bodies.
void BM_AnimateAndSkin10(benchmark::State& state) {
  Race& r = shared();
  r.Dress(true);
  bench::LoopTimer timer;
  for (auto _ : state) {
    for (Animator* a : r.animators) a->Evaluate(1.f / 60);
    SkinnedMeshRenderer::SkinAll(r.world);
  }
  bench::Figure("skins: animation + skinning of ten racers per frame", timer.CpuPerIteration(state, 1e3), "ms",
                bench::Goal::AtMost, 0.1);
}
BENCHMARK(BM_AnimateAndSkin10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
