/*
 * Each LateUpdate glides the object toward the follow target, then turns it toward the look-at
 * target; Snap runs the same step without smoothing.
 */
#include "engine/render/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr {

void FollowCamera::SetFollow(Transform* t) { follow_ = t ? &t->gameObject() : nullptr; }
void FollowCamera::SetLookAt(Transform* t) { lookAt_ = t ? &t->gameObject() : nullptr; }
Transform* FollowCamera::follow() const { return follow_ ? &follow_->transform() : nullptr; }
Transform* FollowCamera::lookAt() const { return lookAt_ ? &lookAt_->transform() : nullptr; }

// Uses follow() unchecked, so a caller must test it first, as Step does.
Vector3 FollowCamera::DesiredPosition() const {
  Transform* f = follow();
  Vector3 off = offsetInTargetSpace ? f->rotation() * offset : offset;
  return f->position() + off;
}

void FollowCamera::Snap() { Step(-1); }

void FollowCamera::LateUpdate() { Step(Time::deltaTime); }

// dt < 0 snaps. Exponential smoothing keeps the glide the same at any frame rate.
void FollowCamera::Step(float dt) {
  Transform& self = transform();
  if (follow()) {
    Vector3 target = DesiredPosition();
    // With damping 6 and dt 1/60, k = 1 - e^-0.1, about 0.095, so a tenth of the gap closes in
    // that frame.
    float k = (dt < 0 || positionDamping <= 0) ? 1.f : 1.f - std::exp(-positionDamping * dt);
    self.SetPosition(Vec::Lerp(self.position(), target, k));
  }
  if (Transform* l = lookAt()) {
    // Reads the position set just above, so the aim fits where the camera now stands.
    Vector3 dir = l->position() + lookOffset - self.position();
    // Within 0.1 mm of the aim point there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-8f) return;
    Quaternion want = Quat::LookRotation(Vec::Normalized(dir));
    float k = (dt < 0 || rotationDamping <= 0) ? 1.f : 1.f - std::exp(-rotationDamping * dt);
    self.SetRotation(Quat::Slerp(self.rotation(), want, k));
  }
}

}  // namespace rr
