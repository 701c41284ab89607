// Procedural shapes must be watertight (so shadows and back-face culling have no holes) and wound
// so that the front side faces out, with vertex normals agreeing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

namespace rr {
namespace {

// Builds procedural shapes and checks their triangles, their bounds and the lookup of built-in
// meshes. The parameterised test takes one ShapeCase at a time, makes its mesh and walks the
// triangles, testing each against the case's inside point and recording its edges, which are
// matched up at the end. Edges are compared by position rather than by index, because faces with
// different normals can have separate vertices at the same place.
struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  // The point that "outward" is measured from, for a given surface point.
  std::function<Vector3(const Vector3&)> inside;
};

// Fits shapes centred on the origin whose faces all look away from it; the ramp and the torus
// bring their own inside point.
Vector3 Origin(const Vector3&) { return {0, 0, 0}; }

using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so corners computed twice with tiny float differences still give one
// key.
Key Quantise(const Vector3& p) {
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

class ProceduralMesh : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ProceduralMesh, IsClosedAndFacesOutward) {
  const ShapeCase& c = GetParam();
  auto mesh = c.make();
  ASSERT_TRUE(mesh);
  ASSERT_FALSE(mesh->indices.empty());
  ASSERT_EQ(mesh->indices.size() % 3, 0u);

  // Counts edges by direction: triangle a, b, c adds ab, bc and ca, and the neighbour across ab
  // has to add ba.
  std::map<std::pair<Key, Key>, int> directed;
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    const Vector3* p[3];
    for (int k = 0; k < 3; ++k) {
      // Stops the test before a bad index could read past the vertex array.
      ASSERT_LT(mesh->indices[t + k], mesh->vertices.size());
      p[k] = &mesh->vertices[mesh->indices[t + k]].position;
    }
    for (int k = 0; k < 3; ++k) ++directed[{Quantise(*p[k]), Quantise(*p[(k + 1) % 3])}];
    // Only the sign of the dot products matters, so the length is left as it is. A triangle
    // without area gives a zero vector and fails the strict comparisons.
    Vector3 face = glm::cross(*p[1] - *p[0], *p[2] - *p[0]);
    Vector3 centroid = (*p[0] + *p[1] + *p[2]) / 3.f;
    EXPECT_GT(glm::dot(face, centroid - c.inside(centroid)), 0) << c.name << " triangle " << t / 3 << " faces inward";
    for (int k = 0; k < 3; ++k) {
      const Vector3& n = mesh->vertices[mesh->indices[t + k]].normal;
      EXPECT_NEAR(glm::length(n), 1.f, 1e-3f) << c.name;
      EXPECT_GT(glm::dot(n, face), 0) << c.name << " normal disagrees with winding at triangle " << t / 3;
    }
  }
  // Watertight and consistently wound: every edge is walked once each way.
  int open = 0;
  for (auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    if (back == directed.end() || back->second != count) ++open;
  }
  EXPECT_EQ(open, 0) << c.name << " has open or doubly wound edges";
}

// The ramp stands on y 0, so the origin lies in the plane of its base, where the outward test
// would give 0; its inside point sits higher. The middle of the torus is a hole, so each point is
// measured from the ring of radius 1 inside the tube, found by dropping y and normalising.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMesh,
    ::testing::Values(
        ShapeCase{"Box", [] { return Mesh::Box({2, 1, 3}); }, Origin},
        ShapeCase{"RoundedBox", [] { return Mesh::RoundedBox({2, 1, 3}, 0.2f, 3); }, Origin},
        ShapeCase{"Sphere", [] { return Mesh::Sphere(0.7f, 12, 8); }, Origin},
        ShapeCase{"Capsule", [] { return Mesh::Capsule(0.4f, 2, 12, 4); }, Origin},
        ShapeCase{"Cylinder", [] { return Mesh::Cylinder(0.5f, 2, 10); }, Origin},
        ShapeCase{"Cone", [] { return Mesh::Cone(0.5f, 1.5f, 10); }, Origin},
        ShapeCase{"Ramp", [] { return Mesh::Ramp({2, 1, 3}); },
                  [](const Vector3&) { return Vector3(0, 1 / 3.f, -0.5f); }},
        ShapeCase{"Torus", [] { return Mesh::Torus(1, 0.25f, 16, 8); },
                  [](const Vector3& p) { return Vec::Normalized(Vector3(p.x, 0, p.z)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProceduralMesh, SizesAreFullExtents) {
  struct Case {
    std::shared_ptr<Mesh> mesh;
    Vector3 min, max;
  };
  // A width of 2 runs from -1 to 1. The capsule's height of 3 includes its round ends, and the
  // ramp rises from y 0 instead of being centred.
  const Case cases[] = {
      {Mesh::Box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
      {Mesh::RoundedBox({2, 4, 6}, 0.3f), {-1, -2, -3}, {1, 2, 3}},
      {Mesh::Capsule(0.5f, 3), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
      {Mesh::Ramp({2, 1, 4}), {-1, 0, -2}, {1, 1, 2}},
      {Mesh::Plane({4, 2}), {-2, 0, -1}, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(c.mesh->boundsMin()[a], c.min[a], 1e-4f) << c.mesh->name << " axis " << a;
      EXPECT_NEAR(c.mesh->boundsMax()[a], c.max[a], 1e-4f) << c.mesh->name << " axis " << a;
    }
  }
}

TEST(ProceduralMesh, BuiltinsAreSharedAndUnknownNamesGiveNothing) {
  // Pointers are compared, so repeated lookups, and the two names for the box, must return the
  // same mesh object.
  EXPECT_EQ(Mesh::Builtin("Sphere"), Mesh::Builtin("Sphere"));
  EXPECT_EQ(Mesh::Builtin("Cube"), Mesh::Builtin("Box"));
  EXPECT_EQ(Mesh::Builtin("Teapot"), nullptr);
}

}  // namespace
}  // namespace rr
