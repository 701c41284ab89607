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
    if (airTime_ >= minAirTime) {
      Effects::LandingDust(transform().position());
      bounceAmount_ = -squash;
      bounceTime_ = 0;
    }
    airTime_ = 0;
  }
  wasFalling_ = falling;
  bounceTime_ += Time::deltaTime;
  // Whose racer this is can be settled after Start (bots are set up over the network).
  const bool own = !move_->isEnemy && !move_->isBot && !move_->isMenu;
  if (GameObject* m = model_.get(); m && squashAndStretch && own) {
    const float h = BounceAt(bounceAmount_, bounceTime_), w = 1 / std::sqrt(std::max(h, 0.2f));
    m->transform().SetLocalScale({w, h, w});
  }
}

}  // namespace rr
