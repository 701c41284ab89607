/*
 * Keeps a running average of the frame time and draws it as text. From an average of 0.020 s, a
 * single frame of 0.120 s raises it to 0.030 s. The average is kept up even while nothing is
 * drawn.
 */
#include "game/menu/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/DebugOverlay.h"

namespace rr {

void FPSDisplay::Update() {
  deltaTime += (Time::unscaledDeltaTime - deltaTime) * 0.1f;
  if (developmentOnly && !Device::IsDevelopment()) return;
  const int h = DebugOverlay::screenHeight();
  DebugOverlay::Label(0, 0, static_cast<float>(DebugOverlay::screenWidth()), static_cast<float>(h * 2 / 100), Label(),
                      h * 2 / 50, Color{1, 0, 0, 1}, TextAnchor::UpperLeft);
}

std::string FPSDisplay::Label() const {
  // Until a frame time has been counted the rate would divide by zero.
  if (deltaTime <= 0) return "0.0 ms (0 fps)";
  return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.f, 1.f / deltaTime);
}

}  // namespace rr
