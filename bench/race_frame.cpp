// Draw calls of a race frame with every effect of the game playing at once, against the budget
// of 150: the race scene with ten racers, its HUD and scenery, rendered offscreen at 1280×720,
// first as it is, then with landing dust, knock-down stars, a punch burst, a pick-up sparkle, a
// fall splash and respawn puff, finish confetti and fireworks, a coin burst and coins flying to
// the HUD all live in front of the camera. Run with SDL_VIDEODRIVER=offscreen; RUCKUS_BENCH_SHOT=file.png
// also writes the measured frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <spdlog/spdlog.h>

#include "bench/BenchFigures.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/common/Effects.h"
#include "game/menu/MenuAutopilot.h"
#include "game/race/Autopilot.h"
#include "game/race/GameManager.h"
#include "game/race/UI_Race.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

void Print(const char* what) {
  const rr::RenderStats& s = rr::RenderStats::last();
  std::printf("race_frame: %-22s %3d draw calls (3D batches %d, particles %d in %d draws, UI %d), %d triangles\n", what,
              s.drawCalls, s.batches, s.particles, s.particleDrawCalls, s.uiDrawCalls, s.triangles);
}
}  // namespace

int main() {
  using namespace rr;
  spdlog::set_level(std::getenv("RUCKUS_VERBOSE") ? spdlog::level::info : spdlog::level::err);
  char tmpl[] = "/tmp/rr_bench_XXXXXX";
  Device::SetDataDir(mkdtemp(tmpl));
  Network::embeddedClockRate = 150;  // the room's waits pass in a few frames
  RegisterGameTypes();

  World world(WorldSettings{.seed = 42});
  WindowSettings ws;
  ws.vsync = false;
  auto& render = world.AddSystem<RenderSystem>(world, ws);
  if (!render.ok()) {
    std::printf("race_frame: no GL context (run with SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  world.AddSystem<UiSystem>(world).SetPointerFromInput(false);
  Network::System().settings.minServiceIntervalUs = 1000;
  world.LoadScene("Menu");
  MenuAutopilot::AddTo(world, "Bench");
  GameManager* gm = nullptr;
  double racing = -1;
  for (long frame = 0; frame < 60L * 300 && racing < 4; ++frame) {
    world.Tick(kFrame);
    if (!gm && world.activeSceneName() == "01")
      if (GameObject* g = world.Find("GameManager")) {
        gm = g->GetComponent<GameManager>();
        g->AddComponent<Autopilot>();
      }
    if (gm && gm->raceTimeStarted) racing = racing < 0 ? 0 : racing + kFrame;
  }
  if (racing < 4 || !gm || !gm->player) {
    std::printf("race_frame: the race never started\n");
    return 1;
  }
  Print("racing, no effects:");
  {
    std::set<const void*> meshes, mats, casterMeshes;
    std::set<std::pair<const void*, const void*>> pairs;
    int n = 0;
    for (MeshRenderer* r : MeshRenderer::Active()) {
      if (!r->mesh) continue;
      ++n;
      meshes.insert(r->mesh.get());
      mats.insert(r->sharedMaterial.get());
      pairs.insert({r->mesh.get(), r->sharedMaterial.get()});
      if (r->castShadows) casterMeshes.insert(r->mesh.get());
    }
    std::printf("race_frame: %d renderers, %zu meshes (%zu cast shadows), %zu materials, %zu pairs\n", n, meshes.size(),
                casterMeshes.size(), mats.size(), pairs.size());
  }

  // Every effect at once, a few metres in front of the player's racer.
  GameObject& racer = *gm->player;
  const Vector3 p = racer.transform().position() + racer.transform().forward() * 4.f;
  Effects::LandingDust(p);
  Effects::KnockDown(racer, true);
  Effects::PunchBurst(p + Vector3(0, 1, 0), racer.transform().forward());
  Effects::PickupSparkle(p + Vector3(1, 1, 0));
  Effects::FallSplash(p + Vector3(-3, 0, 6));
  Effects::RespawnPuff(p + Vector3(2, 0, 2));
  Effects::FinishConfetti(p + Vector3(0, 0, 8));
  Effects::Fireworks(p + Vector3(0, 8, 14));
  Effects::Play(Effects::kCoinBurst, p + Vector3(-1, 1, 1));
  if (gm->UI && gm->UI->players)
    if (auto* rt = gm->UI->players->GetComponent<RectTransform>()) Effects::CoinsToCounter({640, 200}, *rt, 10);
  auto t0 = std::chrono::steady_clock::now();
  int frames = 0;
  for (; frames < 18; ++frames) {  // 0.3 s: every emitter has fired
    // RUCKUS_BENCH_SHOT=file.png keeps a picture of the frame measured, to judge the effects by.
    if (const char* shot = std::getenv("RUCKUS_BENCH_SHOT"); shot && frames == 17) render.RequestScreenshot(shot);
    world.Tick(kFrame);
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
  Print("every effect playing:");
  const RenderStats& s = RenderStats::last();
  std::printf("race_frame: budget 150 draw calls: %s; %.1f ms per rendered frame here (software GL)\n",
              s.drawCalls <= 150 ? "within" : "OVER", ms);
  bench::Figure("race frame draw calls, every effect playing", s.drawCalls, "calls", bench::Goal::AtMost, 150);
  Network::LeaveRoom();
  return s.drawCalls <= 150 ? 0 : 1;
}
