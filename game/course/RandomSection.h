#pragma once
// One course slot: its list of alternative sections, of which a race shows exactly one. The
// stage picks which; the room host then creates that section's obstacles.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class GameObject;
class Material;

class RandomSection : public Component {
 public:
  std::vector<GameObject*> sections;  // the alternatives, each with a Seccion

  // Hides every section of the slot and shows sections[index]; on the room host it creates the
  // shown section's obstacles. An index the list does not have shows nothing (logged).
  void SelectSection(int index);
  // The same with a section drawn at random; it creates no obstacles.
  void SelectRandomSection();
  // The section shown last, or null.
  GameObject* shown() const;

  // Re-colour the shown section's first marker of each kind (hidden sections are not searched).
  void ChangeFloorMaterial(const std::shared_ptr<Material>& material);
  void ChangeFirstMaterial(const std::shared_ptr<Material>& material);
  void ChangeSecondMaterial(const std::shared_ptr<Material>& material);

 private:
  void Show(int index);
};

}  // namespace rr
