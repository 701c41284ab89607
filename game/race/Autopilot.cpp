#include "game/race/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/PlayerMovement.h"
#include "game/course/BreakGlass.h"
#include "game/course/HitCollider.h"
#include "game/course/Knocker.h"
#include "game/course/Pendulum.h"
#include "game/course/Push.h"
#include "game/course/Spiner.h"
#include "game/race/GameManager.h"
#include "game/race/UI_Race.h"

namespace rr {

namespace {
unsigned GroundMask() {
  int ground = Layers::NameToLayer("Ground");
  return ground >= 0 ? 1u << ground : Physics::kAllLayers;
}
// What can knock, hit or push a racer: the obstacles' layer and anything carrying a knock, hit or
// push zone, solid or trigger.
unsigned HazardMask() { return ~Layers::GetMask({"Player", "Ragdoll", "Ground", "Pickup", "Debris", "Arrow", "Camera", "UI"}); }
bool IsHazard(const Collider& c, int obstacleLayer) {
  const GameObject& g = c.gameObject();
  return g.layer == obstacleLayer || g.GetComponentInParent<Knocker>() ||
         g.GetComponentInParent<HitCollider>() || g.GetComponentInParent<Push>();
}
}  // namespace

void Autopilot::Start() {
  if (GameObject* g = GameObject::Find("GameManager")) gm_ = g->GetComponent<GameManager>();
  joystick_ = world().FindObjectOfType<FloatingJoystick>(true);
}

bool Autopilot::GroundAt(const Vector3& from) const {
  RaycastHit hit;
  if (!Physics::Raycast(from + Vector3(0, 2.f, 0), Vec3::down, 8.f, groundMask_, &hit)) return false;
  // A careful player does not trust glass: it may break under them.
  return !(hit.collider && hit.collider->gameObject().GetComponentInParent<BreakGlass>());
}

bool Autopilot::HazardAt(const Vector3& at, float arrival) const {
  if (hazardsNear_)
    for (Collider* c : Physics::OverlapSphere(at + Vector3(0, 1.f, 0), hazardRadius, hazardMask_))
      if (IsHazard(*c, obstacleLayer_)) return true;
  // Knock pads and the like are triggers on the floor: seen from above.
  RaycastHit hit;
  if (Physics::Raycast(at + Vector3(0, 2.5f, 0), Vec3::down, 3.f, hazardMask_, &hit, true) && hit.collider &&
      IsHazard(*hit.collider, obstacleLayer_))
    return true;
  return MovingHazardAt(at, arrival);
}

bool Autopilot::MovingHazardAt(const Vector3& at, float arrival) const {
  // A moving hazard is in the way if, while the racer passes the spot, it will be there: the spot
  // seen from where the hazard is now, moved back by the hazard's own travel until then.
  for (const auto& [collider, s] : seen_) {
    if (Vec::Magnitude(s.velocity) < 0.2f) continue;
    for (float t : {arrival, arrival + passTime}) {
      const Vector3 back = at - s.velocity * t;
      // Only a hazard that could cover the spot is asked for its exact shape.
      if (Vec::Magnitude(back + Vector3(0, 1.f, 0) - s.at) > s.reach + hazardRadius) continue;
      for (Collider* c : Physics::OverlapSphere(back + Vector3(0, 1.f, 0), hazardRadius, hazardMask_))
        if (c == collider) return true;
    }
  }
  return false;
}

void Autopilot::TrackHazards(const Vector3& pos) {
  // Only what could reach the line ahead in the time to get there: sliding bars, rolling balls.
  const float now = Time::time;
  const float reach = hazardLook + 10.f;
  // The farthest spot a look asks about sits full over at the far end of the look.
  hazardsNear_ = std::hypot(hazardLook, hazardLook * 0.5f) + hazardRadius >= reach;
  for (Collider* c : Physics::OverlapSphere(pos + Vector3(0, 1.f, hazardLook * 0.5f), reach, hazardMask_)) {
    if (!IsHazard(*c, obstacleLayer_)) continue;
    // The spot look meets trigger hazards too: one near means the look is needed.
    hazardsNear_ = true;
    if (c->isTrigger) continue;
    // Swinging and turning pieces do not carry on in a straight line: they are judged where
    // they are.
    if (c->gameObject().GetComponentInParent<Spiner>() || c->gameObject().GetComponentInParent<Pendulum>()) continue;
    const Vector3 at = c->transform().position();
    auto it = seen_.find(c);
    if (it == seen_.end()) {
      const ColliderShape shape = c->shape();
      const Vector3 scale = c->transform().lossyScale();
      Vector3 half = shape.size * 0.5f;
      if (shape.kind == ShapeKind::Sphere) half = Vector3(shape.radius);
      else if (shape.kind == ShapeKind::Capsule) half = Vector3(std::max(shape.radius, shape.height * 0.5f));
      else if (shape.kind != ShapeKind::Box) half = Vector3(4.f);  // meshes: a generous guess
      const Vector3 extent(std::fabs(half.x * scale.x), std::fabs(half.y * scale.y), std::fabs(half.z * scale.z));
      seen_[c] = Seen{at, {0, 0, 0}, now, Vec::Magnitude(c->center * scale) + Vec::Magnitude(extent)};
      continue;
    }
    Seen& s = it->second;
    const float dt = now - s.when;
    if (dt > 1e-3f) s.velocity = (at - s.at) / dt;
    s.at = at;
    s.when = now;
  }
  // Forget what went out of sight (or out of the world) a while ago.
  for (auto it = seen_.begin(); it != seen_.end();)
    it = now - it->second.when > 1.f ? seen_.erase(it) : std::next(it);
}

float Autopilot::HazardDistance(const Vector3& pos, float x) {
  // Along the line from the racer to the lane's point ahead, the first hazard's distance.
  for (float d = 1.f; d <= hazardLook; d += 1.f) {
    // Steering full over takes the racer as far sideways as forwards, no further.
    const float t = std::min(1.f, d / lookAhead);
    const float across = Mathf::Clamp((x - pos.x) * t, -d, d);
    auto seen = std::find_if(spots_.begin(), spots_.end(),
                             [&](const SpotSeen& s) { return s.d == d && s.across == across; });
    if (seen == spots_.end()) {
      spots_.push_back({d, across, HazardAt(pos + Vector3(across, 0, d), d / speed_)});
      seen = std::prev(spots_.end());
    }
    if (seen->hazard) return d;
  }
  return 1e9f;
}

bool Autopilot::ObstacleAhead(const Vector3& pos) const {
  RaycastHit hit;
  unsigned mask = ~0u;
  int player = Layers::NameToLayer("Player");
  if (player >= 0) mask &= ~(1u << player);
  // From the racer's own middle: pressed against a wall, a ray from in front would start inside it.
  if (!Physics::Raycast(pos + Vector3(0, 0.4f, 0), Vec3::forward, 2.2f, mask, &hit)) return false;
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
    joystick_->SetOverride(horizontal_, jumpHold_ > 0 ? 1.f : vertical_ < 0 ? -1.f : 0.f);
    return;
  }
  thinkTimer_ = thinkInterval;
  hazardMask_ = HazardMask();
  groundMask_ = GroundMask();
  obstacleLayer_ = Layers::NameToLayer("Obstacle");
  spots_.clear();
  Vector3 pos = gm_->player->transform().position();
  auto* motor = gm_->player->GetComponent<PlayerMovement>();
  speed_ = motor ? std::max(1.f, motor->Speed) : 5.f;
  TrackHazards(pos);

