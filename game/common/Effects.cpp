/*
 * Turns game moments into particle effects, a camera shake or a flight of coin icons. The particle
 * calls go through Play or PlayOn, which create a carrier object and hand it to Start; the named
 * moments only choose the effect, the place and the offset. The coin flight builds a UI object on
 * the outermost canvas and leaves the animation to FlyingIcons. No state is kept here between
 * calls.
 */
#include "game/common/Effects.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/common/FlyingIcons.h"

namespace rr {

namespace {

ParticleSystem* Start(GameObject& g, const std::string& effect) {
  auto* ps = g.AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->destroyWhenDone = true;
  ps->SetEffect(effect);
  // A name without effect data ends here: the carrier object the caller has just made is destroyed
  // too, so a failed call leaves no empty object in the world.
  if (!ps->effectData()) {
    Destroy(&g);
    return nullptr;
  }
  ps->Play();
  return ps;
}

}  // namespace

ParticleSystem* Effects::Play(const std::string& effect, const Vector3& position, const Quaternion& rotation) {
  World* w = World::Current();
  if (!w) return nullptr;
  GameObject* g = w->CreateObject("FX " + effect);
  g->transform().SetPositionAndRotation(position, rotation);
  return Start(*g, effect);
}

ParticleSystem* Effects::PlayOn(const std::string& effect, GameObject& target, const Vector3& localOffset) {
  GameObject* g = target.world().CreateObject("FX " + effect, &target.transform());
  g->transform().SetLocalPosition(localOffset);
  return Start(*g, effect);
}

void Effects::LandingDust(const Vector3& feet) { Play(kLandingDust, feet + Vector3(0, 0.05f, 0)); }

void Effects::KnockDown(GameObject& racer, bool localRacer) {
  PlayOn(kKnockDownStars, racer, {0, 2.0f, 0});
  if (localRacer) ShakeCamera(0.4f, 0.4f);
}

void Effects::PunchBurst(const Vector3& at, const Vector3& direction) {
  // A direction shorter than about 0.001 has no usable heading and dividing by its length could
  // give NaN, so the burst keeps the identity rotation.
  const bool along = glm::dot(direction, direction) > 1e-6f;
  Play(kPunchBurst, at, along ? Quat::LookRotation(glm::normalize(direction)) : Quaternion(1, 0, 0, 0));
}

void Effects::PickupSparkle(const Vector3& at) { Play(kPickupSparkle, at); }
void Effects::FallSplash(const Vector3& at) { Play(kFallSplash, at); }
void Effects::RespawnPuff(const Vector3& at) { Play(kRespawnPuff, at + Vector3(0, 0.3f, 0)); }
void Effects::FinishConfetti(const Vector3& at) { Play(kFinishConfetti, at); }
void Effects::Fireworks(const Vector3& at) { Play(kFireworks, at); }

void Effects::ShakeCamera(float strength, float seconds) {
  if (Camera* cam = Camera::main())
    if (auto* follow = cam->GetComponent<FollowCamera>()) follow->Shake(strength, seconds);
}

void Effects::CoinsToCounter(const Vector2& fromScreen, RectTransform& counter, int coins, std::function<void()> onArrive,
                             const std::string& sprite) {
  Canvas* canvas = counter.gameObject().GetComponentInParent<Canvas>();
  // The root canvas: the flight crosses the whole screen, whatever panel the counter sits in.
  for (Canvas* c = canvas; c;) {
    // Starting at the parent keeps the search from finding the same canvas again. For a panel
    // canvas inside a screen canvas the loop runs twice and ends on the screen canvas.
    Transform* p = c->transform().parent();
    Canvas* up = p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
    if (!up) break;
    c = canvas = up;
  }
  // On this early return onArrive never runs, so a caller that counts up a total there must not
  // wait for it.
  if (!canvas || canvas->worldSpace || coins <= 0) return;
  auto* ui = counter.world().GetSystem<UiSystem>();
  const float w = ui ? float(ui->screenWidth()) : 1280.f, h = ui ? float(ui->screenHeight()) : 720.f;
  GameObject* g = counter.world().CreateObject("Flying " + sprite, &canvas->transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->Stretch();
  rt->pivot = {0, 0};
  auto* fly = g->AddComponent<FlyingIcons>();
  fly->onArrive = std::move(onArrive);
  fly->Launch(fromScreen, counter, coins, sprite, canvas->ScaleFactor(w, h));
}

}  // namespace rr
