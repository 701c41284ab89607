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

// Moves `count` vertices by `m`; the normals turn with it (the shader normalises them; rigid
// bones keep their length anyway) and the texture coordinates stay. This loop is most of what a
// drawn frame pays for its characters, so on x86 it works four lanes at a time.
void PoseVertices(const glm::mat4& m, const MeshVertex* in, MeshVertex* out, unsigned count) {
  static_assert(sizeof(MeshVertex) == 8 * sizeof(float) && offsetof(MeshVertex, normal) == 3 * sizeof(float),
                "position, normal, uv packed as 8 floats");
#if defined(__SSE2__)
  const __m128 c0 = _mm_setr_ps(m[0][0], m[0][1], m[0][2], 0), c1 = _mm_setr_ps(m[1][0], m[1][1], m[1][2], 0);
  const __m128 c2 = _mm_setr_ps(m[2][0], m[2][1], m[2][2], 0), c3 = _mm_setr_ps(m[3][0], m[3][1], m[3][2], 0);
  const __m128 keepU = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
  for (unsigned i = 0; i < count; ++i) {
    const float* v = &in[i].position.x;
    const __m128 p = _mm_loadu_ps(v);      // px py pz nx
    const __m128 n = _mm_loadu_ps(v + 3);  // nx ny nz u
    const __m128 rp = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(c0, _mm_shuffle_ps(p, p, 0x00)), _mm_mul_ps(c1, _mm_shuffle_ps(p, p, 0x55))),
        _mm_add_ps(_mm_mul_ps(c2, _mm_shuffle_ps(p, p, 0xaa)), c3));
    __m128 rn = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(c0, _mm_shuffle_ps(n, n, 0x00)), _mm_mul_ps(c1, _mm_shuffle_ps(n, n, 0x55))),
        _mm_mul_ps(c2, _mm_shuffle_ps(n, n, 0xaa)));
    // The fourth lane carries u through (cleared first: 0 times a negative normal is -0).
    rn = _mm_or_ps(_mm_andnot_ps(keepU, rn), _mm_and_ps(n, keepU));
    float* o = &out[i].position.x;
    _mm_storeu_ps(o, rp);      // its fourth lane is overwritten by the next store
    _mm_storeu_ps(o + 3, rn);
  }
#else
  const glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]), c3(m[3]);
  for (unsigned i = 0; i < count; ++i) {
    const glm::vec3& p = in[i].position;
    const glm::vec3& n = in[i].normal;
    out[i].position = c0 * p.x + c1 * p.y + c2 * p.z + c3;
    out[i].normal = c0 * n.x + c1 * n.y + c2 * n.z;
  }
#endif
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
  }
  const std::vector<glm::mat4>& pose = bones->Pose(stamp);
  const Transform* root = bones->root();
  const glm::mat4 toPart = glm::inverse(MatrixToRoot(&transform(), root));
  MeshVertex* out = posed_->vertices.data();
  const MeshVertex* in = src.vertices.data();
  for (const SkinnedMesh::Range& range : src.ranges) {
    if (range.bone < 0 || range.bone >= static_cast<int>(pose.size())) continue;
    const glm::mat4 m = toPart * pose[static_cast<size_t>(range.bone)];
    PoseVertices(m, in + range.first, out + range.first, range.count);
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
