/*
 * Loads a material once by path and hands that same shared instance to each renderer found, rather
 * than a copy apiece.
 */
#include "game/course/MaterialMarker.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

void MaterialMarker::ChangeMaterial(const std::shared_ptr<Material>& material) {
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>()) r->SetSharedMaterial(material);
}

void MaterialMarker::ChangeMaterialByPath(std::string path) { ChangeMaterial(Material::Load(path)); }

}  // namespace rr
