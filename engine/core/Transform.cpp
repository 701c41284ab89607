/*
 * Keeps local position, rotation and scale and derives the world pose from them on demand. Setters
 * store local values, converting world input through the parent, and then call Changed, which
 * marks this transform and its descendants stale. Pose calls Refresh on a stale transform, which
 * first brings its parent up to date. A transform with a current pose therefore has current
 * ancestors, and this is what lets the marking stop early.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace rr {

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Kept at unit length, as mat3_cast in Refresh expects.
  localRotation_ = glm::normalize(q);
  Changed();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Changed();
}

void Transform::Refresh() const {
  // Scaling the columns gives rotation times scale. Under a parent at x = 1 with x scale 2 and no
  // rotation, a local x of 3 becomes 2 * 3 + 1 = 7.
  glm::mat3 local = glm::mat3_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  if (parent_) {
    const WorldPose& p = parent_->Pose();
    world_.linear = p.linear * local;
    world_.position = p.linear * localPosition_ + p.position;
    world_.rotation = p.rotation * localRotation_;
    world_.scale = p.scale * localScale_;
  } else {
    world_.linear = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  stale_ = false;
}

void Transform::Changed() {
  ++version_;
  if (stale_) return;  // nobody asked since the last change: everything below is stale already
  stale_ = true;
  for (Transform* c : children_) c->ParentMoved();
}

void Transform::ParentMoved() {
  if (stale_) return;
  stale_ = true;
  // Counts once per refresh: two parent moves with no pose read between them raise a child's
  // version by one.
  ++version_;
  for (Transform* c : children_) c->ParentMoved();
}

void Transform::Reparented() {
  ++ancestry_;
  for (Transform* c : children_) c->Reparented();
}

// Local values stay as they are, so the world pose may jump. Unlike SetParent, the owner is not
// told.
void Transform::ClearParent() {
  if (!parent_) return;
  parent_->RemoveChild(this);
  parent_ = nullptr;
  Reparented();
  Changed();
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Changed();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Rotate(const Vector3& e, bool worldSpace) {
  Quaternion d = Quat::Euler(e);
  // A world rotation multiplies on the left, a local one on the right.
  if (worldSpace)
    SetRotation(d * rotation());
  else
    SetLocalRotation(localRotation_ * d);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 dir = worldPoint - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = glm::inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to zero cannot be undone and yields 0 instead of infinity. Otherwise, with
  // position 1 and scale 2, a world x of 5 gives (5 - 1) / 2 = 2.
  auto safe = [](float s) { return std::fabs(s) < 1e-9f ? 0.f : 1.f / s; };
  return p * Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before the link changes, while the old parent still defines them. Local scale is not
  // adjusted, so the world size can change even when the pose stays.
  Vector3 wp = position();
  Quaternion wr = rotation();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Reparented();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
  }
  Changed();
  owner_->ParentChanged();
}

void Transform::RemoveChild(Transform* c) {
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    // The first child of that name wins, in child order, whether it is active or not.
    for (Transform* c : cur->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

}  // namespace rr
