#include "game/character/PlayerMovement.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PlayerCombat.h"
#include "game/sound/AudioManager.h"

namespace rr {

namespace {
// Below this squared length an input counts as none (the same tolerance vector equality uses).
constexpr float kZeroInputSq = 1e-10f;

// Normalised linear blend, taking the short way round.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
  if (glm::dot(a, b) < 0) b = -b;
  Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}
}  // namespace

void PlayerMovement::Start() {
  Speed = kStartSpeed;
  JumpHeight = kStartJump;
  _body = GetComponent<Rigidbody>();
  if (!anim) anim = gameObject().GetComponentInChildren<Animator>();

  if (isMenu) {
    // The menu character only stands there: nothing may push it or pull it down.
    if (playerCollider) playerCollider->SetEnabled(true);
    if (_body) {
      _body->useGravity = false;
      _body->detectCollisions = false;
    }
    return;
  }

  horizontalJoystick = 0;
  foward = 0;
  canRotate = false;
  canJump = false;
  DisableRun();
  DisablePunch();
  canGetKnocked = true;
  isCollisionActive = true;

  if (GameObject* a = GameObject::Find("AudioManager")) audio = a->GetComponent<AudioManager>();

  if (!isBot && IsOwnedLocally()) {
    if (marker) marker->SetActive(true);
  } else {
    isEnemy = true;
  }
}

bool PlayerMovement::IsOwnedLocally() const {
  auto* id = GetComponent<NetworkIdentity>();
  return !id || id->IsMine();
}

bool PlayerMovement::MovesHere() const { return !Network::IsConnected() || IsOwnedLocally(); }

void PlayerMovement::Update() {
  if (isMenu || !MovesHere()) return;

  GroundProbe();

  _inputs = Vector3(0, 0, 0);
  if (canRotate) _inputs.x = horizontalJoystickPost + horizontalAdd;
  _inputs.z = foward + fowardAdd;
  // The racer faces where it travels; only the turning below adds a lean towards the steer.
  if (glm::dot(_inputs, _inputs) >= kZeroInputSq)
    transform().SetRotation(Quat::LookRotation(glm::normalize(_inputs)));
  _inputs.y = verticalMovement;
  // A lift that has run far past any ladder of the course has missed its top (seen once in
  // hundreds of bot races: a bot climbing on into the sky for the rest of the race): the climb
  // lets go, and the racer falls back to the course or into a fall zone.
  if (isClimbing && verticalMovement > 0 && transform().position().y > climbFrom_ + kLongestClimb) ClimbEnd();

  if (_isGrounded || _isOnPlayer) {
    if (!isBot) Jump();
    if (isFalling) {
      isFalling = false;
      AnimBool("IsFalling", false);
    }
    Turn();
  } else if (isClimbing || knocking) {
    isFalling = false;
    AnimBool("IsFalling", false);
  } else {
    isFalling = true;
    AnimBool("IsFalling", true);
  }

  AnimFloat("Vertical", verticalJoystick);
  SpeedAndSteering();

  // A finished racer coasts to a stop: one m/s less every second.
  if (isFinished && Speed > 0) Speed -= Time::deltaTime;

  // The room host drives the bots; offline nobody else can.
  if (isBot && (!Network::IsConnected() || Network::IsMasterClient())) BotDriverFrame();

  // Per frame, not per second: the pull is part of the climb's feel at the game's frame rate.
  if (moveToNextPosition) {
    Vector3 p = transform().position();
    transform().SetPosition(p + (nextPosition - p) * 0.2f);
  }

  BoostClock();
}

void PlayerMovement::FixedUpdate() {
  if (!MovesHere() || !_body) return;
  _body->MovePosition(_body->position() + _inputs * Speed * Time::fixedDeltaTime);
}

void PlayerMovement::GroundProbe() {
  Vector3 centre = _groundChecker ? _groundChecker->position() : transform().position();
  // One probe answers both: ground under the feet, and another racer underneath. It sits at the
  // racer's own feet, inside the reach of its own collider on the racers' layer; only another
  // racer counts.
  _isGrounded = false;
  _isOnPlayer = false;
  for (Collider* c : Physics::OverlapSphere(centre, GroundDistance, Ground | PlayerMask)) {
    const unsigned layer = 1u << c->gameObject().layer;
    if (layer & Ground) _isGrounded = true;
    if (!(layer & PlayerMask)) continue;
    if ((_body && c->attachedRigidbody() == _body) || c->transform().IsChildOf(&transform())) continue;
    _isOnPlayer = true;
  }
}

void PlayerMovement::SpeedAndSteering() {
  const float base = originalSpeed + boostSpeed;
  const float v = verticalJoystick;
  if (isBot) {
    Speed = base;
  } else if (isFinished) {
    return;  // a finished player's racer keeps its speed (it coasts) and its steering
  } else if (v < 0) {
    // Pulling back slows down, to 30 % at full pull; a boost shrinks with it.
    Speed = base + v * (base * 0.7f);
    AnimBool("Walking", v < -0.5f && std::fabs(horizontalJoystick) < 0.75f);
  } else if (canRun) {
    Speed = base;
    AnimBool("Walking", false);
  }

  // Smoothing per frame, not scaled by time: the steering's weight is tuned to the frame rate.
  // In the air the steer holds, unless the finger is down for the fast response.
  const float t = pointerDown ? 0.5f : (_isGrounded ? 0.1f : 0.f);
  horizontalJoystickPost += (horizontalJoystick - horizontalJoystickPost) * t;

  if (horizontalJoystickPost > 0) currentRotation = rightRotation;
  else if (horizontalJoystickPost < 0) currentRotation = leftRotation;
  else currentRotation = fowardRotation;
}

