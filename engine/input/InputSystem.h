#pragma once
// Runs first in every frame: rolls the input state over, then reads the SDL event queue when a
// window exists (passing every event on to the listeners, and quitting on the window's close)
// and applies injected events. Headless, only injected events arrive.
#include "engine/core/WorldSystem.h"

namespace rr {

class World;

class InputSystem : public WorldSystem {
 public:
  explicit InputSystem(World& world);
  ~InputSystem() override;
  int Priority() const override { return -1000; }
  void FrameBegin() override;

  // Translates one SDL_Event into the input state (public for tests that build SDL events).
  static void HandleEvent(const void* sdlEvent);

 private:
  void OpenGamepads();
  static void ReleaseEverything();
  World& world_;
  bool padsOpened_ = false;
};

}  // namespace rr
