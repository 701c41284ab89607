#pragma once
// A shape from a list of vertices: a convex hull (`convex`), or a triangle mesh for course pieces.
// A triangle mesh only suits static and kinematic use: on a dynamic body the hull of the vertices
// is used instead. After editing `vertices` or `indices` in place, call MarkChanged().
#include <vector>

#include "engine/physics/Collider.h"

namespace rr {

class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;  // local space, m
  std::vector<int> indices;       // three per triangle (triangle mesh only)
  bool convex = false;

  void SetMesh(std::vector<Vector3> v, std::vector<int> i);
  void MarkChanged() { ++revision_; }
  ColliderShape shape() const override;

 private:
  unsigned revision_ = 0;
};

}  // namespace rr
