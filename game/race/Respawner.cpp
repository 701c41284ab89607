#include "game/race/Respawner.h"

#include "engine/analytics/Analytics.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"
#include "game/common/Effects.h"

namespace rr {

void Respawner::OnTriggerEnter(Collider& other) {
  // A racer carries a solid and a trigger collider; the course reacts to the trigger one, so a
  // racer counts once.
  if (!other.gameObject().CompareTag("Player") || !other.isTrigger) return;
  auto* racer = other.gameObject().GetComponentInParent<PlayerMovement>();
  if (!racer) return;
  ++racer->stats.falls;
  // The splash goes where the racer would meet the water: at the fall zone's height, under it.
  Vector3 splash = racer->transform().position();
  splash.y = transform().position().y;
  Effects::FallSplash(splash);
  racer->Respawn();
  Effects::RespawnPuff(racer->transform().position());
  if (!racer->isBot) Analytics::LogEvent("race_event", {{"type", "fall"}});
}

}  // namespace rr