void PlayerMovement::Turn() {
  // Per frame, like the smoothing: 20 % of the way to the lean target each frame.
  if ((foward != 0 && canRotate) || isClimbing)
    transform().SetRotation(Nlerp(transform().rotation(), currentRotation, 0.2f));
}

void PlayerMovement::Jump() {
  if (!canJump || !(verticalJoystick > 0.7f)) return;
  canJump = false;
  AnimTrigger("Jump");
  // No factor 2 under the root: the jump rises (JumpHeight + boostJump) / 2 without drag.
  const float g = Physics::gravity().y;
  if (_body) _body->AddForce(Vec3::up * std::sqrt((JumpHeight + boostJump) * -g), ForceMode::VelocityChange);
  StartCoroutine(FallingAfter(0.3f));
}

Routine PlayerMovement::FallingAfter(float delay) {
  co_await WaitForSeconds(delay);
  isFalling = true;
  AnimBool("IsFalling", true);
  canJump = true;
}

void PlayerMovement::StartRace() {
  AnimBool("Run", true);
  AnimTrigger("Run");
  StartCoroutine(EnableInputAfter(0.1f));
  StartCoroutine(EnablePunchAfter(1.f));
}

Routine PlayerMovement::EnableInputAfter(float delay) {
  co_await WaitForSeconds(delay);
  EnableInput();
}

Routine PlayerMovement::EnablePunchAfter(float delay) {
  co_await WaitForSeconds(delay);
  EnablePunch();
}

void PlayerMovement::FinishRace(bool timeUP) {
  isFinished = true;
  StartCoroutine(FinishAfter(2.f, timeUP));
}

Routine PlayerMovement::FinishAfter(float delay, bool timeUP) {
  co_await WaitForSeconds(delay);
  DisableInputs();
  // Face back down the course, towards the racers still coming.
  transform().SetRotation(Quat::Euler(0, -180, 0));
  AnimTrigger(timeUP ? "Sit" : "Victory");
  AnimBool("Finished", true);
}

void PlayerMovement::SetSpeed(int speed) {
  // The rating adds half of itself, rounded down, to the creation speed (14 → 12 m/s). It is
  // counted from the creation speed rather than from the current one, so a second call (a
  // repeated property update) does not add again, and a bot whose frames already ran the speed
  // model before its rating arrived still gets its full speed.
  if (speed > 0) Speed = kStartSpeed + static_cast<float>(speed / 2);
  originalSpeed = Speed;
  auto* id = GetComponent<NetworkIdentity>();
  spdlog::debug("SetSpeed view {} rating {} speed {}", id ? id->ViewID() : 0, speed, Speed);
}

void PlayerMovement::DisableInputs() {
  canRotate = false;
  canJump = false;
  DisableRun();
  DisablePunch();
}

void PlayerMovement::EnableInput() {
  foward = 1;
  canRun = true;
  canRotate = true;
  canJump = true;
}

void PlayerMovement::EnableMovement() {
  AnimBool("Run", true);
  EnableInput();
}

void PlayerMovement::DisableMovement() {
  DisableRun();
  canRotate = false;
  canJump = false;
}

void PlayerMovement::EnableRun() {
  foward = 1;
  canRun = true;
}

void PlayerMovement::DisableRun() {
  AnimBool("Run", false);
  foward = 0;
  canRun = false;
}

PlayerCombat* PlayerMovement::Combat() const { return GetComponent<PlayerCombat>(); }

void PlayerMovement::EnablePunch() {
  if (PlayerCombat* c = Combat()) c->canPunch = true;
}

void PlayerMovement::DisablePunch() {
  if (PlayerCombat* c = Combat()) c->canPunch = false;
}

void PlayerMovement::BoostSpeed(int value, float time) {
  if (boostActive) return;  // no stacking, no extension, no replacement
  spdlog::info("BoostSpeed {} for {} s", value, time);
  boostCurrentTime = 0;
  boostMaxTime = time;
  boostActive = true;
  boostSpeed = static_cast<float>(value);
}

void PlayerMovement::BoostJump(int value, float time) {
  if (boostActive) return;
  spdlog::info("BoostJump {} for {} s", value, time);
  boostCurrentTime = 0;
  boostMaxTime = time;
  boostActive = true;
  boostJump = static_cast<float>(value);
}

void PlayerMovement::BoostClock() {
  if (!boostActive) return;
  if (boostMaxTime < boostCurrentTime) {
    spdlog::info("boost over after {} s", boostCurrentTime);
    boostJump = 0;
    boostSpeed = 0;
    boostActive = false;
  }
  boostCurrentTime += Time::deltaTime;
}

void PlayerMovement::AnimBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}
void PlayerMovement::AnimTrigger(const char* name) {
  if (anim) anim->SetTrigger(name);
}
void PlayerMovement::AnimFloat(const char* name, float value) {
  if (anim) anim->SetFloat(name, value);
}

}  // namespace rr
