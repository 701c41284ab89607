#pragma once
// One run of the client: builds the world for the chosen mode (window or headless), loads the
// first scene and steps frames until the game quits or the run's limits are reached.
#include "app/AppOptions.h"

namespace rr {

class World;
class RunDirector;

class App {
 public:
  explicit App(AppOptions options) : options_(std::move(options)) {}
  int Run();

 private:
  bool OpenWindow(World& world);
  void RunWindowed(World& world, RunDirector& director);
  void RunHeadless(World& world, RunDirector& director);
  void TakeScreenshotWhenDue(World& world);
  void PrintProfile() const;

  AppOptions options_;
  bool windowed_ = false;
  bool screenshotTaken_ = false;
};

}  // namespace rr
