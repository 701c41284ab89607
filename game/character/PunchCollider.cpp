/*
 * Turns a hand's trigger contact into a hit on the touched racer, and credits the puncher and
 * shows the burst only when that hit became a knock-down.
 */
#include "game/character/PunchCollider.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"
#include "game/common/Effects.h"
#include "game/sound/AudioManager.h"

namespace rr {

void PunchCollider::OnTriggerEnter(Collider& other) {
  PlayerMovement* puncher = gameObject().GetComponentInParent<PlayerMovement>();
  const bool botPunch = puncher && puncher->isBot;
  if (!botPunch)
    spdlog::debug("PunchCollider active {} touched '{}' ({})", isActive, other.gameObject().name, other.gameObject().tag.str());
  // Only another racer's trigger capsule counts: its solid capsule and everything else do not.
  if (!isActive || !other.gameObject().CompareTag("Player") || !other.isTrigger) return;
  auto* victim = other.gameObject().GetComponent<PlayerCombat>();
  if (!victim) return;
  auto* victimMotor = victim->GetComponent<PlayerMovement>();
  // KnockDown leaves this counter alone while canGetKnocked is off, so 2 before and 3 after the
  // hit is a landed punch, 2 and 2 is not.
  const int downsBefore = victimMotor ? victimMotor->stats.knockDowns : 0;
  victim->GetHit(knockerDirection);
  if (victimMotor && victimMotor->stats.knockDowns != downsBefore) {
    if (puncher) ++puncher->stats.punchesLanded;
    Vector3 along = other.transform().position() - (puncher ? puncher->transform().position() : transform().position());
    along.y = 0;
    // With both racers at the same ground position the vector has no length and normalizing it
    // would give NaN, so world forward stands in.
    Effects::PunchBurst(transform().position(), glm::dot(along, along) > 1e-6f ? glm::normalize(along) : Vec3::forward);
  }
  if (!botPunch)
    if (GameObject* a = GameObject::Find("AudioManager"))
      if (auto* audio = a->GetComponent<AudioManager>()) audio->Punch();
}

}  // namespace rr
