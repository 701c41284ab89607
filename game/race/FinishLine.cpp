#include "game/race/FinishLine.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"
#include "game/race/GameManager.h"

namespace rr {

void FinishLine::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !other.isTrigger) return;
  auto* racer = other.gameObject().GetComponentInParent<PlayerMovement>();
  // A racer knocked back over the line, or one that fell off past it and was put back before it,
  // crosses again: it has finished once already and counts once. So does the local racer after
  // time up (it sat down then): the outcome stands.
  if (racer && racer->isFinished) return;
  GameObject* g = GameObject::Find("GameManager");
  auto* gm = g ? g->GetComponent<GameManager>() : nullptr;
  if (gm) gm->PlayerFinished();
  if (!racer) return;
  racer->FinishRace(false);
  if (!racer->isBot && racer->IsOwnedLocally() && gm) gm->Finish();
}

}  // namespace rr
