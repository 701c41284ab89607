/*
 * Turns a collider's description into a Bullet shape in scaled local units, taking scale by
 * magnitude. Boxes, spheres and capsules get a minimum size, while meshes become either a convex
 * hull or a triangle tree. Where no usable geometry is left the result holds a null shape, which
 * callers must check for. The triangle tree refers to its mesh data, so both travel in the same
 * result.
 */
#include "engine/physics/internal/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <spdlog/spdlog.h>

#include "engine/physics/internal/BulletMath.h"

namespace rr {

namespace {

constexpr float kMinExtent = 1e-3f;  // m; Bullet misbehaves on degenerate shapes

std::unique_ptr<btCollisionShape> Hull(const std::vector<Vector3>& vertices, const Vector3& scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update for each point, so the single recalculation after the
  // loop is required.
  for (const Vector3& v : vertices) hull->addPoint(ToBt(v * scale), false);
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace

BuiltShape ShapeFactory::Make(const ColliderShape& s, const Vector3& scaleIn, bool allowTriangles) {
  const Vector3 scale = glm::abs(scaleIn);
  BuiltShape out;
  switch (s.kind) {
    case ShapeKind::Box: {
      Vector3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; thin boxes need a thinner one.
      float minHalf = std::min({half.x, half.y, half.z});
      // Bullet's default margin is 0.04, half of this limit. A half extent of 0.05 gets a margin
      // of 0.025.
      if (minHalf < 0.08f) box->setMargin(minHalf * 0.5f);
      out.shape = std::move(box);
      break;
    }
    case ShapeKind::Sphere: {
      // A sphere cannot stretch, so the largest scale axis decides.
      float r = std::max(std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      out.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ShapeKind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float along = scale[axis];
      float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(std::fabs(s.radius) * across, kMinExtent);
      // Bullet wants the length between the cap centres, not the full height. Height 2, radius 0.5
      // and scale (1, 2, 1) give 4 - 1 = 3; a height below the diameter gives 0, a plain ball.
      float cylinder = std::max(std::fabs(s.height) * along - 2 * r, 0.f);
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ShapeKind::ConvexMesh:
    case ShapeKind::TriangleMesh: {
      if (!s.vertices || s.vertices->empty()) return out;
      const auto& v = *s.vertices;
      if (s.kind == ShapeKind::ConvexMesh || !allowTriangles || !s.indices) {
        out.shape = Hull(v, scale);
        break;
      }
      auto mesh = std::make_unique<btTriangleMesh>();
      const auto& idx = *s.indices;
      const int n = static_cast<int>(v.size());
      int skipped = 0;
      // The bound drops an incomplete triple at the end of the indices.
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
          ++skipped;
          continue;
        }
        mesh->addTriangle(ToBt(v[a] * scale), ToBt(v[b] * scale), ToBt(v[c] * scale), false);
      }
      if (skipped) spdlog::warn("mesh collider: {} triangles with indices out of range skipped", skipped);
      // Every triangle may have been skipped, and a tree must not be built over none.
      if (mesh->getNumTriangles() == 0) return out;
      out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      // Moving the pointer leaves the mesh at the same address, so the shape's reference to it
      // stays valid.
      out.mesh = std::move(mesh);
      break;
    }
  }
  return out;
}

}  // namespace rr
