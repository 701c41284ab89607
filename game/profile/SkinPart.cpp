/*
 * Drives one part's renderers as a unit. Add collects them, Sync switches them together when the
 * component is enabled or disabled, and the static helpers reach the same methods through a part
 * object that may be null.
 */
#include "game/profile/SkinPart.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

void SkinPart::Add(MeshRenderer* r) {
  if (!r) return;
  renderers.emplace_back(r);
  // A piece added after OnEnable has run would otherwise miss the part's current state.
  r->SetEnabled(gameObject().activeInHierarchy() && enabled());
}

void SkinPart::Sync() {
  // OnDisable also runs while the part is being destroyed: the pieces may already be gone.
  const bool on = gameObject().activeInHierarchy() && enabled() && !destroyed();
  for (auto& r : renderers)
    if (MeshRenderer* m = r.get()) m->SetEnabled(on);
}

void SkinPart::SetMaterial(const std::shared_ptr<Material>& m) {
  for (auto& r : renderers)
    if (MeshRenderer* mr = r.get()) mr->SetSharedMaterial(m);
}

std::shared_ptr<Material> SkinPart::material() const {
  // The first renderer still alive answers for all, because SetMaterial gives each the same
  // material.
  for (auto& r : renderers)
    if (MeshRenderer* mr = r.get()) return mr->sharedMaterial;
  return nullptr;
}

bool SkinPart::visible() const {
  for (auto& r : renderers)
    if (MeshRenderer* mr = r.get()) return mr->isActiveAndEnabled();
  return false;
}

void SkinPart::SetMaterialOn(GameObject* part, const std::shared_ptr<Material>& m) {
  if (auto* p = part ? part->GetComponent<SkinPart>() : nullptr) p->SetMaterial(m);
}

std::shared_ptr<Material> SkinPart::MaterialOf(const GameObject* part) {
  auto* p = part ? part->GetComponent<SkinPart>() : nullptr;
  return p ? p->material() : nullptr;
}

void SkinPart::ShowWith(GameObject* part, const std::shared_ptr<Material>& m) {
  if (!part) return;
  // Set before activation, so the part never appears in its previous material.
  SetMaterialOn(part, m);
  part->SetActive(true);
}

}  // namespace rr
