#pragma once
// One part of a skin model (the base body, the hair, a hat...): a skinned mesh on the part's own
// object under its pack, posed by the character's bones. Showing or hiding the part object (or
// its pack) shows or hides it; this component gives the packs one handle on its renderer and
// material.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rr {

class Material;
class MeshRenderer;

class SkinPart : public Component {
 public:
  std::vector<Ref<MeshRenderer>> renderers;  // what draws the part

  void Add(MeshRenderer* r);
  void OnEnable() override { Sync(); }
  void OnDisable() override { Sync(); }
  // Drawn exactly while the part object is active in the hierarchy.
  void Sync();

  void SetMaterial(const std::shared_ptr<Material>& m);
  // The part's material; null for a part without a renderer.
  std::shared_ptr<Material> material() const;
  bool visible() const;

  // The same through a part object (null objects and objects without a SkinPart are skipped).
  static void SetMaterialOn(GameObject* part, const std::shared_ptr<Material>& m);
  static std::shared_ptr<Material> MaterialOf(const GameObject* part);
  // Gives the part its material and shows it (null objects are skipped).
  static void ShowWith(GameObject* part, const std::shared_ptr<Material>& m);
};

}  // namespace rr
