/*
 * Rebuilds the frame's draw list: gathers the world's renderers, sorts them, then splits them into
 * parallel item and matrix arrays and cuts batches as index ranges over both.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

void RenderQueue::Build(const World& world, const Vector3& eye, const Vector3& forward) {
  entries_.clear();
  for (MeshRenderer* r : MeshRenderer::Active()) {
    if (&r->world() != &world || !r->mesh || !r->sharedMaterial) continue;
    const Transform& t = r->transform();
    Vector3 p = t.position();
    // Read right to left: scale, then rotation, then translation.
    glm::mat4 model = glm::translate(glm::mat4(1), p) * glm::mat4_cast(t.rotation()) *
                      glm::scale(glm::mat4(1), t.lossyScale());
    const Material* m = r->sharedMaterial.get();
    bool transparent = m->settings.transparent;
    entries_.push_back({{m, r->mesh, transparent, r->castShadows && !transparent, glm::dot(p - eye, forward)}, model});
  }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& ea, const Entry& eb) {
    const Item &a = ea.item, &b = eb.item;
    if (a.transparent != b.transparent) return b.transparent;
    // Blending needs far to near, so transparent items ignore material and mesh here.
    if (a.transparent) return a.depth > b.depth;
    if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
    // Address order means nothing in itself; it only brings equal meshes together.
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.shadows > b.shadows;
  });
  items_.resize(entries_.size());
  matrices_.resize(entries_.size());
  batches_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    items_[i] = std::move(entries_[i].item);
    matrices_[i] = entries_[i].model;
    const Item& it = items_[i];
    // Only neighbours merge: two transparent items alike in material and mesh stay apart if a
    // different one sorts between them.
    bool same = i > 0 && items_[i - 1].material == it.material && items_[i - 1].mesh == it.mesh &&
                items_[i - 1].shadows == it.shadows;
    if (same) ++batches_.back().count;
    else batches_.push_back({i, 1});
  }
}

}  // namespace rr
