/*
 * Switches a slot between its alternatives by hiding them all and then activating one, so the
 * active flag itself records the choice and no index is stored. Both Select methods go through
 * Show, and shown() reads the flags back. The recolouring methods search below the slot for a
 * marker, so a section has to be shown before they are called.
 */
#include "game/course/RandomSection.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/course/MaterialMarker.h"
#include "game/course/RoomObjects.h"
#include "game/course/Seccion.h"

namespace rr {

void RandomSection::Show(int index) {
  for (GameObject* s : sections)
    if (s) s->SetActive(false);
  // An index of 5 in a list of five, or an entry that is null, leaves the slot dark, because the
  // hiding above has already happened.
  if (index < 0 || index >= static_cast<int>(sections.size()) || !sections[static_cast<size_t>(index)]) {
    spdlog::error("course slot '{}' has no section {} (it holds {})", gameObject().name, index, sections.size());
    return;
  }
  sections[static_cast<size_t>(index)]->SetActive(true);
}

void RandomSection::SelectSection(int index) {
  Show(index);
  GameObject* section = shown();
  // After a failed Show nothing is active, so shown() is null and no obstacles are made for an
  // empty slot.
  if (!section || !RoomObjects::RunHere()) return;
  if (auto* s = section->GetComponent<Seccion>()) s->InstantiateObstacles();
  else spdlog::error("section '{}' has no Seccion", section->name);
}

void RandomSection::SelectRandomSection() {
  if (sections.empty()) return;
  Show(Random::Range(0, static_cast<int>(sections.size()) - 1));
}

GameObject* RandomSection::shown() const {
  for (GameObject* s : sections)
    if (s && s->activeSelf()) return s;
  return nullptr;
}

void RandomSection::ChangeFloorMaterial(const std::shared_ptr<Material>& material) {
  // Every section should carry a floor marker; one without is a fault in its data, not a crash.
  if (auto* m = gameObject().GetComponentInChildren<FloorMaterial>()) m->ChangeMaterial(material);
  else spdlog::error("course slot '{}' shows no section with a floor marker", gameObject().name);
}

void RandomSection::ChangeFirstMaterial(const std::shared_ptr<Material>& material) {
  // Unlike the floor marker this one is optional: without it nothing changes and nothing is
  // logged.
  if (auto* m = gameObject().GetComponentInChildren<FirstMaterial>()) m->ChangeMaterial(material);
}

void RandomSection::ChangeSecondMaterial(const std::shared_ptr<Material>& material) {
  if (auto* m = gameObject().GetComponentInChildren<SecondMaterial>()) m->ChangeMaterial(material);
}

}  // namespace rr
