#pragma once
// Builds Bullet shapes from what a collider asks for, with the object's scale baked in.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace rr {

struct BuiltShape {
  std::unique_ptr<btTriangleMesh> mesh;  // owns the triangles a triangle-mesh shape points at
  std::unique_ptr<btCollisionShape> shape;  // declared last: goes before the mesh it reads
};

class ShapeFactory {
 public:
  // Null shape when there is nothing to collide with (an empty mesh). A triangle mesh becomes
  // its convex hull where triangles are not allowed (dynamic bodies).
  static BuiltShape Make(const ColliderShape& s, const Vector3& scale, bool allowTriangles);
};

}  // namespace rr
