/*
 * Turns a trigger contact into a sideways shove: an object tagged as a player gets the call
 * through its PlayerMovement, and anything else is ignored.
 */
#include "game/course/Push.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"

namespace rr {

void Push::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (auto* racer = other.gameObject().GetComponent<PlayerMovement>()) racer->Push(fromRight);
}

}  // namespace rr
