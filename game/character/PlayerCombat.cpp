/*
 * Carries a punch from the request to the moment a hand can hit. AttackClosestEnemy checks the
 * switches and spends the cooldown on the calling device; AttackRPC then runs on the room's
 * devices and picks a side from the nearest other racer. That side, kept in isRightTarget, chooses
 * both the animation and the hand EnableHandCollider later switches on, so AttackRPC has to come
 * first.
 */
#include "game/character/PlayerCombat.h"

#include <spdlog/spdlog.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/PlayerMovement.h"
#include "game/character/PunchCollider.h"
#include "game/character/PunchRefresh.h"
#include "game/profile/SkinSelector.h"
#include "game/race/UI_Race.h"

namespace rr {

namespace {
constexpr int kPunchLayer = 1;
}  // namespace

void PlayerCombat::Start() {
  punchRefresh = 1;
  movement_ = GetComponent<PlayerMovement>();
  StartCoroutine(SetUpHands());
  isMenu = movement_ && movement_->isMenu;
  if (!isMenu)
    if (GameObject* g = GameObject::Find("GameManager")) uiRace = g->GetComponent<UI_Race>();
}

Routine PlayerCombat::SetUpHands() {
  // The skin selector supplies the hand colliders, so touching them before the skin is ready could
  // miss them. Without a selector the setup goes straight on.
  SkinSelector* skin = GetComponent<SkinSelector>();
  while (skin && !skin->skinReady) co_await NextFrame();
  DisableHandCollider();
  for (Collider* hand : {rightHandCollider, leftHandCollider})
    if (hand)
      if (auto* p = hand->gameObject().GetComponent<PunchCollider>()) p->isActive = true;
  DisableColliders();
}

// Switches nothing off: it makes the hands ignore the racer's own colliders, so a punch cannot hit
// its thrower.
void PlayerCombat::DisableColliders() {
  auto own = gameObject().GetComponentsInChildren<Collider>(true);
  spdlog::debug("PlayerCombat: {} colliders of '{}' ignore its hands", own.size(), gameObject().name);
  for (Collider* hand : {rightHandCollider, leftHandCollider})
    if (hand)
      for (Collider* c : own) Physics::IgnoreCollision(*hand, *c);
}

void PlayerCombat::Update() {
  if (isMenu) return;
  time += Time::deltaTime;
  // The clock starts at 0, so the first punch waits out the cooldown too.
  if (time > punchRefresh) canPunchDelay = true;
}

void PlayerCombat::AttackClosestEnemy() {
  if (!canPunch || !canPunchDelay || !movement_ || !movement_->canRun) return;
  time = 0;
  canPunchDelay = false;
  // Every device plays the punch on its copy; offline (or outside a room) only this one exists.
  auto* id = GetComponent<NetworkIdentity>();
  // If the call cannot be sent, the punch still plays here, as its cooldown is already spent.
  if (!id || !Network::InRoom() || !id->RPC("AttackRPC", RpcTarget::All)) AttackRPC();
  if (!movement_->isBot && movement_->IsOwnedLocally() && uiRace && uiRace->punchPanel)
    if (auto* bar = uiRace->punchPanel->GetComponent<PunchRefresh>()) bar->ShowPunchBar(punchRefresh);
}

void PlayerCombat::AttackRPC() {
  auto* id = GetComponent<NetworkIdentity>();
  spdlog::debug("AttackRPC view {}", id ? id->ViewID() : 0);
  const Vector3 me = transform().position();
  GameObject* target = nullptr;
  float best = 0;
  for (GameObject* g : GameObject::FindGameObjectsWithTag("Player")) {
    if (g == &gameObject()) continue;
    const Vector3 d = g->transform().position() - me;
    const float sq = glm::dot(d, d);
    if (!target || sq < best) {  // strict: on a tie the first one found stays
      target = g;
      best = sq;
    }
  }
  // Alone on the course (everybody else left): nobody to turn to, so no punch at all.
  if (!target) return;
  const Vector3 d = me - target->transform().position();
  spdlog::debug("AttackRPC offset ({}, {}, {})", d.x, d.y, d.z);
  // With this racer at x 2 and the target at x 5, d.x is -3 and the punch goes right.
  if (d.x > 0) isRightTarget = false;
  else if (d.x < 0) isRightTarget = true;
  // Level on x: the same side as the last punch.
  Animator* anim = movement_ ? movement_->anim : GetComponent<Animator>();
  if (!anim) return;
  anim->SetLayerWeight(kPunchLayer, 1);
  anim->SetTrigger(isRightTarget ? "PunchRight" : "PunchLeft");
}

void PlayerCombat::EnableHandCollider() {
  if (Collider* hand = isRightTarget ? rightHandCollider : leftHandCollider) hand->SetEnabled(true);
}

// Clears both hands, since isRightTarget may have changed after one was switched on.
void PlayerCombat::DisableHandCollider() {
  if (rightHandCollider) rightHandCollider->SetEnabled(false);
  if (leftHandCollider) leftHandCollider->SetEnabled(false);
}

void PlayerCombat::GetHit(KnockDirection knockerDirection) {
  if (auto* m = GetComponent<PlayerMovement>()) m->KnockDown(knockerDirection, 0);
}

}  // namespace rr
