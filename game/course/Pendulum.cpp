/*
 * Swings by adding a small turn each physics step; no absolute angle is kept.
 */
#include "game/course/Pendulum.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/course/Obstacle.h"
#include "game/course/RoomObjects.h"
#include "game/course/StartGate.h"

namespace rr {

void Pendulum::Init(const Obstacle& marker) {
  speed = marker.speed;
  delay = marker.delay;
}

float Pendulum::StepTurn(int phase, float timer, float speed) {
  // With speed 2 and timer 0.25, phase 0 turns 1.5 degrees and phase 1 turns -0.5.
  switch (phase) {
    case 0: return speed * (1 - timer);
    case 1: return -speed * timer;
    case 2: return -speed * (1 - timer);
    default: return speed * timer;
  }
}

void Pendulum::FixedUpdate() {
  if (!RoomObjects::RunHere()) return;
  if (!StartGate::Passed(delayTime, delay, isActive, Time::deltaTime)) return;
  timer += Time::fixedDeltaTime;
  if (timer > 1) {
    // The excess over 1 s is dropped, and this same step already turns by the new phase at timer
    // 0.
    timer = 0;
    phase = (phase + 1) % 4;
  }
  transform().Rotate({0, 0, StepTurn(phase, timer, speed)});
  // Set in phases 1 and 3 only; the choice then holds through the phase that follows.
  if (phase == 1 || phase == 3) {
    const bool towardsNegative = phase == 1;
    if (colliderLeft) colliderLeft->SetActive(towardsNegative);
    if (colliderRight) colliderRight->SetActive(!towardsNegative);
  }
}

}  // namespace rr
