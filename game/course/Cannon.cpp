/*
 * Fires balls at intervals once a start delay has passed, only where RoomObjects::RunHere allows
 * it. FixedUpdate keeps the time and calls Shoot, which creates the ball as a room object, pushes
 * it and starts the coroutine that removes it.
 */
#include "game/course/Cannon.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/course/RoomObjects.h"
#include "game/course/StartGate.h"

namespace rr {

void Cannon::FixedUpdate() {
  if (!RoomObjects::RunHere()) return;
  if (!StartGate::Passed(delayTime, static_cast<float>(delay), isActive, Time::deltaTime)) return;
  time += Time::deltaTime;
  if (time > static_cast<float>(shootInterval)) Shoot();
}

void Cannon::Shoot() {
  // Reset before the checks, so a shot that fails waits a full interval instead of retrying every
  // step.
  time = 0;
  if (shotPositions.empty()) {
    spdlog::error("cannon '{}' has no muzzle to fire from", gameObject().name);
    return;
  }
  Transform* muzzle = shotPositions[static_cast<size_t>(Random::Range(0, static_cast<int>(shotPositions.size()) - 1))];
  if (!muzzle) return;
  GameObject* ball = RoomObjects::Create(ballTemplate, muzzle->position(), muzzle->rotation());
  if (!ball) return;
  if (auto* body = ball->GetComponent<Rigidbody>()) body->AddForce({0, 0, -kBallSpeed}, ForceMode::VelocityChange);
  StartCoroutine(RemoveAfter(ball, kBallLifetime));
}

Routine Cannon::RemoveAfter(GameObject* ball, float seconds) {
  // The ball may be destroyed during the wait; the Ref tells, where a plain pointer would dangle.
  Ref<GameObject> alive(ball);
  co_await WaitForSeconds(seconds);
  if (alive) RoomObjects::Remove(alive.get());
}

}  // namespace rr
