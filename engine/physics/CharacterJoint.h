#pragma once
// A ball joint with swing and twist limits that holds this object's body to `connectedBody`, the
// way a rag-doll's limbs hang on its trunk. The pivot is this object's origin; the limits are
// measured from the pose the two bodies have when the joint is made (a rig's rest pose).
//
// The joint acts only while at least one of its bodies is dynamic: between two kinematic bodies
// (a rag-doll while its animation drives it) it costs nothing.
#include "engine/core/Component.h"

namespace rr {

class PhysicsWorld;
class BulletScene;
class Rigidbody;

class CharacterJoint : public Component {
 public:
  Rigidbody* connectedBody = nullptr;  // the body this one hangs on; none: the joint does nothing
  float swingLimit = 40;               // degrees either way about the two axes across the bone
  float twistLimit = 15;               // degrees either way about the bone's own axis (local y)

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BulletScene;
  PhysicsWorld* physics_ = nullptr;
  int slot_ = -1;
};

}  // namespace rr
