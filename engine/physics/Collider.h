#pragma once
// Base of every collider. A collider belongs to the nearest Rigidbody on its object or above it
// (its solid shape becomes part of that body); without one it is static, and it follows its
// transform when code moves it, pushing dynamic bodies out of the way as it goes.
//
// Fields may be changed at any time; the physics world notices at its next step.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class PhysicsWorld;
class BulletScene;
class ContactTracker;
class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

// The shape a collider asks for, in its own (unscaled) space; the world applies lossyScale.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 size{1, 1, 1};  // box edge lengths, m
  float radius = 0.5f;    // sphere and capsule, m
  float height = 2;       // capsule, end to end, m
  int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
  const std::vector<Vector3>* vertices = nullptr;  // meshes
  const std::vector<int>* indices = nullptr;       // triangle meshes, three per triangle
  unsigned meshRevision = 0;                       // bumped when a mesh's data changes
  // Inline: the physics step compares every collider's shape with the built one each step.
  bool operator==(const ColliderShape& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case ShapeKind::Box: return size == o.size;
      case ShapeKind::Sphere: return radius == o.radius;
      case ShapeKind::Capsule: return radius == o.radius && height == o.height && direction == o.direction;
      case ShapeKind::ConvexMesh:
      case ShapeKind::TriangleMesh: return SameMesh(o);
    }
    return false;
  }

 private:
  bool SameMesh(const ColliderShape& o) const;
};

class Collider : public Component {
 public:
  Vector3 center{0, 0, 0};  // offset of the shape in the collider's local space, m
  bool isTrigger = false;   // reports overlaps, never pushes
  float friction = 0.4f;    // 0..1; two colliders' values multiply (0.16 for two defaults), so racers slide along walls
  float bounciness = 0;     // 0..1

  // The body this collider is part of; null for a static collider or one not in the world.
  Rigidbody* attachedRigidbody() const;
  // True while the collider takes part in the simulation (enabled, object active).
  bool inWorld() const { return physics_ != nullptr; }
  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BulletScene;
  friend class ContactTracker;
  PhysicsWorld* physics_ = nullptr;
  int slot_ = -1;        // index of this collider's record in the physics scene
  std::uint32_t id_ = 0; // stable id for contact bookkeeping
};

}  // namespace rr
