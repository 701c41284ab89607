#include "game/race/Autopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/PlayerMovement.h"
#include "game/race/GameManager.h"
#include "game/race/UI_Race.h"

namespace rr {

namespace {
unsigned GroundMask() {
  int ground = Layers::NameToLayer("Ground");
  return ground >= 0 ? 1u << ground : Physics::kAllLayers;
}
}  // namespace

void Autopilot::Start() {
  if (GameObject* g = GameObject::Find("GameManager")) gm_ = g->GetComponent<GameManager>();
  joystick_ = world().FindObjectOfType<FloatingJoystick>(true);
}

bool Autopilot::GroundAt(const Vector3& from) const {
  return Physics::Raycast(from + Vector3(0, 2.f, 0), Vec3::down, 8.f, GroundMask());
}

bool Autopilot::ObstacleAhead(const Vector3& pos) const {
  RaycastHit hit;
  unsigned mask = ~0u;
  int player = Layers::NameToLayer("Player");
  if (player >= 0) mask &= ~(1u << player);
  if (!Physics::Raycast(pos + Vector3(0, 0.4f, 0.6f), Vec3::forward, 1.6f, mask, &hit)) return false;
  // Steps and walls that reach above the knee are jumped; the floor's own edges are not.
  return hit.normal.y < 0.5f;
}

bool Autopilot::RacerAhead(const Vector3& pos) const {
  for (PlayerMovement* other : world().FindObjectsOfType<PlayerMovement>()) {
    if (gm_ && &other->gameObject() == gm_->player) continue;
    Vector3 d = other->transform().position() - pos;
    if (d.z > 0 && d.z < punchRange && std::fabs(d.x) < 1.f) return true;
  }
  return false;
}

void Autopilot::Update() {
  // After the finish or the time-up, read the result for a moment and press OK, as a player does.
  if (gm_ && gm_->UI && gm_->UI->okButton && gm_->UI->okButton->activeInHierarchy()) {
    okShownFor_ += Time::deltaTime;
    if (okShownFor_ >= okDelay) {
      okShownFor_ = -1000;  // once
      gm_->UI->OkButton();
    }
  }
  if (!gm_ || !gm_->player || !joystick_) {
    if (!gm_ || !joystick_) Start();
    return;
  }
  // A player looks ahead and decides about ten times a second, not every frame; between looks
  // the stick stays where it was.
  thinkTimer_ -= Time::deltaTime;
  jumpHold_ -= Time::deltaTime;
  punchCooldown_ -= Time::deltaTime;
  if (thinkTimer_ > 0) {
    joystick_->SetOverride(horizontal_, jumpHold_ > 0 ? 1.f : 0.f);
    return;
  }
  thinkTimer_ = thinkInterval;
  Vector3 pos = gm_->player->transform().position();
  auto* motor = gm_->player->GetComponent<PlayerMovement>();

  // Steer towards the nearest lane that has ground ahead; with ground everywhere, hold the centre
  // of what is safe so the racer does not hug an edge.
  int best = 0;
  bool found = false;
  int minSafe = 0, maxSafe = 0;
  for (int k = 0; k <= lanes && !found; ++k)
    for (int s : {1, -1}) {
      int lane = k * s;
      if (GroundAt(pos + Vector3(lane * laneSpacing, 0, lookAhead))) {
        best = lane;
        found = true;
        break;
      }
      if (k == 0) break;
    }
  if (found) {
    minSafe = maxSafe = best;
    while (minSafe > -lanes && GroundAt(pos + Vector3((minSafe - 1) * laneSpacing, 0, lookAhead))) --minSafe;
    while (maxSafe < lanes && GroundAt(pos + Vector3((maxSafe + 1) * laneSpacing, 0, lookAhead))) ++maxSafe;
    float target = (minSafe + maxSafe) * 0.5f * laneSpacing;
    horizontal_ = Mathf::Clamp(target / 2.f, -1.f, 1.f);
  } else {
    horizontal_ = 0;
  }

  // Jump over a gap right in front, or over a low obstacle.
  bool grounded = motor && !motor->isFalling;
  bool gapAhead = !GroundAt(pos + Vector3(0, 0, 1.5f)) && GroundAt(pos + Vector3(0, 0, 6.f));
  if (grounded && (gapAhead || ObstacleAhead(pos))) jumpHold_ = 0.15f;
  vertical_ = jumpHold_ > 0 ? 1.f : 0.f;
  joystick_->SetOverride(horizontal_, vertical_);

  if (punchCooldown_ <= 0 && RacerAhead(pos)) {
    Input::InjectKey(KeyCode::J, true);
    punchCooldown_ = 1.f;
  } else {
    Input::InjectKey(KeyCode::J, false);
  }
}

}  // namespace rr
