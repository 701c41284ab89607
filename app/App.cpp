#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <spdlog/spdlog.h>

#include "app/RunDirector.h"
#include "app/ScheduledCalls.h"
#include "game/profile/SkinsSheet.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ShowcaseScene.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/common/SkinName.h"
#include "game/course/StageConfig.h"
#include "game/race/NetworkManager.h"
#include "game/profile/Variables.h"

namespace rr {

namespace {
constexpr float kHeadlessFrame = 1.f / 60.f;  // s
constexpr const char* kGymScene = "Gym";
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Splits at the last colon, so the host may hold colons itself: "::1:5055" gives "::1" and 5055. A
// missing colon, an empty host or a port outside 1 to 65535 returns false and leaves out
// untouched, because the port is checked before either field is written.
bool ParseServer(const std::string& text, ServerSettings& out) {
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  // std::stoi throws when the text has no leading number or the number overflows an int; both
  // cases count as a bad address.
  try {
    int port = std::stoi(text.substr(colon + 1));
    if (port <= 0 || port > 65535) return false;
    out.address = text.substr(0, colon);
    out.port = static_cast<uint16_t>(port);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

int App::Run() {
  if (!options_.dataDir.empty()) Device::SetDataDir(options_.dataDir);
  if (options_.offline) Device::SetOffline(true);
  if (!options_.server.empty() && !ParseServer(options_.server, Network::serverSettings)) {
    std::fprintf(stderr, "--server wants host:port, got '%s'\n", options_.server.c_str());
    return 2;
  }
  // A real server's password comes from the environment or a file, never the command line.
  if (const char* pw = std::getenv("RUCKUS_SERVER_PASSWORD")) Network::serverSettings.password = pw;
  if (!options_.passwordFile.empty()) {
    std::ifstream in(options_.passwordFile);
    if (!in || !std::getline(in, Network::serverSettings.password)) {
      std::fprintf(stderr, "cannot read the password file '%s'\n", options_.passwordFile.c_str());
      return 2;
    }
  }
  // A headless run has no window to take a picture of: better said now than silently not written.
  if (options_.headless && !options_.screenshot.empty()) {
    std::fprintf(stderr,
                 "--screenshot needs a window; run without --headless (SDL_VIDEODRIVER=offscreen renders "
                 "without a display)\n");
    return 2;
  }
  // The embedded server's clock follows a client that runs faster than real time.
  Network::embeddedClockRate = options_.speed;
  spdlog::set_level(options_.verbose ? spdlog::level::info : spdlog::level::warn);
  Application::isHeadless = options_.headless;
  RegisterGameTypes();
  if (!options_.skinsSheet.empty()) return SkinsSheet::Render(options_.skinsSheet);
  RegisterShowcaseScene();
  if (!options_.stage.empty() && !StageConfig::Parse(options_.stage)) {
    std::fprintf(stderr, "--stage wants three section numbers joined by '|', one per course slot (for example 0|6|2), not '%s'\n",
                 options_.stage.c_str());
    return 2;
  }
  NetworkManager::stageOverride = options_.stage;
  // The gym is the race scene with the gym's stage where the race's would be: every piece of the
  // course in play, reached through the menu and a room like any race.
  if (options_.scene == kGymScene) {
    Templates::Substitute("course/RaceStage", "course/GymStage");
    options_.scene = "01";
  }
  if (!options_.scene.empty() && !Scenes::Exists(options_.scene)) {
    std::string known;
    for (const std::string& s : Scenes::Known()) known += (known.empty() ? "" : ", ") + s;
    std::fprintf(stderr, "no scene named '%s'; the scenes are: %s, %s (the race on the gym's stage)\n",
                 options_.scene.c_str(), known.c_str(), kGymScene);
    return 2;
  }

  if (options_.afterRace != 0) {
    if (options_.afterRace != -1 && (options_.afterRace < 1 || options_.afterRace > 10)) {
      std::fprintf(stderr, "--after-race wants a place from 1 to 10, or -1 for a race left or timed out\n");
      return 2;
    }
    // What the race scene hands the menu when it is left.
    Variables::place = options_.afterRace;
    Variables::raceFinished = true;
  }

  unsigned seed = options_.seed ? options_.seed
                                : static_cast<unsigned>(Clock::now().time_since_epoch().count());
  World world(WorldSettings{.seed = seed});
  world.AddSystem<InputSystem>(world);
  if (!options_.headless) windowed_ = OpenWindow(world);
  if (!windowed_) Application::isHeadless = true;
  if (Application::isHeadless && options_.autoplay && options_.maxSeconds <= 0)
    options_.maxSeconds = 400.f * static_cast<float>(std::max(1, options_.races));  // a stuck run still ends
  auto& director = world.AddSystem<RunDirector>(world, options_);
  std::vector<ScheduledCall> calls;
  for (const std::string& text : options_.calls) {
    ScheduledCall c;
    if (!ScheduledCall::Parse(text, c)) {
      std::fprintf(stderr, "--call wants OBJECT.METHOD@SECONDS, got '%s'\n", text.c_str());
      return 2;
    }
    calls.push_back(c);
  }
  if (!calls.empty()) world.AddSystem<ScheduledCalls>(world, std::move(calls));

  std::string first = options_.scene.empty() ? "Menu" : options_.scene;
  // A race needs a room: the menu's matchmaking is pressed at once (RunDirector), and the race
  // comes back to the menu at its end.
  if (first == "01") first = "Menu";
  std::printf("ruckus %s (%s%s): data folder %s\n", Device::Version().c_str(), windowed_ ? "window" : "headless",
              options_.autoplay ? ", autoplay" : "", Device::DataDir().c_str());
  // Headless offline steps as fast as it can: the embedded room's clock goes with the game's, or
  // its 30 s until the race start would never come within a run that takes a second.
  if (!windowed_ && options_.offline) Network::RunOnGameClock();
  std::printf("loading scene %s\n", first.c_str());
  std::fflush(stdout);
  world.LoadScene(first);
  if (windowed_)
    RunWindowed(world, director);
  else
    RunHeadless(world, director);
  director.WriteReport();
  if (Network::InRoom()) Network::LeaveRoom();
  if (!director.failure().empty()) {
    std::fprintf(stderr, "ruckus: %s\n", director.failure().c_str());
    return 3;
  }
  std::error_code ec;
  if (!options_.screenshot.empty() && !std::filesystem::exists(options_.screenshot, ec)) {
    std::fprintf(stderr, "ruckus: no screenshot written to %s (%s)\n", options_.screenshot.c_str(),
                 windowed_ ? "the run ended before --at" : "no window could be opened");
    return 4;
  }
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
  // The first tick at or past screenshotAt makes the request; the flag keeps later frames from
  // repeating it.
  if (options_.screenshot.empty() || screenshotTaken_ || Time::time < options_.screenshotAt) return;
  if (auto* render = world.GetSystem<RenderSystem>()) {
    render->RequestScreenshot(options_.screenshot);
    screenshotTaken_ = true;
  }
}

void App::RunWindowed(World& world, RunDirector& director) {
  auto last = Clock::now();
  while (!world.quitRequested()) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // Movement that goes per frame (the climb's pull, steering smoothing) plays as designed only
    // near 60 Hz; a fixed frame keeps slow software rendering from changing the race.
    world.Tick(options_.fixedFrame ? kHeadlessFrame : std::min(dt * options_.speed, 0.1f));
    director.AddFrameCost(MsSince(now));
    TakeScreenshotWhenDue(world);
    if (options_.maxSeconds > 0 && Time::time >= options_.maxSeconds) break;
  }
  // A picture asked for in the last frame is drawn with the next one.
  std::error_code ec;
  if (screenshotTaken_ && !std::filesystem::exists(options_.screenshot, ec)) world.Tick(0);
}

void App::RunHeadless(World& world, RunDirector& director) {
  // Without an autopilot there is nobody to play: boot the scene, show the profile and stop.
  bool playing = options_.autoplay || options_.maxSeconds > 0;
  // Online the room's clock is real (or N times faster), so frames are paced to it; offline
  // nothing waits and the world steps as fast as it can.
  bool paced = !options_.offline;
  auto start = Clock::now();
  double gameTime = 0;
  do {
    auto t0 = Clock::now();
    world.Tick(kHeadlessFrame);
    director.AddFrameCost(MsSince(t0));
    gameTime += kHeadlessFrame;
    Network::SetGameClockMs(gameTime * 1000);
    if (world.activeSceneName() == "Menu" && Time::frameCount == 1) PrintProfile();
    if (paced)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(gameTime / options_.speed)));
    if (options_.maxSeconds > 0 && Time::time >= options_.maxSeconds) {
      std::printf("stopping after %.0f s of game time\n", Time::time);
      break;
    }
  } while (playing && !world.quitRequested());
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
  std::fflush(stdout);
}

}  // namespace rr
