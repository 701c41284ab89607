/*
 * Builds procedural shapes as indexed triangles and measures their bounds. A shape function
 * describes its surface by points and normals, as flat faces or as a grid laid over the surface,
 * and a Builder turns these into vertices and triangles and hands the mesh over at the end.
 * Revolve lays round profiles onto that grid. Builtin keeps one shared mesh per shape name, while
 * the shape functions themselves return a fresh mesh on each call.
 */
#include "engine/render/Mesh.h"

#include <map>

namespace rr {

namespace {

// Collects triangles; each one is wound to agree with its vertices' normals, so the shape code
// only has to get the normals right, and slivers (sphere poles, cone tips) are dropped.
class Builder {
 public:
  explicit Builder(std::string name) : mesh_(std::make_shared<Mesh>()) { mesh_->name = std::move(name); }

  unsigned Add(const Vector3& p, const Vector3& n, const Vector2& uv = {0, 0}) {
    mesh_->vertices.push_back({p, n, uv});
    return static_cast<unsigned>(mesh_->vertices.size() - 1);
  }
  // The cross product is twice the triangle's area long, so the first test drops near-zero areas.
  // The second compares it with the summed vertex normals: the first triangle of a 1 × 1 Plane
  // gives (0, -1, 0) against normals pointing up, so its corners 0, 1, 2 are stored as 0, 2, 1.
  void Tri(unsigned a, unsigned b, unsigned c) {
    auto& v = mesh_->vertices;
    Vector3 cr = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(cr, cr) < 1e-14f) return;
    Vector3 n = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(cr, n) < 0) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
  }
  // Corners go around the outline. The halves are tested separately, so where two corners meet at
  // a pole one triangle is dropped and the other stays.
  void Quad(unsigned a, unsigned b, unsigned c, unsigned d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // A flat polygon face (convex, points in order) of a convex shape that contains `inside`.
  void Face(std::initializer_list<Vector3> pts, const Vector3& inside = {0, 0, 0}) {
    std::vector<Vector3> p(pts);
    // The first three points must not lie on one line, or they span no normal. The points may run
    // either way round, as the sign is settled below.
    Vector3 n = Vec::Normalized(glm::cross(p[1] - p[0], p[2] - p[0]));
    Vector3 centre(0);
    for (auto& q : p) centre += q;
    centre /= static_cast<float>(p.size());
    if (glm::dot(n, centre - inside) < 0) n = -n;
    unsigned first = Add(p[0], n, {0, 0});
    // Four corners get uv (0,0), (1,0), (1,1), (0,1) in order. The fan below counts on Add handing
    // out consecutive indices from `first`.
    for (size_t i = 1; i < p.size(); ++i) Add(p[i], n, {static_cast<float>(i == 1 || i == 2), static_cast<float>(i >= 2)});
    for (unsigned i = 1; i + 1 < p.size(); ++i) Tri(first, first + i, first + i + 1);
  }
  // A grid of rows × cols vertices given by fn(row, col) → {position, normal}; quads between them.
  template <class Fn>
  void Grid(int rows, int cols, Fn fn) {
    // Indices start after what the mesh already holds, so several grids and caps can share one
    // mesh. Rows and columns must be at least 2, as the uv divides by one less.
    unsigned base = static_cast<unsigned>(mesh_->vertices.size());
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        auto [p, n] = fn(r, c);
        Add(p, n, {c / float(cols - 1), r / float(rows - 1)});
      }
    auto at = [&](int r, int c) { return base + static_cast<unsigned>(r * cols + c); };
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c + 1 < cols; ++c) Quad(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
  }
  // A disc cap at height y facing `up` (+1 or -1).
  void Cap(float radius, float y, int segments, float up) {
    Vector3 n(0, up, 0);
    // The cap adds its own rim vertices with the flat normal instead of using the wall's, which
    // keeps the edge hard. The last rim point repeats the first, so the fan closes without
    // wrapping an index.
    unsigned centre = Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * Mathf::PI * i / segments;
      Add({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) Tri(centre, centre + 1 + i, centre + 2 + i);
  }
  // Moves the mesh out, so the builder must not be used afterwards.
  std::shared_ptr<Mesh> Done() { return std::move(mesh_); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

// Round surface of revolution around y: profile(t) → {radius, y, normal radial part, normal y}.
template <class Fn>
void Revolve(Builder& b, int segments, int rows, Fn profile) {
  // One column more than segments: angles 0 and 2π meet in space but need separate vertices for u
  // = 0 and u = 1.
  b.Grid(rows, segments + 1, [&](int r, int c) {
    float a = 2 * Mathf::PI * c / segments;
    auto [rad, y, nr, ny] = profile(r / float(rows - 1));
    Vector3 dir(std::cos(a), 0, std::sin(a));
    return std::pair{Vector3(dir.x * rad, y, dir.z * rad), Vec::Normalized(Vector3(dir.x * nr, ny, dir.z * nr))};
  });
}

}  // namespace

Vector3 Mesh::boundsMin() const {
  if (vertices.empty()) return Vector3(0);
  Vector3 m = vertices[0].position;
  for (auto& v : vertices) m = glm::min(m, v.position);
  return m;
}

Vector3 Mesh::boundsMax() const {
  if (vertices.empty()) return Vector3(0);
  Vector3 m = vertices[0].position;
  for (auto& v : vertices) m = glm::max(m, v.position);
  return m;
}

std::pair<Vector3, float> Mesh::BoundingSphere() const {
  // The cached version starts at 0 and version_ at 1, so the first call computes. Vertex edits
  // show here after MarkChanged. The centre is that of the bounding box, and the radius reaches
  // the farthest vertex: about 0.87 for the unit Box.
  if (sphereVersion_ != version_) {
    const Vector3 c = (boundsMin() + boundsMax()) * 0.5f;
    float r2 = 0;
    for (auto& v : vertices) r2 = std::max(r2, glm::dot(v.position - c, v.position - c));
    sphere_ = {c, std::sqrt(r2)};
    sphereVersion_ = version_;
  }
  return sphere_;
}

std::shared_ptr<Mesh> Mesh::Builtin(const std::string& requested) {
  const std::string name = requested == "Cube" ? "Box" : requested;
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  if (name == "Box") m = Box();
  else if (name == "RoundedBox") m = RoundedBox();
  else if (name == "Sphere") m = Sphere();
  else if (name == "Capsule") m = Capsule();
  else if (name == "Cylinder") m = Cylinder();
  else if (name == "Cone") m = Cone();
  else if (name == "Ramp") m = Ramp();
  else if (name == "Torus") m = Torus();
  else if (name == "Plane") m = Plane({1, 1});
  // An unknown name is not cached and returns null. Writing to a cached mesh changes the shape for
  // all who hold it.
  if (m) cache[name] = m;
  return m;
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
  Builder b("Box");
  Vector3 h = size * 0.5f;
  auto P = [&](float x, float y, float z) { return Vector3(x * h.x, y * h.y, z * h.z); };
  b.Face({P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)});
  b.Face({P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1)});
  b.Face({P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1)});
  b.Face({P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1)});
  b.Face({P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)});
  b.Face({P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1)});
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const Vector3& size, float radius, int bevelSegments) {
  Builder b("RoundedBox");
  Vector3 h = size * 0.5f;
  // Limited to the smallest half size, so the inner box never gets a negative extent.
  float r = std::min({radius, h.x, h.y, h.z});
  Vector3 inner = h - Vector3(r);
  int seg = std::max(1, bevelSegments);
  // Grid coordinates along one axis: bevel, flat middle, bevel.
  auto coords = [&](float half, float in) {
    std::vector<float> c;
    // Size 1, radius 0.1 and two segments give -0.5, -0.45, -0.4, 0.4, 0.45, 0.5. If the radius
    // fills the half size, the two middle values coincide and Tri drops the empty strip.
    for (int i = 0; i <= seg; ++i) c.push_back(-half + (half - in) * i / seg);
    for (int i = 0; i <= seg; ++i) c.push_back(in + (half - in) * i / seg);
    return c;
  };
  // A point on the plain box surface pushed onto the rounded one.
  auto round = [&](const Vector3& p) {
    // The nearest point of the inner box is the centre of the rounding. With the defaults, (0.5,
    // 0.45, 0) clamps to (0.4, 0.4, 0) and lands at about (0.489, 0.445, 0). Points on an edge
    // shared by two faces get the same position and normal from both, so no seam shows.
    Vector3 c = glm::clamp(p, -inner, inner);
    Vector3 n = Vec::Normalized(p - c);
    return std::pair{c + n * r, n};
  };
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.f, -1.f}) {
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      auto cu = coords(h[u], inner[u]), cv = coords(h[v], inner[v]);
      b.Grid(static_cast<int>(cv.size()), static_cast<int>(cu.size()), [&](int row, int col) {
        Vector3 p;
        p[axis] = sign * h[axis];
        p[u] = cu[static_cast<size_t>(col)];
        p[v] = cv[static_cast<size_t>(row)];
        return round(p);
      });
    }
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  Builder b("Sphere");
  Revolve(b, segments, rings + 1, [&](float t) {
    // Runs from -π/2 at the bottom pole to π/2 at the top.
    float phi = Mathf::PI * (t - 0.5f);
    return std::tuple{radius * std::cos(phi), radius * std::sin(phi), std::cos(phi), std::sin(phi)};
  });
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  Builder b("Capsule");
  // The height includes both round ends: radius 0.5 and height 2 leave ±0.5 for the straight part.
  // A height under twice the radius gives a sphere.
  float half = std::max(0.f, height * 0.5f - radius);
  // Lower hemisphere, then upper: the row between them spans the straight part.
  int rows = 2 * (rings + 1);
  Revolve(b, segments, rows, [&](float t) {
    // Recovers the row number from t. With 6 rings, rows 6 and 7 are both equators (phi 0), one at
    // -half and one at +half.
    int row = static_cast<int>(std::lround(t * (rows - 1)));
    bool upper = row > rings;
    float local = upper ? float(row - rings - 1) / rings : float(row) / rings;
    float phi = upper ? Mathf::PI * 0.5f * local : Mathf::PI * 0.5f * (local - 1);
    float y = radius * std::sin(phi) + (upper ? half : -half);
    return std::tuple{radius * std::cos(phi), y, std::cos(phi), std::sin(phi)};
  });
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  Builder b("Cylinder");
  float h = height * 0.5f;
  Revolve(b, segments, 2, [&](float t) { return std::tuple{radius, -h + t * height, 1.f, 0.f}; });
  b.Cap(radius, h, segments, 1);
  b.Cap(radius, -h, segments, -1);
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  Builder b("Cone");
  float h = height * 0.5f;
  float len = std::sqrt(radius * radius + height * height);
  // The slope normal; the tip row repeats per segment so each face keeps its own normal.
  Revolve(b, segments, 2, [&](float t) {
    // The normal is at right angles to the slope, which goes in by radius while rising by height.
    // Radius 0.5 and height 1 give about 0.894 outward and 0.447 up.
    return std::tuple{radius * (1 - t), -h + t * height, height / len, radius / len};
  });
  b.Cap(radius, -h, segments, -1);
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Ramp(const Vector3& size) {
  Builder b("Ramp");
  float x = size.x * 0.5f, y = size.y, z = size.z * 0.5f;
  // The centroid of the wedge. The default origin would not do, since it lies in the bottom face
  // and could not tell which way that face points.
  Vector3 in(0, y / 3, -z / 3);
  b.Face({{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}}, in);    // bottom
  b.Face({{-x, 0, -z}, {-x, y, -z}, {x, y, -z}, {x, 0, -z}}, in);  // back wall
  b.Face({{-x, y, -z}, {-x, 0, z}, {x, 0, z}, {x, y, -z}}, in);    // slope
  b.Face({{x, 0, -z}, {x, y, -z}, {x, 0, z}}, in);                 // sides
  b.Face({{-x, 0, -z}, {-x, 0, z}, {-x, y, -z}}, in);
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
  Builder b("Torus");
  // `radius` runs to the middle of the tube, so the defaults reach out to 0.65 and leave a hole of
  // radius 0.35. The extra row and column close both seams.
  b.Grid(sides + 1, segments + 1, [&](int r, int c) {
    float a = 2 * Mathf::PI * c / segments, s = 2 * Mathf::PI * r / sides;
    Vector3 dir(std::cos(a), 0, std::sin(a));
    Vector3 n = dir * std::cos(s) + Vector3(0, std::sin(s), 0);
    return std::pair{dir * radius + n * tube, n};
  });
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Plane(const Vector2& size) {
  Builder b("Plane");
  float x = size.x * 0.5f, z = size.y * 0.5f;
  // size.y runs along z. The corners are added in order around the square, as Quad needs.
  unsigned a = b.Add({-x, 0, -z}, {0, 1, 0}, {0, 0}), c = b.Add({x, 0, -z}, {0, 1, 0}, {1, 0});
  unsigned d = b.Add({x, 0, z}, {0, 1, 0}, {1, 1}), e = b.Add({-x, 0, z}, {0, 1, 0}, {0, 1});
  b.Quad(a, c, d, e);
  return b.Done();
}

}  // namespace rr
