/*
 * Flies the object along straight lines between the waypoints in a coroutine begun by Start,
 * keeping the follow camera disabled until the last point is reached.
 */
#include "game/race/CameraIntro.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/FollowCamera.h"

namespace rr {

void CameraIntro::Start() {
  if (waypoints.empty()) return;
  if (auto* follow = GetComponent<FollowCamera>()) follow->SetEnabled(false);
  transform().SetPosition(waypoints.front());
  transform().LookAt(lookAt);
  StartCoroutine(Fly());
}

Vector3 CameraIntro::PositionAt(float t) const {
  if (waypoints.empty()) return transform().position();
  if (waypoints.size() == 1 || duration <= 0) return waypoints.back();
  // Each segment gets an equal share of the time, whatever its length: with four waypoints and
  // duration 4, t = 2 gives u = 1.5, halfway between waypoints[1] and waypoints[2].
  const float u = Mathf::Clamp01(t / duration) * static_cast<float>(waypoints.size() - 1);
  // The cap keeps i + 1 inside the list when t reaches duration.
  const size_t i = std::min(static_cast<size_t>(u), waypoints.size() - 2);
  return Vec::Lerp(waypoints[i], waypoints[i + 1], u - static_cast<float>(i));
}

Routine CameraIntro::Fly() {
  running = true;
  co_await WaitForSeconds(startDelay);
  for (float t = 0; t < duration; t += Time::deltaTime) {
    transform().SetPosition(PositionAt(t));
    transform().LookAt(lookAt);
    co_await NextFrame();
  }
  transform().SetPosition(waypoints.back());
  running = false;
  if (auto* follow = GetComponent<FollowCamera>()) {
    follow->SetEnabled(true);
  }
}

}  // namespace rr
