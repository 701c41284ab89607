#include "game/profile/SkinShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Mesh.h"

namespace rr {

namespace {

// Round pieces get more sides the bigger they are, so that a hat brim stays round and a button
// does not cost a head's worth of vertices.
int ShapeSides(float radius) { return radius >= 0.2f ? 16 : radius >= 0.12f ? 14 : radius >= 0.06f ? 10 : radius >= 0.03f ? 8 : 6; }

// Winds each triangle to agree with its vertices' normals (outside is where they point) and drops
// slivers, as the engine's own shapes do.
void AddShapeTriangle(Mesh& m, unsigned a, unsigned b, unsigned c) {
  const auto& v = m.vertices;
  const Vector3 cr = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (glm::dot(cr, cr) < 1e-14f) return;
  if (glm::dot(cr, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

struct LathePoint {
  float r, y;
  bool sharp = false;  // the surface folds here (a brim's edge): no shared normal
};

// A surface of revolution around y from a profile running from the bottom to the top. Every
// stretch between two profile points gets its own rings, so folds stay crisp; smooth points
// share the averaged normal.
std::shared_ptr<Mesh> LatheMesh(const std::vector<LathePoint>& pts, int sides) {
  auto m = std::make_shared<Mesh>();
  const size_t n = pts.size();
  std::vector<Vector2> segNormal(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector2 t(pts[i + 1].r - pts[i].r, pts[i + 1].y - pts[i].y);
    const float len = std::max(1e-6f, std::sqrt(t.x * t.x + t.y * t.y));
    segNormal[i] = {t.y / len, -t.x / len};  // outward for a profile climbing the outside
  }
  auto normalAt = [&](size_t point, size_t seg) {
    const bool shared = !pts[point].sharp && point > 0 && point + 1 < n;
    Vector2 nn = segNormal[seg];
    if (shared) nn = segNormal[point - 1] + segNormal[point];
    const float len = std::max(1e-6f, std::sqrt(nn.x * nn.x + nn.y * nn.y));
    return nn / len;
  };
  for (size_t s = 0; s + 1 < n; ++s) {
    const auto base = static_cast<unsigned>(m->vertices.size());
    for (size_t end = 0; end < 2; ++end) {
      const LathePoint& p = pts[s + end];
      const Vector2 nn = normalAt(s + end, s);
      for (int k = 0; k <= sides; ++k) {
        const float a = 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
        const Vector3 dir(std::cos(a), 0, std::sin(a));
        m->vertices.push_back({{dir.x * p.r, p.y, dir.z * p.r}, Vec::Normalized(Vector3(dir.x * nn.x, nn.y, dir.z * nn.x))});
      }
    }
    const auto ring = static_cast<unsigned>(sides + 1);
    for (unsigned k = 0; k < static_cast<unsigned>(sides); ++k) {
      AddShapeTriangle(*m, base + k, base + k + 1, base + ring + k + 1);
      AddShapeTriangle(*m, base + k, base + ring + k + 1, base + ring + k);
    }
  }
  return m;
}

// Stretches a mesh along its axes, keeping its normals perpendicular to the surface.
std::shared_ptr<Mesh> StretchMesh(std::shared_ptr<Mesh> m, const Vector3& s) {
  for (MeshVertex& v : m->vertices) {
    v.position *= s;
    v.normal = Vec::Normalized(v.normal / s);
  }
  return m;
}

std::vector<LathePoint> DomeProfile(float rx, float y0, float h, int steps, bool withBase) {
  std::vector<LathePoint> pts;
  if (withBase) pts.push_back({0, y0, false});
  for (int i = 0; i <= steps; ++i) {
    const float a = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(steps);
    pts.push_back({rx * std::cos(a), y0 + h * std::sin(a), i == 0 && withBase});
  }
  return pts;
}

}  // namespace

std::shared_ptr<Mesh> SkinShapes::Make(PieceShape shape, const Vector3& size, float bevel) {
  const float rx = size.x;
  const float ry = size.y > 0 ? size.y : size.x;
  const float rz = size.z > 0 ? size.z : size.x;
  switch (shape) {
    case PieceShape::Box:
      return Mesh::Box(size);
    case PieceShape::RoundedBox: {
      const float smallest = std::min({size.x, size.y, size.z}) * 0.5f;
      const float r = bevel > 0 ? std::min(bevel, smallest) : smallest * 0.45f;
      return Mesh::RoundedBox(size, r, r >= 0.08f ? 2 : 1);
    }
    case PieceShape::Ball: {
      const float big = std::max({rx, ry, rz});
      const int sides = ShapeSides(big);
      return StretchMesh(Mesh::Sphere(1, sides, std::max(3, sides / 2)), {rx, ry, rz});
    }
    case PieceShape::Capsule: {
      const int sides = std::min(8, ShapeSides(rx));
      auto m = Mesh::Capsule(rx, size.y, sides, 2);
      return size.z > 0 ? StretchMesh(m, {1, 1, size.z / rx}) : m;
    }
    case PieceShape::Cylinder: {
      auto m = Mesh::Cylinder(rx, size.y, ShapeSides(std::max(rx, rz)));
      return size.z > 0 ? StretchMesh(m, {1, 1, size.z / rx}) : m;
    }
    case PieceShape::Cone:
      return Mesh::Cone(rx, size.y, ShapeSides(rx));
    case PieceShape::Torus:
      return Mesh::Torus(rx, size.y, ShapeSides(rx), 6);
    case PieceShape::Dome: {
      auto m = LatheMesh(DomeProfile(1, 0, size.y, 6, true), ShapeSides(std::max(rx, rz)));
      return StretchMesh(m, {rx, 1, rz});
    }
    case PieceShape::Frustum: {
      const float h = size.y * 0.5f;
      return LatheMesh({{0, -h}, {size.x, -h, true}, {size.z, h, true}, {0, h}}, ShapeSides(std::max(size.x, size.z)));
    }
    case PieceShape::Bell: {
      // Straight at the top, flaring out to the hem, with a rolled edge.
      const float h = size.y * 0.5f, top = size.x, hem = size.z;
      return LatheMesh({{0, -h},
                    {hem, -h, true},
                    {hem * 0.98f + top * 0.02f, -h + size.y * 0.12f},
                    {hem * 0.75f + top * 0.25f, -h + size.y * 0.5f},
                    {top, h, true},
                    {0, h}},
                   ShapeSides(hem));
    }
  }
  return Mesh::Box(size);
}

}  // namespace rr
