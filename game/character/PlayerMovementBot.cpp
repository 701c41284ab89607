// PlayerMovement, the bot driver: random clocks for jumps, punches and turns, run on the room
// host inside the bot's frame, and the two actions the course markers call.
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"

namespace rr {

void PlayerMovement::BotDriverFrame() {
  if (isFinished) return;
  botJumpTimer += Time::deltaTime;
  botPunchTimer += Time::deltaTime;
  botTurnTimer += Time::deltaTime;
  // Fresh limits every frame: a clock fires soon after it passes the lowest one, so jumps and
  // punches come a little over 5 s apart and turns a little over 3 s apart.
  const int jumpLimit = Random::Range(5, 9);
  const int punchLimit = Random::Range(5, 9);
  const int turnLimit = Random::Range(3, 5);
  if (botJumpTimer > static_cast<float>(jumpLimit)) {
    botJumpTimer = 0;
    BotJump();
  }
  if (botPunchTimer > static_cast<float>(punchLimit)) {
    botPunchTimer = 0;
    BotPunch();
  }
  if (botTurnTimer > static_cast<float>(turnLimit)) {
    botTurnTimer = 0;
    BotTurn();
    StartCoroutine(BotTurnOff());
  }
}

void PlayerMovement::BotJump() {
  if (!canJump) return;
  StartCoroutine(BotJumpRoutine());
  canJump = false;
}

Routine PlayerMovement::BotJumpRoutine() {
  co_await WaitForSeconds(Random::Range(0.f, 0.5f));
  AnimTrigger("Jump");
  // The same jump as a player's; it does not look at the ground.
  const float g = Physics::gravity().y;
  if (_body) _body->AddForce(Vec3::up * std::sqrt((JumpHeight + boostJump) * -g), ForceMode::VelocityChange);
  StartCoroutine(FallingAfter(0.3f));
}

void PlayerMovement::BotPunch() {
  if (PlayerCombat* c = Combat(); c && c->canPunch) c->AttackClosestEnemy();
}

void PlayerMovement::BotTurn() {
  if (!canRotate) return;
  horizontalJoystick = Random::Range(0, 1) == 1 ? -1.f : 1.f;
}

Routine PlayerMovement::BotTurnOff() {
  co_await WaitForSeconds(0.5f);
  horizontalJoystick = 0;
}

}  // namespace rr
