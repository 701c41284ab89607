/*
 * Projects a label's 3D anchor point to the screen and works out how strongly the label shows at
 * its distance.
 */
#include "engine/ui/WorldLabel.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace rr {

bool WorldLabel::ScreenPoint(float width, float height, Vector2& out) const {
  float distance;
  return ScreenPoint(width, height, out, distance);
}

float WorldLabel::Visibility(float distance) const {
  if (distance >= maxDistance) return 0;
  if (distance <= fadeDistance || maxDistance <= fadeDistance) return 1;
  // Linear fade: with the defaults 18 and 60, a label at 39 m gives 1 - 21 / 42 = 0.5.
  return std::clamp(1 - (distance - fadeDistance) / (maxDistance - fadeDistance), 0.f, 1.f);
}

bool WorldLabel::ScreenPoint(float width, float height, Vector2& out, float& distance) const {
  Camera* cam = Camera::MainOf(world());
  if (!cam) return false;
  const GameObject* over = anchor ? anchor.get() : &gameObject();
  Vector3 p = cam->WorldToScreenPoint(over->transform().position() + offset, width, height);
  // On failure neither output is written, so callers must test the result first.
  if (p.z <= cam->nearClipPlane || p.z > maxDistance) return false;
  out = {p.x, p.y};
  distance = p.z;
  return true;
}

}  // namespace rr
