/*
 * Gathers the mesh renderers of one world into sorted, batched lists for the main and shadow
 * passes. SetViews stores the culling matrices; Build then tests each renderer's bounding sphere
 * against them, sorts what is left and fills items_ and matrices_ in step. Main batches index
 * those two lists, while shadow batches index a separate matrix list regrouped by mesh. Build
 * replaces all the lists.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

namespace {

// The six planes of a clip volume (x, y and z within ±w), normalised, pointing inwards.
struct Frustum {
  // A plane is stored as (normal, offset), so dot(normal, c) + w is the signed distance of c,
  // positive inside.
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // glm indexes by column first, so these gather the rows. A point is inside when, for example,
    // w + x >= 0, which is the plane r3 + r0.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Unit normals make the distances comparable with the radius in Touches.
    for (int i = 0; i < 6; ++i) planes[i] = p[i] / std::max(1e-8f, glm::length(glm::vec3(p[i])));
  }
  // Errs towards keeping: a sphere near a corner can pass all six planes and still lie outside.
  bool Touches(const Vector3& c, float r) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

}  // namespace

// The matrices stay in force for later Builds. An all-zero matrix, the initial value, turns
// culling off for that view; the identity does cull, to the cube from -1 to 1.
void RenderQueue::SetViews(const glm::mat4& viewProj, const glm::mat4& lightViewProj) {
  viewProj_ = viewProj;
  lightViewProj_ = lightViewProj;
}

void RenderQueue::Build(const World& world, const Vector3& eye, const Vector3& forward) {
  entries_.clear();
  const bool cullView = viewProj_ != glm::mat4(0), cullLight = lightViewProj_ != glm::mat4(0);
  const Frustum view(cullView ? viewProj_ : glm::mat4(1)), light(cullLight ? lightViewProj_ : glm::mat4(1));
  for (MeshRenderer* r : MeshRenderer::Active()) {
    if (&r->world() != &world || !r->mesh || !r->sharedMaterial) continue;
    const Transform& t = r->transform();
    Vector3 p = t.position();
    glm::mat4 model = glm::translate(glm::mat4(1), p) * glm::mat4_cast(t.rotation()) *
                      glm::scale(glm::mat4(1), t.lossyScale());
    // The item keeps only this raw pointer, unlike its shared mesh, so the material must outlive
    // the use of items().
    const Material* m = r->sharedMaterial.get();
    bool transparent = m->settings.transparent;
    bool visible = true, casts = r->castShadows && !transparent;
    if (cullView || cullLight) {
      const auto [centre, radius] = r->mesh->BoundingSphere();
      const Vector3 s = t.lossyScale();
      const Vector3 wc = Vector3(model * glm::vec4(centre, 1));
      // The largest axis scale keeps the sphere around the mesh, and fabs handles mirroring:
      // radius 1 at scale (1, -3, 2) gives 3.
      const float wr = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
      if (cullView) visible = view.Touches(wc, wr);
      if (cullLight && casts) casts = light.Touches(wc, wr);
    }
    // Something out of view is kept if its shadow may still fall into it.
    if (!visible && !casts) continue;
    entries_.push_back({{m, r->mesh, transparent, casts, glm::dot(p - eye, forward), visible}, model});
  }
  // Visible items come first, opaque before transparent. Opaque ones group by material, mesh and
  // shadow flag; transparent ones go strictly far to near, as blending needs.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& ea, const Entry& eb) {
    const Item &a = ea.item, &b = eb.item;
    if (a.visible != b.visible) return a.visible;
    if (a.transparent != b.transparent) return b.transparent;
    if (a.transparent) return a.depth > b.depth;
    if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.shadows > b.shadows;
  });
  items_.resize(entries_.size());
  matrices_.resize(entries_.size());
  batches_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    items_[i] = std::move(entries_[i].item);
    matrices_[i] = entries_[i].model;
  }
  // Main-pass batches over the visible items; those kept only for their shadow sort last.
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (!it.visible) continue;
    // Only neighbours merge, so transparent items keep their depth order. Items A, A, B give
    // batches {0, 2} and {2, 1}.
    bool same = i > 0 && items_[i - 1].visible && items_[i - 1].material == it.material && items_[i - 1].mesh == it.mesh &&
                items_[i - 1].shadows == it.shadows;
    if (same) ++batches_.back().count;
    else batches_.push_back({i, 1});
  }
  // Casters by mesh for the shadow pass.
  casters_.clear();
  // Runs over the invisible items as well, since they were kept for their shadows.
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].shadows) casters_.push_back(i);
  std::stable_sort(casters_.begin(), casters_.end(),
                   [&](size_t a, size_t b) { return items_[a].mesh.get() < items_[b].mesh.get(); });
  shadowMatrices_.resize(casters_.size());
  shadowBatches_.clear();
  shadowMeshes_.clear();
  for (size_t k = 0; k < casters_.size(); ++k) {
    const size_t i = casters_[k];
    // k counts casters and i counts items; shadow batches start at k, because they index
    // shadowMatrices_.
    shadowMatrices_[k] = matrices_[i];
    if (k > 0 && items_[casters_[k - 1]].mesh == items_[i].mesh) {
      ++shadowBatches_.back().count;
    } else {
      shadowBatches_.push_back({k, 1});
      shadowMeshes_.push_back(items_[i].mesh);
    }
  }
}

}  // namespace rr
