#pragma once
// The racer's rag-doll, on its skeleton root (below the racer's own body, so the racer's body is
// never one of the bones). The bones carry kinematic bodies that follow the animation (kept out of
// the physics world meanwhile, where they would have nothing to do); turned on, they fall as one
// jointed body and the animation lets go of them.
//
// AddBones puts the bodies, colliders and joints on a humanoid rig: hips, chest, head, both upper
// and lower arms and legs, on the "Ragdoll" layer, which meets the course and nothing else.
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class PlayerMovement;
class Rig;
class Rigidbody;

class Rigging : public Component {
 public:
  PlayerMovement* player = nullptr;  // the racer's motor; template
  std::vector<Rigidbody*> boneRB;    // the bones' bodies, taken when the rigging is created

  void Awake() override;
  void Start() override;

  void TurnOnRagdoll();
  void TurnOffRagdoll();
  // The hips bone, where the rag-doll is (null before the bones are linked).
  GameObject* Hips() const;
  bool ragdollOn() const { return ragdoll_; }

  static void AddBones(Rig& rig);

 private:
  void Link();
  void Simulate(bool on);
  bool linked_ = false;
  bool ragdoll_ = false;
};

}  // namespace rr
