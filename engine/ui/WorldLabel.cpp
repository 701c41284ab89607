/*
 * Projects a label's anchor through the main camera and rejects it when there is no camera or its
 * depth is out of range.
 */
#include "engine/ui/WorldLabel.h"

#include "engine/render/Camera.h"

namespace rr {

bool WorldLabel::ScreenPoint(float width, float height, Vector2& out) const {
  Camera* cam = Camera::MainOf(world());
  if (!cam) return false;
  Vector3 p = cam->WorldToScreenPoint(transform().position() + offset, width, height);
  if (p.z <= cam->nearClipPlane || p.z > maxDistance) return false;
  out = {p.x, p.y};
  return true;
}

}  // namespace rr
