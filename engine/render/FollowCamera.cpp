#include "engine/render/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr {

void FollowCamera::SetFollow(Transform* t) { follow_ = t ? &t->gameObject() : nullptr; }
void FollowCamera::SetLookAt(Transform* t) { lookAt_ = t ? &t->gameObject() : nullptr; }
Transform* FollowCamera::follow() const { return follow_ ? &follow_->transform() : nullptr; }
Transform* FollowCamera::lookAt() const { return lookAt_ ? &lookAt_->transform() : nullptr; }

Vector3 FollowCamera::DesiredPosition() const {
  Transform* f = follow();
  Vector3 off = offsetInTargetSpace ? f->rotation() * offset : offset;
  return f->position() + off;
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

// dt < 0 snaps. Exponential smoothing keeps the glide the same at any frame rate.
void FollowCamera::Step(float dt) {
  Transform& self = transform();
  // The smoothing works on the calm position; the shake rides on top of it.
  self.SetPosition(self.position() - shakeOffset_);
  shakeOffset_ = Vector3(0);
  if (follow()) {
    Vector3 target = DesiredPosition();
    float k = (dt < 0 || positionDamping <= 0) ? 1.f : 1.f - std::exp(-positionDamping * dt);
    self.SetPosition(Vec::Lerp(self.position(), target, k));
  }
  if (Transform* l = lookAt()) {
    Vector3 dir = l->position() + lookOffset - self.position();
    if (glm::dot(dir, dir) < 1e-8f) return;
    Quaternion want = Quat::LookRotation(Vec::Normalized(dir));
    float k = (dt < 0 || rotationDamping <= 0) ? 1.f : 1.f - std::exp(-rotationDamping * dt);
    self.SetRotation(Quat::Slerp(self.rotation(), want, k));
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
