/*
 * Keeps a tree of poses in which the local position, rotation and scale are the stored state and
 * the world values are worked out on each call by recursing through the parents. World setters
 * convert their argument into the parent's space and store it as a local value, so moving a parent
 * carries its children along without touching them. The setters and SetParent bump a version
 * counter, which hierarchyVersion adds up along the ancestors.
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
  localRotation_ = glm::normalize(q);
  Changed();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Changed();
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() * localRotation_;
}

// A plain component-wise product: a parent at 2 and a child at 3 give 6 on that axis. Rotations
// between the levels are not taken into account.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return parent_->lossyScale() * localScale_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

// World rotation is parent times local, so the parent's inverse goes on the left to get the local
// part back.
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
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    SetRotation(d * rotation());
  else
    SetLocalRotation(localRotation_ * d);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 dir = worldPoint - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then translate; InverseTransformPoint undoes these in the opposite order,
  // starting from the topmost ancestor.
  Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = glm::inverse(localRotation_) * (p - localPosition_);
  // A zero scale has no inverse, so that axis yields 0 instead of infinity.
  auto safe = [](float s) { return std::fabs(s) < 1e-9f ? 0.f : 1.f / s; };
  return p * Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before parent_ changes, since it is derived through the old
  // parent. Only position and rotation are restored below; the local scale stays, so the world
  // size may change.
  Vector3 wp = position();
  Quaternion wr = rotation();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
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
    // Each path part matches direct children only, and the first in child order wins among equal
    // names.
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

unsigned long long Transform::hierarchyVersion() const {
  unsigned long long v = 0;
  // Summing lets a bump on any level change the result, so one number covers the whole chain.
  for (const Transform* t = this; t; t = t->parent_) v += t->version_;
  return v;
}

}  // namespace rr
