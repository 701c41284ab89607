#pragma once
// A camera rig that trails a follow target and turns toward a look-at target, both smoothed.
// Clearing the follow target leaves the camera where it is, still turning to the look-at target
// (the race camera watches the racer run on past the finish line).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rr {

class FollowCamera : public Component {
 public:
  Vector3 offset{0, 4.5f, -7};       // m from the follow target, world axes (or the target's, below)
  bool offsetInTargetSpace = false;  // rotate the offset with the follow target
  Vector3 lookOffset{0, 1, 0};       // m added to the look-at target's position
  float positionDamping = 6;         // 1/s; 0 snaps
  float rotationDamping = 8;         // 1/s; 0 snaps

  void SetFollow(Transform* t);
  void SetLookAt(Transform* t);
  Transform* follow() const;
  Transform* lookAt() const;
  // Jumps to the resting pose at once (after a teleport, at scene start).
  void Snap();
  // A short shake that fades out (a knock-down of the player's racer): `strength` m at the start.
  void Shake(float strength, float seconds);
  bool shaking() const { return shakeLeft_ > 0; }

  void LateUpdate() override;

 private:
  Vector3 DesiredPosition() const;
  void Step(float dt);
  Ref<GameObject> follow_, lookAt_;
  float shakeStrength_ = 0, shakeLength_ = 0, shakeLeft_ = 0, shakeTime_ = 0;
  Vector3 shakeOffset_{0};  // added to the smoothed position last frame, taken off before the next
};

}  // namespace rr