  // Steer towards the nearest lane that has ground ahead and nothing that hits, knocks or pushes
  // on the way to it; with several, hold the centre of the clear stretch so the racer does not
  // hug an edge. With ground but no clear lane, keep the line and ease off until the way clears,
  // as a careful player waits for a bar or a door.
  int best = 0;
  bool found = false, clear = false;
  float nearestHazard = 1e9f;
  auto laneX = [&](int lane) { return pos.x + static_cast<float>(lane) * laneSpacing; };
  // Each lane's answers are kept for this look: the searches below ask about a lane again.
  const int side = std::max(lanes, 0);
  std::vector<signed char> groundSeen(2 * side + 1, -1), openSeen(2 * side + 1, -1);
  auto groundAhead = [&](int lane) {
    signed char& g = groundSeen[lane + side];
    if (g < 0) g = GroundAt(Vector3(laneX(lane), pos.y, pos.z + lookAhead));
    return g != 0;
  };
  auto open = [&](int lane) {
    signed char& o = openSeen[lane + side];
    if (o < 0) o = groundAhead(lane) && HazardDistance(pos, laneX(lane)) > hazardLook;
    return o != 0;
  };
  for (int k = 0; k <= lanes && !clear; ++k)
    for (int s : {1, -1}) {
      const int lane = k * s;
      if (open(lane)) {
        best = lane;
        found = clear = true;
        break;
      }
      if (k == 0) break;
    }
  if (!clear)
    for (int k = 0; k <= lanes && !found; ++k)
      for (int s : {1, -1}) {
        const int lane = k * s;
        if (groundAhead(lane)) {
          best = lane;
          found = true;
          break;
        }
        if (k == 0) break;
      }
  if (found) {
    int minSafe = best, maxSafe = best;
    if (clear) {
      while (minSafe > -lanes && open(minSafe - 1)) --minSafe;
      while (maxSafe < lanes && open(maxSafe + 1)) ++maxSafe;
    } else {
      nearestHazard = HazardDistance(pos, laneX(best));
    }
    const float target = (static_cast<float>(minSafe + maxSafe)) * 0.5f * laneSpacing;
    horizontal_ = Mathf::Clamp(target / 2.f, -1.f, 1.f);
  } else {
    horizontal_ = 0;
  }
  const bool wait = found && !clear && nearestHazard <= waitDistance;

  // Jump over a gap right in front, or over a low obstacle.
  bool grounded = motor && !motor->isFalling;
  bool gapAhead = !GroundAt(pos + Vector3(0, 0, 1.5f)) && GroundAt(pos + Vector3(0, 0, 6.f));
  // Running and getting nowhere for a second (a ledge, a corner, a cover block): jump, and if
  // that does not free it either, try the other side.
  const bool running = motor && motor->canRun && !wait;
  if (!running || pos.z > progressZ_ + 0.5f) {
    progressZ_ = pos.z;
    blockedFor_ = 0;
  } else {
    blockedFor_ += thinkInterval;
  }
  const bool blocked = blockedFor_ >= 1.f;
  if (blockedFor_ >= 2.f) {
    horizontal_ = pos.x > 0 ? -1.f : 1.f;  // towards the middle of the track
    if (blockedFor_ >= 3.f) blockedFor_ = 0;
  }
  if (grounded && (gapAhead || ObstacleAhead(pos) || blocked) && !wait) jumpHold_ = 0.15f;
  vertical_ = jumpHold_ > 0 ? 1.f : wait ? -1.f : 0.f;
  joystick_->SetOverride(horizontal_, vertical_);

  if (punchCooldown_ <= 0 && RacerAhead(pos)) {
    Input::InjectKey(KeyCode::J, true);
    punchCooldown_ = 1.f;
  } else {
    Input::InjectKey(KeyCode::J, false);
  }
}

}  // namespace rr
