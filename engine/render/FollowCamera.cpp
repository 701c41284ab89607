#include "engine/render/FollowCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr {

namespace {
constexpr float kAvoidRefresh = 1;  // s between whole look-ups of the bodies the camera keeps out of
}  // namespace

void FollowCamera::SetFollow(Transform* t) {
  follow_ = t ? &t->gameObject() : nullptr;
  tracking_ = false;
  gliding_ = false;
  supportTold_ = false;
}
void FollowCamera::SetTargetSupported(bool supported) {
  supportTold_ = true;
  supported_ = supported;
}
void FollowCamera::SetLookAt(Transform* t) { lookAt_ = t ? &t->gameObject() : nullptr; }
Transform* FollowCamera::follow() const { return follow_ ? &follow_->transform() : nullptr; }
Transform* FollowCamera::lookAt() const { return lookAt_ ? &lookAt_->transform() : nullptr; }

Vector3 FollowCamera::DesiredPosition() const {
  Transform* f = follow();
  Vector3 off = offsetInTargetSpace ? f->rotation() * offset : offset;
  return anchor_ + off;
}

void FollowCamera::Snap() { Step(-1); }

void FollowCamera::Shake(float strength, float seconds) {
  // A stronger shake wins over a weaker one still running; a weaker one does not cut it short.
  const float now = shakeLength_ > 0 ? shakeStrength_ * shakeLeft_ / shakeLength_ : 0;
  if (strength < now) return;
  shakeStrength_ = strength;
  shakeLength_ = shakeLeft_ = std::max(seconds, 0.01f);
}

void FollowCamera::LateUpdate() { Step(Time::deltaTime); }

void FollowCamera::TrackAnchor(float dt) {
  const Vector3 target = follow()->position();
  if (!tracking_ || dt < 0) {
    tracking_ = true;
    gliding_ = false;
    anchor_ = lastTarget_ = target;
    footingY_ = target.y;
    descent_ = 0;
    return;
  }
  if (Vec::Distance(target, lastTarget_) > teleportDistance) {
    gliding_ = true;
    glideFrom_ = transform().position();
    glideTime_ = 0;
    anchor_ = lastTarget_ = target;
    footingY_ = target.y;
    descent_ = 0;
    return;
  }
  // Bodies move in physics steps, not every frame: a frame without one must not read as a stop.
  if (dt > 0) descent_ += ((lastTarget_.y - target.y) / dt - descent_) * (1 - std::exp(-dt / 0.08f));
  if (!supportTold_ || supported_) footingY_ = target.y;
  // A slip off an edge starts slower than a run down a slope: the speed alone would follow it
  // down under the track before it tells a fall.
  const bool offItsFeet = supportTold_ && !supported_ && target.y < footingY_ - dropTolerance;
  const bool falling = descent_ > fallSpeed || offItsFeet;
  anchor_.x = target.x;
  anchor_.z = target.z;
  // Up at once (jumps, ramps), down while it runs or lands, held while it falls.
  if (target.y > anchor_.y || !falling) anchor_.y = target.y;
  lastTarget_ = target;
}

void FollowCamera::FindAvoided() const {
  const auto& objects = world().objects();
  size_t from = 0;  // where the objects not looked at begin; 0: all of them
  if (avoidedAge_ <= kAvoidRefresh) {
    const GameObject* end = nullptr;
    for (const Ref<GameObject>& e : avoidedEnds_)
      if ((end = e.get())) break;
    for (size_t i = objects.size(); end && i-- > 0;)
      if (objects[i].get() == end) {
        from = i + 1;
        break;
      }
  }
  if (from == 0) {
    avoidedAge_ = 0;
    avoided_.clear();
  }
  // The objects lie all over the heap and the whole look is mostly waiting for memory: ask for
  // the tags well ahead of the loop (the scene holds thousands of objects).
  constexpr size_t kAhead = 64;
  for (size_t i = from; i < objects.size(); ++i) {
    if (i + kAhead < objects.size()) __builtin_prefetch(&objects[i + kAhead]->tag);
    GameObject* g = objects[i].get();
    if (g->tag == avoidTag && !g->destroyed()) avoided_.emplace_back(g);  // asleep ones too: they may wake
  }
  // Newest first, so the first one still there marks the end of what was looked at.
  for (size_t k = 0; k < kEnds; ++k)
    avoidedEnds_[k] = k < objects.size() ? objects[objects.size() - 1 - k].get() : nullptr;
  avoidedAmong_ = objects.size();
}

