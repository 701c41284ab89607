/*
 * Overwrites, once at the start, the type of the markers found below this object; a TurnLeft or
 * TurnRight set on a marker is lost, as a group hands out just Turn or Jump.
 */
#include "game/character/BotColliderGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/character/BotCollider.h"

namespace rr {

void BotColliderGroup::Start() {
  for (BotCollider* marker : gameObject().GetComponentsInChildren<BotCollider>(true)) {
    switch (groupType) {
      case BotColliderGroupType::Turn: marker->colliderType = BotColliderType::Turn; break;
      case BotColliderGroupType::Jump: marker->colliderType = BotColliderType::Jump; break;
      case BotColliderGroupType::All:
        marker->colliderType = Random::Range(0, 1) == 1 ? BotColliderType::Turn : BotColliderType::Jump;
        break;
    }
  }
}

}  // namespace rr
