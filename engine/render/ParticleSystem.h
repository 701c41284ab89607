#pragma once
// Plays a particle effect (see ParticleEffect.h) at its object. World-space emitters leave
// their particles where they were born, so a moving racer trails dust; local-space ones carry
// theirs along (stars circling a knocked-down head). Particles belong to the component: when it
// or its object goes, so do they. `destroyWhenDone` removes the object once a one-shot effect
// has faded, which is how effects played at a point clean up after themselves.
//   { "type": "ParticleSystem", "fields": { "effect": "LandingDust", "playOnAwake": true } }
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/render/ParticleEffect.h"

namespace rr {

// One particle as the renderer draws it: world position and size (m), rotation (radians),
// colour as RGBA8 (red in the low byte).
struct ParticleInstance {
  float x, y, z, size;
  float rotation;
  std::uint32_t rgba;
};

class ParticleSystem : public Component {
 public:
  std::string effect;          // name under assets/effects/
  bool playOnAwake = true;
  bool destroyWhenDone = false;
  float simulationSpeed = 1;

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;

  // By effect name, or an effect made in code.
  void SetEffect(const std::string& name);
  void SetEffect(std::shared_ptr<const ParticleEffect> fx);
  const ParticleEffect* effectData() const { return fx_.get(); }

  void Play();                     // from the start: bursts fire again
  void Stop(bool clear = false);   // no more emission; `clear` also removes live particles
  // Spawns `count` particles now on every emitter (or the one at `emitter`).
  void Emit(int count, int emitter = -1);
  bool isPlaying() const { return playing_; }
  // Emitting, or particles still alive.
  bool IsAlive() const;
  int particleCount() const;
  int particleCount(size_t emitter) const;

  // Advances the simulation by dt seconds (Update does this with the frame time).
  void Simulate(float dt);
  // The live particles of one emitter, in world space, appended to `out`.
  void AppendInstances(size_t emitter, std::vector<ParticleInstance>& out) const;

  // Every active and enabled system of every world, for the renderer.
  static const std::vector<ParticleSystem*>& Active();

 private:
  struct Particle {
    Vector3 position;  // world, or emitter space for local emitters
    Vector3 velocity;
    float age, life;
    float size;
    float rotation, spin;
    Color tint;
  };
  struct EmitterState {
    std::vector<Particle> particles;
    float time = 0;       // s since the emitter started (delay included)
    float carry = 0;      // fractional particles owed by the rate
    size_t nextBurst = 0;
  };
  void Spawn(const ParticleEmitterSettings& e, EmitterState& s, int count);
  float Rand(float a, float b);
  Vector3 RandomDirection(const Vector3& axis, float spreadDeg);

  std::shared_ptr<const ParticleEffect> fx_;
  std::vector<EmitterState> state_;
  bool playing_ = false;
  bool awake_ = false;
  std::uint32_t rng_;
  int activeIndex_ = -1;
};

}  // namespace rr
