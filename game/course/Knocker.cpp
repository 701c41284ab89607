/*
 * Turns trigger contacts into knock-downs or falls apart, and keeps count of which piece felled a
 * racer. OnTriggerEnter picks the outcome by kind; KnockDownFor is static so that zones without a
 * Knocker can share the counting.
 */
#include "game/course/Knocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/character/PlayerMovement.h"
#include "game/course/RoomObjects.h"
#include "game/race/NetVocabulary.h"
#include "game/race/Respawner.h"

namespace rr {

void Knocker::Start() {
  // After a door's Init, which may have set it.
  if (force == 0) force = kDefaultForce;
}

void Knocker::OnTriggerEnter(Collider& other) {
  // Only the racer's trigger collider: its solid one would knock it a second time.
  if (!other.isTrigger) return;
  auto* racer = other.gameObject().GetComponent<PlayerMovement>();
  if (!racer) return;
  if (knockerType == KnockerType::KnockDown) KnockDownFor(*this, *racer, knockDirection, force);
  else racer->Disassemble();
}

void Knocker::KnockDownFor(Component& zone, PlayerMovement& racer, KnockDirection direction, int force) {
  const int before = racer.stats.knockDowns;
  racer.KnockDown(direction, force);
  // The racer may refuse the knock-down, and its own counter tells: 3 before and 3 after means
  // refused, 3 then 4 means it fell.
  if (racer.stats.knockDowns == before) return;
  auto* piece = zone.gameObject().GetComponentInParent<NetworkIdentity>();
  // Counted by object name, so pieces with the same name share one count.
  ++racer.stats.knockedDownBy[piece ? piece->gameObject().name : zone.gameObject().name];
}

void Knocker::OnCollisionEnter(Collision& collision) {
  // Destroys this component, not the object that carries it.
  if (collision.gameObject && collision.gameObject->GetComponent<Respawner>()) Destroy(this);
}

void Knocker::ChangeKnockDirection(KnockDirection direction) {
  RoomObjects::CallAll(*this, NetVocabulary::kChangeKnockDirectionRpc, {static_cast<int>(direction)});
}

}  // namespace rr
