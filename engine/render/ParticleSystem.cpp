/*
 * Simulates particle effects on the CPU and hands the renderer ready-to-draw instances. Each
 * emitter of the effect has an EmitterState at the same index, holding its clock, its next burst
 * and its live particles. Update drives Simulate, which ages and moves particles first, then calls
 * Spawn for the bursts and rate that have come due; AppendInstances later turns the survivors into
 * world-space instances. Enabled systems are listed in one static vector shared by all worlds.
 */
#include "engine/render/ParticleSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr {

namespace {

std::vector<ParticleSystem*>& ActiveParticleSystems() {
  static std::vector<ParticleSystem*> list;
  return list;
}

std::uint32_t NextSeed() {
  static std::uint32_t seed = 0x9E3779B9u;
  seed = seed * 1664525u + 1013904223u;
  // The low bit is forced on because the xorshift in Rand would stay at zero forever from a zero
  // seed.
  return seed | 1u;
}

std::uint32_t PackRgba8(const Color& c) {
  // Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128, and 1 stays at 255.
  auto b = [](float v) { return static_cast<std::uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
  return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

constexpr float kGravity = 9.81f;  // m/s²

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Active() { return ActiveParticleSystems(); }

void ParticleSystem::Awake() {
  rng_ = NextSeed();
  awake_ = true;
  // An effect already set from code wins over the name in `effect`.
  if (!fx_ && !effect.empty()) SetEffect(effect);
  if (playOnAwake && fx_) Play();
}

void ParticleSystem::SetEffect(const std::string& name) {
  effect = name;
  SetEffect(ParticleEffect::Load(name));
}

void ParticleSystem::SetEffect(std::shared_ptr<const ParticleEffect> fx) {
  fx_ = std::move(fx);
  // Keeps state_ the same length as the emitter list, which the loops below rely on when they
  // index both. Live particles of the old effect are dropped, and Play is needed to start the new
  // one.
  state_.assign(fx_ ? fx_->emitters.size() : 0, EmitterState{});
  playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (activeIndex_ >= 0) return;
  auto& list = ActiveParticleSystems();
  activeIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

// Removes in constant time by moving the last entry into this slot, so the order of Active() is
// not stable. When this is itself the last entry, the line that updates last->activeIndex_ writes
// to this object, so the reset to -1 has to come at the end.
void ParticleSystem::OnDisable() {
  if (activeIndex_ < 0) return;
  auto& list = ActiveParticleSystems();
  ParticleSystem* last = list.back();
  list[static_cast<size_t>(activeIndex_)] = last;
  last->activeIndex_ = activeIndex_;
  list.pop_back();
  activeIndex_ = -1;
}

// The index check in OnDisable makes this harmless if the component was already disabled;
// otherwise the list would keep a dangling pointer.
ParticleSystem::~ParticleSystem() { OnDisable(); }

// Rewinds the clocks but leaves live particles alone, so a replay overlaps what is still fading.
void ParticleSystem::Play() {
  if (!fx_) return;
  for (auto& s : state_) {
    s.time = 0;
    s.carry = 0;
    s.nextBurst = 0;
  }
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear)
    for (auto& s : state_) s.particles.clear();
}

bool ParticleSystem::IsAlive() const { return playing_ || particleCount() > 0; }

int ParticleSystem::particleCount() const {
  size_t n = 0;
  for (auto& s : state_) n += s.particles.size();
  return static_cast<int>(n);
}

int ParticleSystem::particleCount(size_t e) const {
  return e < state_.size() ? static_cast<int>(state_[e].particles.size()) : 0;
}

float ParticleSystem::Rand(float a, float b) {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the factor lies in [0, 1) before it is scaled to the
  // range.
  return a + (b - a) * static_cast<float>(rng_ >> 8) * (1.f / 16777216.f);
}

// A direction within `spreadDeg` of the axis, spread evenly over that cap of the sphere.
Vector3 ParticleSystem::RandomDirection(const Vector3& axis, float spreadDeg) {
  // Area on a sphere grows evenly with height along the axis, so a uniform z between cos(spread)
  // and 1 gives an even cap. A spread of 0 leaves only the axis; 180 gives z from -1 to 1, the
  // whole sphere.
  const float cosMax = std::cos(Mathf::Clamp(spreadDeg, 0.f, 180.f) * Mathf::Deg2Rad);
  const float z = Rand(cosMax, 1), phi = Rand(0, 2 * Mathf::PI);
  const float r = std::sqrt(std::max(0.f, 1 - z * z));
  Vector3 local(r * std::cos(phi), r * std::sin(phi), z);
  Vector3 a = glm::dot(axis, axis) > 1e-8f ? glm::normalize(axis) : Vector3(0, 1, 0);
  // Near the vertical the cross product with Y shrinks towards zero and cannot be normalised
  // reliably, so X stands in.
  Vector3 t = std::fabs(a.y) < 0.99f ? glm::normalize(glm::cross(a, Vector3(0, 1, 0))) : Vector3(1, 0, 0);
  Vector3 b = glm::cross(a, t);
  return t * local.x + b * local.y + a * local.z;
}

void ParticleSystem::Spawn(const ParticleEmitterSettings& e, EmitterState& s, int count) {
  const Transform& t = transform();
  const Quaternion rot = t.rotation();
  const Vector3 origin = t.position();
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(s.particles.size()) < e.maxParticles; ++i) {
    Particle p;
    Vector3 offset = Vector3(Rand(-1, 1), Rand(-1, 1), Rand(-1, 1)) * e.shapeBox;
    // The cube root evens out the density by volume: a draw of 0.125 lands at half the radius,
    // which encloses an eighth of the sphere.
    if (e.shapeRadius > 0) offset += RandomDirection({0, 1, 0}, 180) * (e.shapeRadius * std::cbrt(Rand(0, 1)));
    Vector3 velocity = RandomDirection(e.direction, e.spread) * Rand(e.speed.x, e.speed.y);
    if (e.worldSpace) {
      p.position = origin + rot * offset;
      p.velocity = rot * velocity;
    } else {
      p.position = offset;
      p.velocity = velocity;
    }
    p.age = 0;
    // The floor keeps the age / life division in AppendInstances away from zero.
    p.life = std::max(0.01f, Rand(e.lifetime.x, e.lifetime.y));
    p.size = Rand(e.size.x, e.size.y);
    p.rotation = Rand(0, 2 * Mathf::PI);
    p.spin = Rand(e.spin.x, e.spin.y) * Mathf::Deg2Rad;
    // The index is capped because float rounding in Rand can reach the upper bound, one past the
    // last colour.
    p.tint = e.startColors.empty() ? Color::White()
                                   : e.startColors[std::min(e.startColors.size() - 1,
                                                            static_cast<size_t>(Rand(0, float(e.startColors.size()))))];
    s.particles.push_back(p);
  }
}

void ParticleSystem::Emit(int count, int emitter) {
  if (!fx_) return;
  for (size_t i = 0; i < state_.size(); ++i)
    if (emitter < 0 || static_cast<size_t>(emitter) == i) Spawn(fx_->emitters[i], state_[i], count);
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime * simulationSpeed);
  // A system that was never started also counts as done here, so with destroyWhenDone it has to be
  // playing or hold particles by its first Update.
  if (destroyWhenDone && !IsAlive()) Destroy(&gameObject());
}

void ParticleSystem::Simulate(float dt) {
  if (!fx_ || dt <= 0) return;
  for (size_t i = 0; i < state_.size(); ++i) {
    const ParticleEmitterSettings& e = fx_->emitters[i];
    EmitterState& s = state_[i];
    // Age and move what is alive; the dead swap out with the last particle.
    const Vector3 g(0, -kGravity * e.gravity * dt, 0);
    // This form of drag stays positive for any step: drag 2 over 1 s keeps a third of the speed,
    // where 1 - dt * drag would reverse it.
    const float keep = e.drag > 0 ? 1.f / (1.f + dt * e.drag) : 1.f;
    for (size_t k = 0; k < s.particles.size();) {
      Particle& p = s.particles[k];
      p.age += dt;
      if (p.age >= p.life) {
        // k stays put, so the particle moved into this slot is still aged and moved in this step.
        p = s.particles.back();
        s.particles.pop_back();
        continue;
      }
      p.velocity = (p.velocity + g) * keep;
      p.position += p.velocity * dt;
      p.rotation += p.spin * dt;
      ++k;
    }
    // After Stop the remaining particles live on, but nothing new is emitted.
    if (!playing_) continue;
    // Emission: bursts at their times, the rate in between, looping over the duration.
    const float before = s.time - e.delay;
    s.time += dt;
    float now = s.time - e.delay;
    if (now < 0) continue;
    if (e.loop && e.duration > 0 && now >= e.duration) {
      // Bursts not yet fired in this cycle go off before nextBurst is reset, or the wrap would
      // lose them.
      for (; s.nextBurst < e.bursts.size(); ++s.nextBurst) Spawn(e, s, e.bursts[s.nextBurst].count);
      // Subtracting keeps the overshoot: with a duration of 1, now = 1.02 becomes 0.02. The delay
      // stays counted in s.time, so it is not waited out again.
      s.time -= e.duration;
      now -= e.duration;
      s.nextBurst = 0;
    }
    // Stops at the first burst that is not due, so bursts should be listed by rising time.
    for (; s.nextBurst < e.bursts.size() && e.bursts[s.nextBurst].time <= now; ++s.nextBurst)
      Spawn(e, s, e.bursts[s.nextBurst].count);
    if (e.rate > 0) {
      // A one-shot emitter owes particles only for the part of this step inside its duration.
      const float span = e.loop ? dt : std::max(0.f, std::min(now, e.duration) - std::max(before, 0.f));
      // The fraction carries over between steps: rate 50 at 0.05 s owes 2.5, so 2 spawn now and 3
      // in the next step.
      s.carry += e.rate * span;
      const int n = static_cast<int>(s.carry + 1e-4f);  // sums of steps fall a hair short of whole counts
      s.carry -= float(n);
      Spawn(e, s, n);
    }
  }
  // Non-looping effects stop emitting once every emitter has run its course.
  bool running = false;
  for (size_t i = 0; i < state_.size(); ++i) {
    const ParticleEmitterSettings& e = fx_->emitters[i];
    // A burst timed after the duration keeps the effect running until it has fired.
    if (e.loop || state_[i].time - e.delay < e.duration || state_[i].nextBurst < e.bursts.size()) running = true;
  }
  if (!running) playing_ = false;
}

void ParticleSystem::AppendInstances(size_t emitter, std::vector<ParticleInstance>& out) const {
  if (!fx_ || emitter >= state_.size()) return;
  const ParticleEmitterSettings& e = fx_->emitters[emitter];
  const auto& ps = state_[emitter].particles;
  glm::mat4 m(1);
  if (!e.worldSpace) {
    const Transform& t = transform();
    // Only the position goes through this matrix; the object's scale does not change p.size.
    m = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(glm::mat4(1), t.lossyScale());
  }
  constexpr float last = ParticleEmitterSettings::kLut - 1;
  out.reserve(out.size() + ps.size());
  for (const Particle& p : ps) {
    const float u = p.age / p.life * last;
    // Takes the table entry at or below u without blending: halfway through life u is 15.5, which
    // reads entry 15.
    const int i = std::min(static_cast<int>(u), ParticleEmitterSettings::kLut - 1);
    const Color& c = e.colorLut[i];
    const Color col{c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
    const Vector3 w = e.worldSpace ? p.position : Vector3(m * glm::vec4(p.position, 1));
    out.push_back({w.x, w.y, w.z, p.size * e.sizeLut[i], p.rotation, PackRgba8(col)});
  }
}

}  // namespace rr
