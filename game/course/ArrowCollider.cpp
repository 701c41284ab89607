/*
 * Moves an arrow that touches this marker to the position of initPosition, leaving its rotation
 * alone; without that transform nothing happens.
 */
#include "game/course/ArrowCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/course/CintaArrow.h"

namespace rr {

void ArrowCollider::OnTriggerEnter(Collider& other) {
  if (!other.isTrigger || !initPosition) return;
  if (auto* arrow = other.gameObject().GetComponent<CintaArrow>()) {
    const Vector3 p = initPosition->position();
    arrow->ResetPosition(p.x, p.y, p.z);
  }
}

}  // namespace rr
