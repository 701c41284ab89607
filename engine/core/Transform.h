#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, with the world values
// derived on demand. Children keep their order (scene order, then SetParent order).
//
// The world pose is kept once derived: physics, animation, the camera and game code ask for it
// many times a frame, most of it for things that did not move. A change marks the transform and
// everything below it stale; the next question recomputes it from the parent's (itself kept).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject& gameObject() const { return *owner_; }

  // Local values (relative to the parent).
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

  // World values.
  Vector3 position() const { return Pose().position; }
  Quaternion rotation() const { return Pose().rotation; }
  Vector3 lossyScale() const { return Pose().scale; }
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }

  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates by Euler degrees in local space (self) or world space.
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::up);

  Vector3 TransformPoint(const Vector3& local) const {
    const WorldPose& w = Pose();
    return w.linear * local + w.position;
  }
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;

  // Changes every time this transform or one of its ancestors is moved by code: lets the physics
  // world notice moved colliders without comparing matrices.
  unsigned long long hierarchyVersion() const {
    // Asking brings the pose up to date, so that the next move above reaches this counter.
    Pose();
    return version_;
  }
  // Changes every time this transform or one of its ancestors gets a new parent.
  unsigned long long ancestryVersion() const { return ancestry_; }

 private:
  friend class GameObject;
  friend class World;
  struct WorldPose {
    glm::mat3 linear{1};  // rotation and scale of every level, for points
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
  };
  const WorldPose& Pose() const {
    if (stale_) Refresh();
    return world_;
  }
  void Refresh() const;
  void Changed();
  void ParentMoved();
  void Reparented();
  void RemoveChild(Transform* c);
  void ClearParent();

  GameObject* owner_;
  // Read for every collider every physics step: kept together, next to the owner.
  unsigned long long version_ = 0;
  // A stale transform's children are stale too: a change stops walking down where it finds one.
  mutable bool stale_ = true;
  unsigned long long ancestry_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable WorldPose world_;
};

}  // namespace rr
