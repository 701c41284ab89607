#pragma once
// One part of a skin model (the base body, the hair, a hat...). The part's pieces hang on the
// bones of the character's rig so that they follow the animation; this component sits on the
// part's own object under its pack and makes those pieces follow the part's visibility: showing
// or hiding the part object (or its pack) shows or hides every piece, wherever it hangs.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rr {

class Material;
class MeshRenderer;

class SkinPart : public Component {
 public:
  std::vector<Ref<MeshRenderer>> renderers;  // the part's pieces on the rig's bones

  void Add(MeshRenderer* r);
  void OnEnable() override { Sync(); }
  void OnDisable() override { Sync(); }
  // Pieces drawn exactly while the part object is active in the hierarchy.
  void Sync();

  void SetMaterial(const std::shared_ptr<Material>& m);
  // The material of the first piece; null for a part without pieces.
  std::shared_ptr<Material> material() const;
  bool visible() const;

  // The same through a part object (null objects and objects without a SkinPart are skipped).
  static void SetMaterialOn(GameObject* part, const std::shared_ptr<Material>& m);
  static std::shared_ptr<Material> MaterialOf(const GameObject* part);
  // Gives the part its material and shows it (null objects are skipped).
  static void ShowWith(GameObject* part, const std::shared_ptr<Material>& m);
};

}  // namespace rr
