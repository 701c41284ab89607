/*
 * Steers bots through trigger markers: depending on colliderType, a marker sets a bot's
 * horizontalJoystick or calls its jump or turn. The three trigger handlers filter through BotOf,
 * so human players pass unaffected, and delayed stick changes go through SteerAfter.
 */
#include "game/character/BotCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/PlayerMovement.h"

namespace rr {

void BotCollider::Start() {
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(enableMesh);
}

PlayerMovement* BotCollider::BotOf(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return nullptr;
  auto* m = other.gameObject().GetComponent<PlayerMovement>();
  return m && m->isBot ? m : nullptr;
}

// A bot may be gone (left with its room) before the marker's wait is over; the routine is held
// by the marker, so it checks by reference.
Routine BotCollider::SteerAfter(PlayerMovement* bot, float delay, float value) {
  // Taken before the wait, while bot is still valid; afterwards the raw pointer is used only if
  // this reference still holds.
  Ref<GameObject> alive(&bot->gameObject());
  co_await WaitForSeconds(delay);
  if (alive) bot->horizontalJoystick = value;
}

void BotCollider::OnTriggerEnter(Collider& other) {
  PlayerMovement* bot = BotOf(other);
  if (!bot) return;
  switch (colliderType) {
    case BotColliderType::TurnLeft: StartCoroutine(SteerAfter(bot, 0.2f, -1)); break;
    case BotColliderType::TurnRight: StartCoroutine(SteerAfter(bot, 0.2f, 1)); break;
    // Jump acts on entry only, Turn only while the bot stays inside.
    case BotColliderType::Jump: bot->BotJump(); break;
    case BotColliderType::Turn: break;
  }
}

void BotCollider::OnTriggerStay(Collider& other) {
  PlayerMovement* bot = BotOf(other);
  if (!bot) return;
  switch (colliderType) {
    case BotColliderType::Turn: bot->BotTurn(); break;
    case BotColliderType::TurnRight: bot->horizontalJoystick = 1; break;
    case BotColliderType::TurnLeft: bot->horizontalJoystick = -1; break;
    case BotColliderType::Jump: break;
  }
}

void BotCollider::OnTriggerExit(Collider& other) {
  // Runs for every marker type: leaving a Jump marker also sets the stick to 0 after 0.3 s.
  if (PlayerMovement* bot = BotOf(other)) StartCoroutine(SteerAfter(bot, 0.3f, 0));
}

}  // namespace rr
