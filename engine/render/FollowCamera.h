#pragma once
// A camera rig that trails a follow target and turns toward a look-at target, both smoothed.
// Clearing the follow target leaves the camera where it is, still turning to the look-at target
// (the race camera watches the racer run on past the finish line).
//
// It stays a watcher above and behind, whatever the target does:
//   - a target dropping faster than a run down a slope (falling off the course) is watched from
//     where the camera was: the camera's height does not follow it down;
//   - so is a target that the game says is off its feet and already below where it last stood,
//     however slowly it began to go (a racer slipping off an edge): the camera keeps to the
//     height of the track it left and looks down at the fall;
//   - a target that jumps far in one frame (put back at a checkpoint) is reached in a short
//     glide that never dips below its end point, instead of dragging through the course;
//   - the camera aims as it will at rest, so one catching up never swings round to look back;
//   - it keeps out of the bodies of objects tagged `avoidTag` (racers walking or flying into
//     it) and never comes closer to the target than `minDistance`.
#include <string>
#include <vector>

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
  float fallSpeed = 4;               // m/s: a target going down faster than this is falling
  float teleportDistance = 8;        // m in one frame: the target was moved, not running
  float teleportGlide = 0.6f;        // s to reach the new place after a teleport
  float minDistance = 2.5f;          // m kept from the follow target
  float dropTolerance = 0.3f;        // m below its last footing before a target off its feet is falling
  std::string avoidTag;              // bodies to keep out of ("" = none)
  float avoidRadius = 0.9f;          // m, upright capsules at the tagged objects
  float avoidHeight = 2.2f;          // m above the object's position

  void SetFollow(Transform* t);
  // Whether the follow target stands on something this frame, as the game sees it (a racer's
  // ground probe). Until told, only the speed of a drop tells a fall.
  void SetTargetSupported(bool supported);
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
  // The point followed: the target, except that its height is held while it falls.
  void TrackAnchor(float dt);
  Vector3 KeptClear(Vector3 p) const;
  void Step(float dt);
  Ref<GameObject> follow_, lookAt_;
  // The tagged bodies, active or not (one that wakes up is kept out of at once), looked up again
  // when objects are added and through the whole scene once a second, for bodies tagged since:
  // a scene search per frame cost more than the rest of the camera together.
  void FindAvoided() const;
  mutable std::vector<Ref<GameObject>> avoided_;
  mutable float avoidedAge_ = 1e9f;  // s since the look-up
  mutable size_t avoidedAmong_ = 0;  // objects in the world when last looked: a change looks again
  // The last few objects of the world's list at the last look. The world appends new objects and
  // keeps the order when it frees some, so what follows the newest of these still there is new:
  // a change in the count (shots fired, effects played) looks only at those.
  static constexpr size_t kEnds = 4;
  mutable Ref<GameObject> avoidedEnds_[kEnds];
  Vector3 anchor_{0};
  Vector3 lastTarget_{0};
  float descent_ = 0;      // m/s the target is going down, smoothed over frames without a physics step
  bool supportTold_ = false;
  bool supported_ = true;
  float footingY_ = 0;     // m: the target's height when it last stood on something
  bool tracking_ = false;  // anchor_ and lastTarget_ follow the current target
  bool gliding_ = false;
  Vector3 glideFrom_{0};
  float glideTime_ = 0;
  float shakeStrength_ = 0, shakeLength_ = 0, shakeLeft_ = 0, shakeTime_ = 0;
  Vector3 shakeOffset_{0};  // added to the smoothed position last frame, taken off before the next
};

}  // namespace rr
