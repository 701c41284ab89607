#include "engine/render/SkinnedMeshRenderer.h"

#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

namespace {

std::vector<SkinnedMeshRenderer*>& ActiveSkinnedList() {
  static std::vector<SkinnedMeshRenderer*> list;
  return list;
}

glm::mat4 BoneLocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1), t.localScale());
}

glm::mat4 BoneWorldMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()) *
         glm::scale(glm::mat4(1), t.lossyScale());
}

// The matrix from `t`'s space into `root`'s, walking up the parents; through the world when
// `root` is not an ancestor of `t`.
glm::mat4 MatrixToRoot(const Transform* t, const Transform* root) {
  glm::mat4 m(1);
  const Transform* q = t;
  for (; q && q != root; q = q->parent()) m = BoneLocalMatrix(*q) * m;
  if (q != root && root) m = glm::inverse(BoneWorldMatrix(*root)) * m;
  return m;
}

// Moves vertices by `m`; the normals turn with it (the shader normalises them; rigid bones keep
// their length anyway) and the texture coordinates stay. This loop is most of what a drawn frame
// pays for its characters, so on x86 it poses four vertices at a time from `lanes` (the source
// split into x, y, z, nx, ny, nz, u, v runs of `n` floats each) and the rest one by one.
void PoseVertices(const glm::mat4& m, const MeshVertex* in, const float* lanes, size_t n, MeshVertex* out,
                  unsigned first, unsigned count) {
  static_assert(sizeof(MeshVertex) == 8 * sizeof(float) && offsetof(MeshVertex, normal) == 3 * sizeof(float),
                "position, normal, uv packed as 8 floats");
  unsigned i = first;
  const unsigned end = first + count;
#if defined(__SSE2__)
  if (lanes) {
    // cCrR: column C, row R of the matrix, in all four lanes.
    const __m128 c0r0 = _mm_set1_ps(m[0][0]), c1r0 = _mm_set1_ps(m[1][0]), c2r0 = _mm_set1_ps(m[2][0]);
    const __m128 c0r1 = _mm_set1_ps(m[0][1]), c1r1 = _mm_set1_ps(m[1][1]), c2r1 = _mm_set1_ps(m[2][1]);
    const __m128 c0r2 = _mm_set1_ps(m[0][2]), c1r2 = _mm_set1_ps(m[1][2]), c2r2 = _mm_set1_ps(m[2][2]);
    const __m128 c3r0 = _mm_set1_ps(m[3][0]), c3r1 = _mm_set1_ps(m[3][1]), c3r2 = _mm_set1_ps(m[3][2]);
    const float *sx = lanes, *sy = lanes + n, *sz = lanes + 2 * n, *snx = lanes + 3 * n, *sny = lanes + 4 * n,
                *snz = lanes + 5 * n, *su = lanes + 6 * n, *sv = lanes + 7 * n;
    auto row = [](__m128 a, __m128 x, __m128 b, __m128 y, __m128 c, __m128 z) {
      return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, x), _mm_mul_ps(b, y)), _mm_mul_ps(c, z));
    };
    for (; i + 4 <= end; i += 4) {
      __m128 x = _mm_loadu_ps(sx + i), y = _mm_loadu_ps(sy + i), z = _mm_loadu_ps(sz + i);
      __m128 px = _mm_add_ps(row(c0r0, x, c1r0, y, c2r0, z), c3r0);
      __m128 py = _mm_add_ps(row(c0r1, x, c1r1, y, c2r1, z), c3r1);
      __m128 pz = _mm_add_ps(row(c0r2, x, c1r2, y, c2r2, z), c3r2);
      x = _mm_loadu_ps(snx + i);
      y = _mm_loadu_ps(sny + i);
      z = _mm_loadu_ps(snz + i);
      __m128 nx = row(c0r0, x, c1r0, y, c2r0, z), ny = row(c0r1, x, c1r1, y, c2r1, z), nz = row(c0r2, x, c1r2, y, c2r2, z);
      __m128 u = _mm_loadu_ps(su + i), v = _mm_loadu_ps(sv + i);
      // Back to one vertex per register pair: (x y z nx) and (ny nz u v).
      _MM_TRANSPOSE4_PS(px, py, pz, nx);
      _MM_TRANSPOSE4_PS(ny, nz, u, v);
      float* o = &out[i].position.x;
      _mm_storeu_ps(o, px);
      _mm_storeu_ps(o + 4, ny);
      _mm_storeu_ps(o + 8, py);
      _mm_storeu_ps(o + 12, nz);
      _mm_storeu_ps(o + 16, pz);
      _mm_storeu_ps(o + 20, u);
      _mm_storeu_ps(o + 24, nx);
      _mm_storeu_ps(o + 28, v);
    }
  }
#else
  (void)lanes;
  (void)n;
#endif
  const glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]), c3(m[3]);
  for (; i < end; ++i) {
    const glm::vec3& p = in[i].position;
    const glm::vec3& nn = in[i].normal;
    out[i].position = c0 * p.x + c1 * p.y + c2 * p.z + c3;
    out[i].normal = c0 * nn.x + c1 * nn.y + c2 * nn.z;
  }
}

}  // namespace

