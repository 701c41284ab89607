#include "game/character/Rigging.h"

#include "engine/animation/Rig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/PlayerMovement.h"

namespace rr {

namespace {

// One bone's body: its shape (centred `down` metres along the bone from its joint) and the bone
// it hangs on. Sizes fit the 1.8 m runner of the rig builder.
struct BoneBody {
  const char* bone;
  const char* parent;  // null: the root of the rag-doll
  enum { Box, Sphere, Capsule } kind;
  Vector3 size;        // box edges, or (radius, length, 0) for spheres and capsules
  Vector3 centre;
  float mass;          // kg
  float swing, twist;  // joint limits, degrees
};

const BoneBody kBones[] = {
    {HumanoidBone::kHips, nullptr, BoneBody::Box, {0.3f, 0.2f, 0.2f}, {0, 0.02f, 0}, 3, 0, 0},
    {HumanoidBone::kChest, HumanoidBone::kHips, BoneBody::Box, {0.34f, 0.3f, 0.22f}, {0, 0.08f, 0}, 3, 25, 15},
    {HumanoidBone::kHead, HumanoidBone::kChest, BoneBody::Sphere, {0.15f, 0, 0}, {0, 0.11f, 0}, 1, 35, 30},
    {HumanoidBone::kUpperArmL, HumanoidBone::kChest, BoneBody::Capsule, {0.065f, 0.3f, 0}, {0, -0.13f, 0}, 1, 80, 30},
    {HumanoidBone::kLowerArmL, HumanoidBone::kUpperArmL, BoneBody::Capsule, {0.06f, 0.36f, 0}, {0, -0.17f, 0}, 1, 70, 10},
    {HumanoidBone::kUpperArmR, HumanoidBone::kChest, BoneBody::Capsule, {0.065f, 0.3f, 0}, {0, -0.13f, 0}, 1, 80, 30},
    {HumanoidBone::kLowerArmR, HumanoidBone::kUpperArmR, BoneBody::Capsule, {0.06f, 0.36f, 0}, {0, -0.17f, 0}, 1, 70, 10},
    {HumanoidBone::kUpperLegL, HumanoidBone::kHips, BoneBody::Capsule, {0.085f, 0.42f, 0}, {0, -0.2f, 0}, 2, 60, 15},
    {HumanoidBone::kLowerLegL, HumanoidBone::kUpperLegL, BoneBody::Capsule, {0.075f, 0.46f, 0}, {0, -0.22f, 0}, 1.5f, 70, 5},
    {HumanoidBone::kUpperLegR, HumanoidBone::kHips, BoneBody::Capsule, {0.085f, 0.42f, 0}, {0, -0.2f, 0}, 2, 60, 15},
    {HumanoidBone::kLowerLegR, HumanoidBone::kUpperLegR, BoneBody::Capsule, {0.075f, 0.46f, 0}, {0, -0.22f, 0}, 1.5f, 70, 5},
};

}  // namespace

void Rigging::AddBones(Rig& rig) {
  const int layer = Layers::NameToLayer("Ragdoll");
  for (const BoneBody& def : kBones) {
    Transform* bone = rig.FindBone(def.bone);
    if (!bone) continue;
    GameObject& g = bone->gameObject();
    if (layer >= 0) g.layer = layer;
    auto* rb = g.AddComponent<Rigidbody>();
    rb->mass = def.mass;
    rb->drag = 0.5f;
    rb->angularDrag = 2;
    rb->isKinematic = true;  // the animation drives the bones until the rag-doll takes over
    Collider* c = nullptr;
    switch (def.kind) {
      case BoneBody::Box: {
        auto* box = g.AddComponent<BoxCollider>();
        box->size = def.size;
        c = box;
        break;
      }
      case BoneBody::Sphere: {
        auto* sphere = g.AddComponent<SphereCollider>();
        sphere->radius = def.size.x;
        c = sphere;
        break;
      }
      case BoneBody::Capsule: {
        auto* capsule = g.AddComponent<CapsuleCollider>();
        capsule->radius = def.size.x;
        capsule->height = def.size.y;
        c = capsule;
        break;
      }
    }
    c->center = def.centre;
    c->friction = 0.8f;
    if (def.parent)
      if (Transform* parent = rig.FindBone(def.parent)) {
        auto* joint = g.AddComponent<CharacterJoint>();
        joint->connectedBody = parent->gameObject().GetComponent<Rigidbody>();
        joint->swingLimit = def.swing;
        joint->twistLimit = def.twist;
      }
  }
}

// Linked as soon as the motor is known: in a template that is at creation; built in code, the
// first frame.
void Rigging::Awake() {
  if (player) Link();
}

void Rigging::Start() { Link(); }

void Rigging::Link() {
  if (linked_) return;
  linked_ = true;
  boneRB = gameObject().GetComponentsInChildren<Rigidbody>(true);
  if (player) player->DisableColliders(this);
  Simulate(ragdoll_);
}

// While the animation drives them, the bones' kinematic bodies could only follow it: they meet
// nothing but the course, and a kinematic body never touches a static one. So they stay out of the
// physics world until the rag-doll needs them; ten racers' worth of animated bones would otherwise
// be synced, re-bounded and paired every step for nothing.
void Rigging::Simulate(bool on) {
  for (Rigidbody* rb : boneRB) {
    GameObject& bone = rb->gameObject();
    rb->SetEnabled(on);
    for (auto& c : bone.components())
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->isTrigger) col->SetEnabled(on);
    if (auto* joint = bone.GetComponent<CharacterJoint>()) joint->SetEnabled(on);
  }
}

void Rigging::TurnOnRagdoll() {
  Link();
  // The bones carry on with the racer's own motion, so a thrown racer flies apart, not drops.
  const Rigidbody* body = player ? player->_body : nullptr;
  for (Rigidbody* rb : boneRB) {
    rb->isKinematic = false;
    if (body) rb->SetVelocity(body->velocity());
  }
  ragdoll_ = true;
  Simulate(true);
}

GameObject* Rigging::Hips() const {
  for (Rigidbody* rb : boneRB)
    if (rb->gameObject().name == HumanoidBone::kHips) return &rb->gameObject();
  return nullptr;
}

void Rigging::TurnOffRagdoll() {
  for (Rigidbody* rb : boneRB) {
    rb->isKinematic = true;
    rb->SetVelocity({0, 0, 0});
  }
  ragdoll_ = false;
  Simulate(false);
}

}  // namespace rr
