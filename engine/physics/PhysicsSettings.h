#pragma once
// World settings read from assets/settings/physics.json (the layer names in that file are read
// by the core's Layers). Missing entries keep these defaults.
//
//   { "gravity": [0, -9.81, 0], "ignoreCollisions": [["Camera", "Player"], ...], ... }
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace rr {

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};  // m/s²
  int solverIterations = 10;      // sequential-impulse iterations per step
  float teleportDistance = 2;     // m per step: a bigger move by code is a teleport, not a push
  // Bit b of collides[a] says whether layers a and b collide; all pairs do by default.
  std::array<std::uint32_t, 32> collides{};

  PhysicsSettings() { collides.fill(0xffffffffu); }
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool on);

  // Defaults overridden by the asset file (logged and skipped where it cannot be read).
  static PhysicsSettings Load(const std::string& assetPath = "settings/physics.json");
};

}  // namespace rr