Vector3 FollowCamera::KeptClear(Vector3 p) const {
  if (!avoidTag.empty()) {
    avoidedAge_ += Time::deltaTime;
    if (avoidedAge_ > kAvoidRefresh || world().objects().size() != avoidedAmong_) FindAvoided();
    for (const Ref<GameObject>& ref : avoided_) {
      GameObject* g = ref.get();
      if (!g || !g->activeInHierarchy()) continue;
      const Vector3 base = g->transform().position();
      const Vector2 across{p.x - base.x, p.z - base.z};
      if (glm::length(across) < avoidRadius && p.y > base.y - avoidRadius && p.y < base.y + avoidHeight)
        p.y = base.y + avoidHeight;  // over the body, where the camera looks down on it
    }
  }
  if (Transform* f = follow()) {
    const Vector3 target = f->position();
    if (Vec::Distance(p, target) < minDistance) {
      Vector3 away = p - target;
      if (glm::dot(away, away) < 1e-6f) away = Vec3::up;
      p = target + Vec::Normalized(away) * minDistance;
    }
  }
  return p;
}

// dt < 0 snaps. Exponential smoothing keeps the glide the same at any frame rate.
void FollowCamera::Step(float dt) {
  Transform& self = transform();
  // The smoothing works on the calm position; the shake rides on top of it.
  self.SetPosition(self.position() - shakeOffset_);
  shakeOffset_ = Vector3(0);
  Vector3 aimFrom = self.position();
  if (follow()) {
    TrackAnchor(dt);
    const Vector3 target = DesiredPosition();
    Vector3 next;
    if (gliding_) {
      glideTime_ += std::max(dt, 0.f);
      const float u = teleportGlide > 0 ? Mathf::Clamp01(glideTime_ / teleportGlide) : 1.f;
      const float eased = u * u * (3 - 2 * u);
      next = Vec::Lerp(glideFrom_, target, eased);
      next.y = std::max(next.y, target.y);  // over the course all the way, never through it
      if (u >= 1) gliding_ = false;
    } else {
      float k = (dt < 0 || positionDamping <= 0) ? 1.f : 1.f - std::exp(-positionDamping * dt);
      next = Vec::Lerp(self.position(), target, k);
    }
    self.SetPosition(KeptClear(next));
    aimFrom = target;
  }
  if (Transform* l = lookAt()) {
    Vector3 dir = l->position() + lookOffset - aimFrom;
    if (glm::dot(dir, dir) >= 1e-8f) {
      Quaternion want = Quat::LookRotation(Vec::Normalized(dir));
      float k = (dt < 0 || rotationDamping <= 0) ? 1.f : 1.f - std::exp(-rotationDamping * dt);
      self.SetRotation(Quat::Slerp(self.rotation(), want, k));
    }
  }
  if (shakeLeft_ > 0 && dt > 0) {
    shakeLeft_ = std::max(0.f, shakeLeft_ - dt);
    shakeTime_ += dt;
    const float fade = shakeLeft_ / shakeLength_, a = shakeStrength_ * fade * fade;
    // Two unrelated wobbles per axis read as a jolt rather than a regular buzz.
    const float x = std::sin(shakeTime_ * 47.f) + 0.5f * std::sin(shakeTime_ * 91.f + 1.3f);
    const float y = std::sin(shakeTime_ * 53.f + 2.1f) + 0.5f * std::sin(shakeTime_ * 83.f);
    shakeOffset_ = (self.right() * x + self.up() * y) * (a / 1.5f);
    self.SetPosition(self.position() + shakeOffset_);
  }
}

}  // namespace rr