SkinBones::SkinBones(Transform& root, const std::vector<Transform*>& bones) : root_(&root.gameObject()) {
  for (Transform* b : bones) {
    int parent = -1;
    for (size_t i = 0; i < bones_.size(); ++i)
      if (b && b->parent() && bones_[i].object.get() == &b->parent()->gameObject()) parent = static_cast<int>(i);
    bones_.push_back({b ? Ref<GameObject>(&b->gameObject()) : Ref<GameObject>(), parent});
  }
  pose_.assign(bones_.size(), glm::mat4(1));
}

int SkinBones::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (GameObject* g = bones_[i].object.get(); g && g->name == name) return static_cast<int>(i);
  return -1;
}

Transform* SkinBones::bone(int i) const {
  GameObject* g = i >= 0 && i < size() ? bones_[static_cast<size_t>(i)].object.get() : nullptr;
  return g ? &g->transform() : nullptr;
}

Transform* SkinBones::root() const {
  GameObject* g = root_.get();
  return g ? &g->transform() : nullptr;
}

const std::vector<glm::mat4>& SkinBones::Pose(unsigned long long stamp) {
  if (stamp == stamp_ && stamp != 0) return pose_;
  stamp_ = stamp;
  const Transform* r = root();
  for (size_t i = 0; i < bones_.size(); ++i) {
    GameObject* g = bones_[i].object.get();
    if (!g) {
      pose_[i] = glm::mat4(1);
      continue;
    }
    const Transform& t = g->transform();
    const int p = bones_[i].parent;
    pose_[i] = (p >= 0 ? pose_[static_cast<size_t>(p)] : MatrixToRoot(t.parent(), r)) * BoneLocalMatrix(t);
  }
  return pose_;
}

void SkinnedMeshRenderer::Awake() {
  if (!meshRenderer()) renderer_ = gameObject().AddComponent<MeshRenderer>();
}

MeshRenderer* SkinnedMeshRenderer::meshRenderer() {
  // Found late too: a part built while its object is inactive wakes only when it is first shown.
  if (!renderer_) renderer_ = gameObject().GetComponent<MeshRenderer>();
  return renderer_.get();
}

void SkinnedMeshRenderer::OnEnable() {
  if (activeIndex_ >= 0) return;
  auto& list = ActiveSkinnedList();
  activeIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

void SkinnedMeshRenderer::OnDisable() {
  if (activeIndex_ < 0) return;
  auto& list = ActiveSkinnedList();
  SkinnedMeshRenderer* last = list.back();
  list[static_cast<size_t>(activeIndex_)] = last;
  last->activeIndex_ = activeIndex_;
  list.pop_back();
  activeIndex_ = -1;
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() { OnDisable(); }

const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderer::Active() { return ActiveSkinnedList(); }

void SkinnedMeshRenderer::Skin(unsigned long long stamp) {
  if (stamp == stamp_ && stamp != 0) return;
  stamp_ = stamp;
  MeshRenderer* mr = meshRenderer();
  if (!mr || !sharedMesh || !bones) return;
  const SkinnedMesh& src = *sharedMesh;
  if (!posed_ || posedFrom_ != &src || mr->mesh != posed_) {
    // Each character poses its own copy; the texture coordinates and triangles never change.
    posed_ = std::make_shared<Mesh>();
    posed_->name = src.name;
    posed_->vertices = src.vertices;
    posed_->indices = src.indices;
    posed_->dynamic = true;
    posedFrom_ = &src;
    mr->mesh = posed_;
    const size_t n = src.vertices.size();
    lanes_.resize(8 * n);
    for (size_t i = 0; i < n; ++i) {
      const MeshVertex& v = src.vertices[i];
      const float f[8] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y};
      for (size_t k = 0; k < 8; ++k) lanes_[k * n + i] = f[k];
    }
  }
  const std::vector<glm::mat4>& pose = bones->Pose(stamp);
  const Transform* root = bones->root();
  // A part usually sits where its character does: then the bones' poses are already its space.
  const glm::mat4 partToRoot = MatrixToRoot(&transform(), root);
  const bool inPlace = partToRoot == glm::mat4(1);
  const glm::mat4 toPart = inPlace ? partToRoot : glm::inverse(partToRoot);
  MeshVertex* out = posed_->vertices.data();
  const MeshVertex* in = src.vertices.data();
  for (const SkinnedMesh::Range& range : src.ranges) {
    if (range.bone < 0 || range.bone >= static_cast<int>(pose.size())) continue;
    const glm::mat4& bone = pose[static_cast<size_t>(range.bone)];
    const glm::mat4 m = inPlace ? bone : toPart * bone;
    PoseVertices(m, in, lanes_.data(), src.vertices.size(), out, range.first, range.count);
  }
  posed_->MarkChanged();
}

void SkinnedMeshRenderer::SkinAll(const World& world) {
  static unsigned long long stamp = 0;
  ++stamp;
  for (SkinnedMeshRenderer* r : ActiveSkinnedList())
    if (&r->world() == &world) r->Skin(stamp);
}

}  // namespace rr
