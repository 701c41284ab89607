/*
 * Passes the main camera's entry on to the race controller, looked up by name at that moment;
 * without a controller the entry is ignored.
 */
#include "game/race/StartRaceCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/race/GameManager.h"

namespace rr {

void StartRaceCollider::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("MainCamera")) return;
  if (GameObject* g = GameObject::Find("GameManager"))
    if (auto* gm = g->GetComponent<GameManager>()) gm->ReadyToStart();
}

}  // namespace rr
