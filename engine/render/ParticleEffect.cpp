/*
 * Turns effect JSON into emitter settings and keeps the results in one cache shared by all
 * callers. Load looks in the cache, reads the asset on a miss and hands it to Parse, which runs
 * ParseEmitter over each emitter object. ParseEmitter ends with Finish, which bakes the life
 * curves into the lookup tables that ParticleSystem reads for each particle.
 */
#include "engine/render/ParticleEffect.h"

#include <map>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/core/Registry.h"

namespace rr {

namespace {

// A lone number n becomes {n, n}; a pair is taken as it stands, without sorting it. Anything else
// gives the fallback.
Vector2 ReadRange(const Json& j, Vector2 fallback) {
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<float>(), j[1].get<float>()};
  return fallback;
}

// Needs at least one key, since size() - 1 would wrap on an empty vector; Finish sees to that. For
// keys 0.6, 1.2, 1.5 at t = 0.75, x is 1.5, so i = 1, f = 0.5 and the result is 1.35.
template <class T>
T Sample(const std::vector<T>& keys, float t) {
  if (keys.size() == 1) return keys[0];
  const float x = Mathf::Clamp01(t) * float(keys.size() - 1);
  // Stopping at the second-last key keeps i + 1 in range: t = 1 blends the last pair with f = 1.
  const size_t i = std::min(keys.size() - 2, static_cast<size_t>(x));
  const float f = x - float(i);
  if constexpr (std::is_same_v<T, Color>) {
    const Color &a = keys[i], &b = keys[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
  } else {
    return keys[i] + (keys[i + 1] - keys[i]) * f;
  }
}

ParticleEmitterSettings ParseEmitter(const Json& j) {
  ParticleEmitterSettings e;
  e.name = j.value("name", std::string());
  e.rate = j.value("rate", e.rate);
  if (auto b = j.find("bursts"); b != j.end() && b->is_array())
    for (auto& x : *b)
      if (x.is_object()) e.bursts.push_back({x.value("time", 0.f), x.value("count", 10)});
  e.duration = j.value("duration", e.duration);
  e.loop = j.value("loop", e.loop);
  e.delay = j.value("delay", e.delay);
  if (j.contains("lifetime")) e.lifetime = ReadRange(j["lifetime"], e.lifetime);
  if (j.contains("speed")) e.speed = ReadRange(j["speed"], e.speed);
  if (j.contains("direction")) ReadVector3(e.direction, j["direction"]);
  e.spread = j.value("spread", e.spread);
  e.shapeRadius = j.value("shapeRadius", e.shapeRadius);
  if (j.contains("shapeBox")) ReadVector3(e.shapeBox, j["shapeBox"]);
  e.gravity = j.value("gravity", e.gravity);
  e.drag = j.value("drag", e.drag);
  if (j.contains("size")) e.size = ReadRange(j["size"], e.size);
  if (auto s = j.find("sizeOverLife"); s != j.end() && s->is_array() && !s->empty()) {
    e.sizeOverLife.clear();
    // A key that is not a number still takes its place as 1, so the others keep their spacing in
    // time.
    for (auto& k : *s) e.sizeOverLife.push_back(k.is_number() ? k.get<float>() : 1.f);
  }
  auto colours = [&](const char* key, std::vector<Color>& out) {
    if (auto c = j.find(key); c != j.end() && c->is_array() && !c->empty()) {
      out.clear();
      for (auto& k : *c) {
        Color col;
        ReadColor(col, k);
        out.push_back(col);
      }
    }
  };
  colours("colorOverLife", e.colorOverLife);
  colours("startColors", e.startColors);
  if (j.contains("spin")) e.spin = ReadRange(j["spin"], e.spin);
  e.sprite = j.value("sprite", e.sprite);
  e.mesh = j.value("mesh", e.mesh);
  e.additive = j.value("additive", e.additive);
  e.worldSpace = j.value("worldSpace", e.worldSpace);
  e.maxParticles = std::max(1, j.value("maxParticles", e.maxParticles));
  e.Finish();
  return e;
}

std::map<std::string, std::shared_ptr<const ParticleEffect>>& EffectCache() {
  static std::map<std::string, std::shared_ptr<const ParticleEffect>> cache;
  return cache;
}

}  // namespace

// Must run again after either curve changes, also for settings built in code: until then the
// tables are all zero and particles get size 0. Dividing by kLut - 1 makes the first and last
// entries land exactly on the first and last keys.
void ParticleEmitterSettings::Finish() {
  if (sizeOverLife.empty()) sizeOverLife = {1};
  if (colorOverLife.empty()) colorOverLife = {Color::White()};
  for (int i = 0; i < kLut; ++i) {
    const float t = float(i) / float(kLut - 1);
    sizeLut[i] = Sample(sizeOverLife, t);
    colorLut[i] = Sample(colorOverLife, t);
  }
}

float ParticleEffect::Length() const {
  float longest = 0;
  for (auto& e : emitters) {
    if (e.loop) return -1;
    // The last particle may be born as emission ends and live the longest lifetime: 0 delay + 0.3
    // duration + 0.7 lifetime gives 1 s.
    longest = std::max(longest, e.delay + e.duration + e.lifetime.y);
  }
  return longest;
}

ParticleEffect ParticleEffect::Parse(const Json& j, const std::string& name) {
  ParticleEffect fx;
  fx.name = name;
  if (auto es = j.find("emitters"); j.is_object() && es != j.end() && es->is_array())
    for (auto& e : *es)
      if (e.is_object()) fx.emitters.push_back(ParseEmitter(e));
  return fx;
}

std::shared_ptr<const ParticleEffect> ParticleEffect::Load(const std::string& name) {
  auto& cache = EffectCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const ParticleEffect> fx;
  Json j = name.empty() ? Json() : Assets::ReadJson("effects/" + name + ".json");
  if (j.is_object() && j.contains("emitters")) fx = std::make_shared<ParticleEffect>(Parse(j, name));
  else spdlog::warn("no particle effect '{}'", name);
  // A null result is cached too, so a missing effect is read and logged once, until ClearCache.
  cache[name] = fx;
  return fx;
}

void ParticleEffect::ClearCache() { EffectCache().clear(); }

}  // namespace rr
