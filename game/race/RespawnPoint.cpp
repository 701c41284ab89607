#include "game/race/RespawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"

namespace rr {

void RespawnPoint::OnTriggerEnter(Collider& other) {
  // A racer carries a solid and a trigger collider; the course reacts to the trigger one, so a
  // racer counts once.
  if (!other.gameObject().CompareTag("Player") || !other.isTrigger) return;
  if (auto* racer = other.gameObject().GetComponentInParent<PlayerMovement>())
    racer->respawnPosition = transform().position();
}

}  // namespace rr
