#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ShowcaseScene.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/common/SkinName.h"
#include "game/profile/Variables.h"

namespace rr {

namespace {
constexpr float kHeadlessFrame = 1.f / 60.f;  // s
}

int App::Run() {
  if (!options_.dataDir.empty()) Device::SetDataDir(options_.dataDir);
  if (options_.offline) Device::SetOffline(true);
  Application::isHeadless = options_.headless;
  RegisterGameTypes();
  RegisterShowcaseScene();

  unsigned seed = options_.seed ? options_.seed
                                : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  World world(WorldSettings{.seed = seed});
  world.AddSystem<InputSystem>(world);
  if (!options_.headless) windowed_ = OpenWindow(world);
  if (!windowed_) Application::isHeadless = true;

  std::string first = options_.scene.empty() ? "Menu" : options_.scene;
  std::printf("ruckus %s (%s): data folder %s\n", Device::Version().c_str(), windowed_ ? "window" : "headless",
              Device::DataDir().c_str());
  std::printf("loading scene %s\n", first.c_str());
  world.LoadScene(first);
  if (windowed_)
    RunWindowed(world);
  else
    RunHeadless(world);
  return 0;
}

bool App::OpenWindow(World& world) {
  WindowSettings ws;
  ws.fullscreen = options_.fullscreen;
  auto& render = world.AddSystem<RenderSystem>(world, ws);
  if (!render.ok()) {
    spdlog::error("no window could be opened; running headless");
    return false;
  }
  world.AddSystem<UiSystem>(world);
  world.AddSystem<AudioSystem>(world, AudioSettings{});
  return true;
}

void App::TakeScreenshotWhenDue(World& world) {
  if (options_.screenshot.empty() || screenshotTaken_ || Time::time < options_.screenshotAt) return;
  if (auto* render = world.GetSystem<RenderSystem>()) {
    render->RequestScreenshot(options_.screenshot);
    screenshotTaken_ = true;
  }
}

void App::RunWindowed(World& world) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!world.quitRequested()) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    world.Tick(std::min(dt, 0.1f));
    TakeScreenshotWhenDue(world);
    if (options_.maxSeconds > 0 && Time::time >= options_.maxSeconds) break;
    if (screenshotTaken_ && !world.GetSystem<RenderSystem>()->screenshotPending() && options_.maxSeconds == 0 &&
        Application::isHeadless)
      break;
  }
}

void App::RunHeadless(World& world) {
  // The first frame runs the scene's Start: the profile is loaded then.
  world.Tick(kHeadlessFrame);
  PrintProfile();
  while (!world.quitRequested() && options_.maxSeconds > 0 && Time::time < options_.maxSeconds)
    world.Tick(kHeadlessFrame);
}

void App::PrintProfile() const {
  std::printf("profile: nick %s, coins %d, stars %d, energy drinks %d, level %d, exp %d, skin %s\n",
              Variables::playerNick.c_str(), Variables::coins, Variables::stars, Variables::energyDrinks,
              Variables::level, Variables::exp, ToString(Variables::skinSelected).c_str());
  int owned = 0, total = 0;
  for (auto& [name, entry] : Variables::mySkinsJSON.items()) {
    ++total;
    if (Variables::SkinUnlocked(name)) ++owned;
  }
  std::printf("skins: %d of %d owned\n", owned, total);
}

}  // namespace rr
