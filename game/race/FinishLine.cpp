#include "game/race/FinishLine.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"
#include "game/race/GameManager.h"

namespace rr {

void FinishLine::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !other.isTrigger) return;
  auto* racer = other.gameObject().GetComponentInParent<PlayerMovement>();
  // Each racer counts once: one thrown back over the line, or whose race already ended at time
  // up, crosses without changing any count or outcome.
  if (!racer || racer->isFinished) return;
  GameObject* g = GameObject::Find("GameManager");
  auto* gm = g ? g->GetComponent<GameManager>() : nullptr;
  if (gm) gm->PlayerFinished();
  racer->FinishRace(false);
  if (!racer->isBot && racer->IsOwnedLocally() && gm) gm->Finish();
}

}  // namespace rr
