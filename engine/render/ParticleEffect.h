#pragma once
// Particle effects as data: assets/effects/NAME.json holds one or more emitters,
//   { "emitters": [ { "name": "dust", "bursts": [ { "time": 0, "count": 12 } ], "rate": 0,
//       "duration": 0.3, "loop": false, "lifetime": [0.4, 0.7], "speed": [1, 2.5],
//       "direction": [0, 1, 0], "spread": 70, "shapeRadius": 0.3, "gravity": 0.2, "drag": 2,
//       "size": [0.3, 0.5], "sizeOverLife": [0.6, 1.2, 1.5], "colorOverLife": ["#FFFFFFCC", "#FFFFFF00"],
//       "spin": [-90, 90], "sprite": "Images/fx_puff", "additive": false, "worldSpace": true,
//       "maxParticles": 64 } ] }
// Curves over life (`sizeOverLife`, `colorOverLife`) are keys spread evenly from birth to death.
// `mesh` ("Box", "Sphere", ...) draws small shaded meshes instead of camera-facing sprites.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace rr {

struct ParticleBurst {
  float time = 0;  // s after the emitter starts
  int count = 10;
};

struct ParticleEmitterSettings {
  std::string name;
  float rate = 0;                       // particles/s while emitting
  std::vector<ParticleBurst> bursts;
  float duration = 1;                   // s the emitter emits (a loop repeats it)
  bool loop = false;
  float delay = 0;                      // s before the emitter starts
  Vector2 lifetime{1, 1};               // s, min and max
  Vector2 speed{1, 1};                  // m/s, min and max
  Vector3 direction{0, 1, 0};           // emission axis, emitter space
  float spread = 30;                    // degrees off the axis (180: every way)
  float shapeRadius = 0;                // m: particles start inside this sphere
  Vector3 shapeBox{0, 0, 0};            // m half extents of a box they start in (added)
  float gravity = 0;                    // × 9.81 m/s² downwards; negative floats up
  float drag = 0;                       // 1/s
  Vector2 size{0.3f, 0.3f};             // m, min and max at birth
  std::vector<float> sizeOverLife{1};   // multipliers
  std::vector<Color> colorOverLife{Color::White()};
  std::vector<Color> startColors;       // one picked per particle and multiplied in (confetti)
  Vector2 spin{0, 0};                   // degrees/s, min and max
  std::string sprite = "Images/fx_soft";
  std::string mesh;                     // empty: billboards
  bool additive = false;
  bool worldSpace = true;               // false: particles move with the emitter
  int maxParticles = 256;

  // Evaluated curves, filled by Finish() (kLut evenly spaced samples).
  static constexpr int kLut = 32;
  float sizeLut[kLut] = {};
  Color colorLut[kLut] = {};
  void Finish();
};

struct ParticleEffect {
  std::string name;
  std::vector<ParticleEmitterSettings> emitters;

  // s until every particle of a non-looping effect is gone; negative when it loops.
  float Length() const;

  // Cached by name (assets/effects/NAME.json); null (logged once) when missing or malformed.
  static std::shared_ptr<const ParticleEffect> Load(const std::string& name);
  // A missing field keeps its default; an emitter that is not an object is skipped.
  static ParticleEffect Parse(const nlohmann::json& j, const std::string& name = {});
  static void ClearCache();
};

}  // namespace rr
