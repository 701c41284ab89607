// BulletScene, third part: joints between bodies (a rag-doll's limbs).
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletScene.h"

namespace rr {

void BulletScene::AddJoint(CharacterJoint& j) {
  auto r = std::make_unique<JointRec>();
  r->joint = &j;
  j.slot_ = static_cast<int>(joints_.size());
  joints_.push_back(std::move(r));
}

void BulletScene::RemoveJoint(CharacterJoint& j) {
  if (j.slot_ < 0 || j.slot_ >= static_cast<int>(joints_.size())) return;
  const size_t i = static_cast<size_t>(j.slot_);
  DropJoint(*joints_[i]);
  if (i + 1 != joints_.size()) {
    std::swap(joints_[i], joints_.back());
    joints_[i]->joint->slot_ = static_cast<int>(i);
  }
  joints_.pop_back();
  j.slot_ = -1;
}

void BulletScene::DropJoint(JointRec& j) {
  if (j.constraint) world_->removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
}

BulletScene::BodyRec* BulletScene::BodyOf(const Rigidbody* rb) const {
  if (!rb || rb->slot_ < 0 || rb->slot_ >= static_cast<int>(bodies_.size())) return nullptr;
  BodyRec* b = bodies_[static_cast<size_t>(rb->slot_)].get();
  return b->rb == rb ? b : nullptr;
}

void BulletScene::SyncJoints() {
  for (auto& jp : joints_) {
    JointRec& j = *jp;
    if (!j.constraint) {
      auto it = bodyByObject_.find(&j.joint->gameObject());
      BodyRec* a = it == bodyByObject_.end() ? nullptr : it->second;
      BodyRec* b = BodyOf(j.joint->connectedBody);
      if (!a || !b || a == b || !a->inWorld || !b->inWorld) continue;
      // The pivot is the joint object's origin, which is its body's origin; the other body holds
      // the same point in its own frame, so the pose the two have now is the joint's neutral one.
      const btTransform inA = btTransform::getIdentity();
      const btTransform inB = b->body->getWorldTransform().inverse() * a->body->getWorldTransform();
      auto c = std::make_unique<btGeneric6DofConstraint>(*a->body, *b->body, inA, inB, true);
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      const float swing = std::clamp(j.joint->swingLimit, 0.f, 170.f) * SIMD_RADS_PER_DEG;
      const float twist = std::clamp(j.joint->twistLimit, 0.f, 85.f) * SIMD_RADS_PER_DEG;
      c->setAngularLowerLimit(btVector3(-swing, -twist, -swing));
      c->setAngularUpperLimit(btVector3(swing, twist, swing));
      // Limbs of one body pass through each other rather than fight over the same space.
      world_->addConstraint(c.get(), true);
      j.a = a;
      j.b = b;
      j.constraint = std::move(c);
    }
    // Two kinematic bodies follow their animation: the solver has nothing to do for them.
    j.constraint->setEnabled(!j.a->kinematic || !j.b->kinematic);
  }
}

}  // namespace rr
