/*
 * Keeps one process-wide list of enabled renderers, which RenderQueue walks. Each renderer
 * remembers its own slot, so joining and leaving need no search.
 */
#include "engine/render/MeshRenderer.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"

namespace rr {

namespace {
std::vector<MeshRenderer*>& ActiveList() {
  static std::vector<MeshRenderer*> list;
  return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Active() { return ActiveList(); }

void MeshRenderer::SetMesh(const std::string& name) {
  mesh = Mesh::Builtin(name);
  if (!mesh) spdlog::warn("no built-in mesh '{}' on '{}'", name, gameObject().name);
}

void MeshRenderer::SetMaterial(const std::string& path) { sharedMaterial = Material::Load(path); }

void MeshRenderer::OnEnable() {
  // Already listed; a second entry would draw it twice.
  if (activeIndex_ >= 0) return;
  auto& list = ActiveList();
  activeIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

void MeshRenderer::OnDisable() {
  if (activeIndex_ < 0) return;
  auto& list = ActiveList();
  MeshRenderer* last = list.back();
  // The last entry fills the freed slot, so list order is not stable.
  list[static_cast<size_t>(activeIndex_)] = last;
  last->activeIndex_ = activeIndex_;
  list.pop_back();
  // Must come last: when this renderer is itself the last entry, the lines above write its old
  // slot back.
  activeIndex_ = -1;
}

MeshRenderer::~MeshRenderer() { OnDisable(); }

}  // namespace rr
