/*
 * Keeps a list of climbing rockets: Update counts down to the next Launch, places each rocket from
 * its age alone, and at riseTime swaps it for a burst effect. OnDisable empties the list, and
 * OnEnable clears the countdown so that the first rocket leaves on the next update.
 */
#include "game/menu/FireworksShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Effects.h"

namespace rr {

void FireworksShow::OnEnable() { untilNext_ = 0; }

void FireworksShow::OnDisable() {
  for (Rocket& r : rockets_)
    if (GameObject* g = r.object.get()) Destroy(g);
  rockets_.clear();
}

void FireworksShow::Launch() {
  const Vector3 at = transform().position() +
                     Vector3(Random::Range(-area.x, area.x), Random::Range(-area.y, area.y), Random::Range(-area.z, area.z));
  GameObject* g = world().CreateObject("Rocket", &transform());
  g->transform().SetPosition(at);
  auto* ps = g->AddComponent<ParticleSystem>();
  // Turned off so that the trail starts with the Play below, once its effect has been set.
  ps->playOnAwake = false;
  ps->SetEffect(trail);
  ps->Play();
  rockets_.push_back({Ref<GameObject>(g), at, Random::Range(height.x, height.y), Random::Range(-0.6f, 0.6f)});
  ++launched_;
}

void FireworksShow::Update() {
  untilNext_ -= Time::deltaTime;
  if (untilNext_ <= 0) {
    Launch();
    untilNext_ = Random::Range(interval.x, interval.y);
  }
  // The index moves on only for a rocket that stays, because removal puts the last rocket into
  // this place and it still needs its turn.
  for (size_t i = 0; i < rockets_.size();) {
    Rocket& r = rockets_[i];
    GameObject* g = r.object.get();
    r.age += Time::deltaTime;
    const float t = Mathf::Clamp01(r.age / riseTime);
    // Fast off the ground, slowing towards the top, leaning a little to one side.
    const float up = 1 - (1 - t) * (1 - t);
    // At t = 0.5 the rocket has 0.75 of its height but only 0.25 of its drift.
    const Vector3 at = r.from + Vector3(r.drift * t * t, r.height * up, 0);
    if (g) g->transform().SetPosition(at);
    // A rocket whose object is already gone leaves the list at once, without a burst.
    if (t < 1 && g) {
      ++i;
      continue;
    }
    if (g) {
      Effects::Play(bursts.empty() ? Effects::kFireworks : bursts[static_cast<size_t>(Random::Range(0, int(bursts.size()) - 1))], at);
      Destroy(g);
    }
    // Order in the list does not matter, so the last rocket fills the gap. `r` refers to this
    // place and must not be used for the old rocket afterwards.
    rockets_[i] = rockets_.back();
    rockets_.pop_back();
  }
}

}  // namespace rr
