/*
 * Sends each entering racer through Knocker::KnockDownFor, so these falls are counted per piece
 * just like a knocker's.
 */
#include "game/course/HitCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"
#include "game/course/Knocker.h"

namespace rr {

void HitCollider::OnTriggerEnter(Collider& other) {
  if (auto* racer = other.gameObject().GetComponent<PlayerMovement>())
    Knocker::KnockDownFor(*this, *racer, KnockDirection::Back, 0);
}

}  // namespace rr
