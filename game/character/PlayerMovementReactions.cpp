// PlayerMovement, the reactions: knock-downs, the rag-doll, pushes, glass, respawn, get-up, and
// the short stuns. Every throw goes through DashVelocity, so the racer's drag decides them all.
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PlayerMovement.h"

#include "engine/ui/WorldLabel.h"
#include "game/character/Rigging.h"
#include "game/common/Effects.h"
#include "game/sound/AudioManager.h"

namespace rr {

Vector3 PlayerMovement::DashVelocity(const Vector3& direction, float distance) const {
  const float dt = Time::deltaTime;
  const float drag = _body ? _body->drag : 0.f;
  if (dt <= 0 || drag <= 0) return {0, 0, 0};
  // Undoes what the drag rule takes off step by step, so the throw carries about `distance`.
  const float k = std::log(1.f / (1.f + dt * drag)) / -dt;
  return {direction.x * distance * k, 0, direction.z * distance * k};
}

void PlayerMovement::ThrowBy(const Vector3& velocityChange) {
  if (_body) _body->AddForce(velocityChange, ForceMode::VelocityChange);
}

void PlayerMovement::SetDown(bool down) {
  if (!playerCollider) return;
  if (down) {
    if (standFriction_ < 0) standFriction_ = playerCollider->friction;
    playerCollider->friction = downFriction;
  } else if (standFriction_ >= 0) {
    playerCollider->friction = standFriction_;
    standFriction_ = -1;
  }
}

void PlayerMovement::KnockDown(KnockDirection knockdirection, int /*force*/) {
  if (!canGetKnocked) return;
  canGetKnocked = false;
  ++stats.knockDowns;
  StopAllCoroutines();
  // A push's half second ends in its routine, stopped just now: pushes are taken again by a
  // scheduled call instead, or the racer would ignore every push zone for the rest of the race.
  if (!isCollisionActive) Invoke("EnablePushes", 0.5f);
  // Knocked off a ladder or a top: the climb's hold lets go (its clips will not end it now), or
  // the racer would lie weightless, or without its collider, and never stand on ground again.
  if (isClimbing) {
    isClimbing = false;
    moveToNextPosition = false;
    verticalMovement = 0;
    if (playerCollider) playerCollider->SetEnabled(true);
    AnimBool("Climb", false);
  }
  DisableRun();
  canRotate = false;
  canJump = false;
  DisablePunch();
  if (knockdirection == KnockDirection::Left) transform().SetRotation(Quat::Euler(0, 80, 0));
  else if (knockdirection == KnockDirection::Right) transform().SetRotation(Quat::Euler(0, -80, 0));
  AnimTrigger("KnockDown");
  ThrowBy(DashVelocity(-transform().forward(), 15));
  if (!isBot && audio) audio->Punch();
  Effects::KnockDown(gameObject(), !isEnemy);
  if (_body) _body->useGravity = true;
  SetDown(true);
  // The get-up comes from the end of the knock-down clip; during a rag-doll the animation is off
  // and no clip plays, so the rag-doll's own wait (stopped above) starts again.
  if (rigging && rigging->ragdollOn()) StartCoroutine(GetUpWithDelay(2));
  // A knock-down clip cut short (a push, or a jump the bot had asked for a moment before) never
  // reaches its get-up: a scheduled call, which no knock-down's StopAllCoroutines cancels, gets
  // the racer up if it is still lying there well after the clip would have.
  down_ = true;
  CancelInvoke("GetUpIfStillDown");
  Invoke("GetUpIfStillDown", kLongestDown);
}

void PlayerMovement::GetUpIfStillDown() {
  if (down_) GetUp();
}

void PlayerMovement::Disassemble() {
  DisableRun();
  canRotate = false;
  canJump = false;
  DisablePunch();
  DisableAnimatorController();
  if (rigging) rigging->TurnOnRagdoll();
  // The name goes with the flying body, not with the spot the racer's capsule stays on.
  if (auto* label = gameObject().GetComponentInChildren<WorldLabel>(); label && rigging) label->anchor = rigging->Hips();
  StartCoroutine(GetUpWithDelay(2));
}

void PlayerMovement::Push(bool fromRight) {
  spdlog::debug("Push fromRight {} isCollisionActive {}", fromRight, isCollisionActive);
  if (isCollisionActive) StartCoroutine(PushRoutine(fromRight));
}

Routine PlayerMovement::PushRoutine(bool fromRight) {
  isCollisionActive = false;
  AnimTrigger("Falling");
  // A push from the right throws the racer to its left.
  const Vector3 v = DashVelocity(transform().right() * (fromRight ? -1.f : 1.f), DashDistance);
  spdlog::debug("dashVelocity ({}, {}, {})", v.x, v.y, v.z);
  ThrowBy(v);
  co_await WaitForSeconds(0.5f);
  isCollisionActive = true;
}

void PlayerMovement::GlassFall() {
  AnimTrigger("GetHit");
  canRotate = false;
  canJump = false;
  DisablePunch();
  StartCoroutine(GlassFallRoutine());
}

Routine PlayerMovement::GlassFallRoutine() {
  AnimBool("Idle", true);
  co_await WaitForSeconds(0.2f);
  DisableRun();
  co_await WaitForSeconds(0.3f);
  AnimBool("Walking", true);
  AnimBool("Idle", false);
  foward = 0.3f;  // the stumbling walk
  co_await WaitForSeconds(0.3f);
  GetUp();
}

void PlayerMovement::Respawn() {
  // Back to the checkpoint on the ground plane: the height is always 0.
  ++stats.respawns;
  Vector3 p(respawnPosition.x, 0, respawnPosition.z);
  if (_body) _body->SetPosition(p);
  else transform().SetPosition(p);
}

void PlayerMovement::GetUp() {
  // A scheduled call, not a routine: a knock-down's StopAllCoroutines must not cancel it.
  Invoke("EnableKnockDown", 2);
  knocking = false;
  down_ = false;
  if (rigging) rigging->TurnOffRagdoll();
  if (auto* label = gameObject().GetComponentInChildren<WorldLabel>()) label->anchor = nullptr;
  EnableAnimatorController();
  SetDown(false);
  // Down at the foot of a ladder, the racer may have been handed to the climb meanwhile: the climb
  // keeps it, and its end gives the running back. Running now would carry it up and away with
  // its collider off.
  if (isClimbing) return;
  AnimBool("Run", true);
  foward = 1;
  canRun = true;
  canRotate = true;
  canJump = true;
  EnablePunch();
}

Routine PlayerMovement::GetUpWithDelay(float delay) {
  co_await WaitForSeconds(delay);
  GetUp();
}

void PlayerMovement::KnockUp() {
  if (knocking) return;
  spdlog::debug("KnockUp");
  knocking = true;
  AnimBool("Run", false);
  AnimTrigger("KnockDown");
  if (_body) _body->AddForce(Vec3::up * std::sqrt(10 * -Physics::gravity().y), ForceMode::VelocityChange);
  DisableRun();
  canRotate = false;
  canJump = false;
  DisablePunch();
}

void PlayerMovement::KnokBack() {
  DisableRun();
  canRotate = false;
  canJump = false;
  DisablePunch();
}

void PlayerMovement::GetHit() {
  StartCoroutine(DisableRunTime(0.2f));
  AnimTrigger("GetHit");
}

void PlayerMovement::GetPunch(bool fromRight) {
  StartCoroutine(DisableRunTime(0.2f));
  DisableRun();
  ThrowBy(DashVelocity(transform().right() * (fromRight ? -1.f : 1.f), 5));
}

Routine PlayerMovement::DisableRunTime(float delay) {
  DisableInputs();
  co_await WaitForSeconds(delay);
  EnableInput();
  EnablePunch();
}

void PlayerMovement::DisableColliders(Rigging* r) {
  rigging = r;
  if (!playerCollider || !r) return;
  // The solid capsule and the bones overlap all the time; they must never push each other.
  for (Collider* c : r->gameObject().GetComponentsInChildren<Collider>(true))
    Physics::IgnoreCollision(*playerCollider, *c);
}

void PlayerMovement::DisableAnimatorController() {
  if (anim) anim->SetEnabled(false);
}

void PlayerMovement::EnableAnimatorController() {
  if (anim) anim->SetEnabled(true);
}

}  // namespace rr
