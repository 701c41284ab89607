#include "game/character/Climber.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"

namespace rr {

void Climber::OnTriggerEnter(Collider& other) {
  // The racer's trigger capsule only: its solid capsule entering as well must not climb twice.
  if (!other.gameObject().CompareTag("Player") || !other.isTrigger) return;
  spdlog::debug("Climber {}: '{}' entered", ToString(type), other.gameObject().name);
  if (auto* m = other.gameObject().GetComponent<PlayerMovement>())
    m->Climb(type, nextPosition ? nextPosition->position() : transform().position());
}

}  // namespace rr
