#pragma once
// Triangle meshes on the CPU side, plus the procedural shapes the course and characters are built
// from. Shapes use hard edges (one normal per face) where a low-poly look wants them and smooth
// normals on round surfaces; every shape is centred on its origin unless said otherwise.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

struct MeshVertex {
  Vector3 position{0};
  Vector3 normal{0, 1, 0};
  Vector2 uv{0};
};

class Mesh {
 public:
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<unsigned> indices;  // triangles, clockwise seen from outside (left-handed world)
  // The vertices are rewritten every frame (a skinned character) and the triangles never change:
  // the renderer then sends only the vertices again.
  bool dynamic = false;

  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
  // A sphere around every vertex (centre, radius), kept until the data changes.
  std::pair<Vector3, float> BoundingSphere() const;
  // Bumped whenever the data changes so the renderer knows to upload again.
  unsigned version() const { return version_; }
  void MarkChanged() { ++version_; }

  // Shared instances of the built-in shapes by name ("Box", "Sphere", ...), unit sized; null for
  // an unknown name.
  static std::shared_ptr<Mesh> Builtin(const std::string& name);

  // Sizes are full extents (m); segment counts go around the circumference.
  static std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
  static std::shared_ptr<Mesh> RoundedBox(const Vector3& size = {1, 1, 1}, float radius = 0.1f, int bevelSegments = 2);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 6);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 16);
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16);
  // A wedge: full height at -z, zero at +z, sloping down along +z; base at y = 0.
  static std::shared_ptr<Mesh> Ramp(const Vector3& size = {1, 1, 1});
  // A ring around the y axis.
  static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 24, int sides = 8);
  // A flat square facing +y.
  static std::shared_ptr<Mesh> Plane(const Vector2& size = {10, 10});

 private:
  unsigned version_ = 1;
  mutable unsigned sphereVersion_ = 0;
  mutable std::pair<Vector3, float> sphere_{Vector3(0), 0.f};
};

}  // namespace rr
