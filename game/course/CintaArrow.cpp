#include "game/course/CintaArrow.h"

#include <cmath>

#include "engine/core/Time.h"

namespace rr {

namespace {
// A world-space vector in the local space of `t`: each level's turn and scale undone, top first.
Vector3 IntoLocal(const Transform& t, Vector3 v) {
  if (const Transform* p = t.parent()) v = IntoLocal(*p, v);
  v = glm::inverse(t.localRotation()) * v;
  const Vector3 s = t.localScale();
  auto inv = [](float x) { return std::fabs(x) < 1e-9f ? 0.f : 1.f / x; };
  return v * Vector3(inv(s.x), inv(s.y), inv(s.z));
}
}  // namespace

// The arrow slides along its own up in the world. Every arrow of every belt moves each frame, and
// placing a point back under a parent undoes the whole hierarchy above it: the belt does not move,
// so the arrow's up in its parent's space is worked out again only when the parent or the arrow's
// own turn has changed, and the arrow moves in its parent's space.
void CintaArrow::Move() {
  Transform& t = transform();
  const float step = Time::deltaTime * speed;
  const Transform* parent = t.parent();
  if (!parent) {
    t.Translate(t.up() * step);
    return;
  }
  const unsigned long long version = parent->hierarchyVersion();
  if (!upKnown_ || version != parentVersion_ || t.localRotation() != turn_) {
    upKnown_ = true;
    parentVersion_ = version;
    turn_ = t.localRotation();
    upInParent_ = IntoLocal(*parent, t.up());
  }
  t.SetLocalPosition(t.localPosition() + upInParent_ * step);
}

void CintaArrow::ResetPosition(float x, float y, float z) { transform().SetPosition({x, y, z}); }

}  // namespace rr
