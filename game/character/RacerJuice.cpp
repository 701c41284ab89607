#include "game/character/RacerJuice.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PlayerMovement.h"
#include "game/common/Effects.h"

namespace rr {

void RacerJuice::Start() {
  move_ = GetComponent<PlayerMovement>();
  body_ = GetComponent<Rigidbody>();
  // The skeleton carries every visible piece; scaling it leaves the colliders alone.
  for (Transform* c : transform().children())
    if (c->gameObject().name == "Skeleton") model_ = &c->gameObject();
}

float RacerJuice::BounceAt(float amount, float t) {
  if (t < 0 || t > 0.6f) return 1;
  // A damped spring: the full amount at once, a small rebound the other way, rest by ~0.5 s.
  return 1 + amount * std::exp(-8 * t) * std::cos(16 * t);
}

void RacerJuice::LateUpdate() {
  if (!move_) return;
  // Whose racer this is can be settled after Start (bots are set up over the network).
  const bool own = !move_->isEnemy && !move_->isBot && !move_->isMenu;
  if (move_->stats.knockDowns != knockDowns_) {
    knockDowns_ = move_->stats.knockDowns;
    Effects::KnockDown(gameObject(), own);
    downFor_ = 3;
    bounceTime_ = 10;
  }
  downFor_ = std::max(0.f, downFor_ - Time::deltaTime);
  const bool falling = move_->isFalling;
  if (falling) airTime_ += Time::deltaTime;
  if (falling && !wasFalling_) {
    // Leaving the ground upwards is a jump: stretch. Walking off an edge is not.
    if (body_ && body_->velocity().y > 2) {
      bounceAmount_ = stretch;
      bounceTime_ = 0;
    }
  }
  if (!falling && wasFalling_) {
    if (airTime_ >= minAirTime && downFor_ <= 0) {
      Effects::LandingDust(transform().position());
      bounceAmount_ = -squash;
      bounceTime_ = 0;
    }
    airTime_ = 0;
  }
  wasFalling_ = falling;
  bounceTime_ += Time::deltaTime;
  if (GameObject* m = model_.get(); m && squashAndStretch && own) {
    // A racer on the floor or in a rag-doll keeps its shape: the bones carry the physics then.
    const float h = downFor_ > 0 || move_->knocking ? 1 : BounceAt(bounceAmount_, bounceTime_);
    const float w = 1 / std::sqrt(std::max(h, 0.2f));
    m->transform().SetLocalScale({w, h, w});
  }
}

}  // namespace rr
