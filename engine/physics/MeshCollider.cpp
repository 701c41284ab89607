/*
 * Describes the mesh by pointers to the collider's own vectors plus a revision number, so a shape
 * must not outlive its collider.
 */
#include "engine/physics/MeshCollider.h"

namespace rr {

void MeshCollider::SetMesh(std::vector<Vector3> v, std::vector<int> i) {
  vertices = std::move(v);
  indices = std::move(i);
  ++revision_;
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = convex ? ShapeKind::ConvexMesh : ShapeKind::TriangleMesh;
  s.vertices = &vertices;
  s.indices = &indices;
  s.meshRevision = revision_;
  return s;
}

}  // namespace rr
