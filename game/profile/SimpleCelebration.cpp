/*
 * Shows one full costume at a time: ShowSkin switches the pack on, hides the costumes, then
 * enables the one CostumeOf finds for the name.
 */
#include "game/profile/SimpleCelebration.h"

#include "engine/core/GameObject.h"

namespace rr {

std::string SimpleCelebration::MaterialPath(SkinName name) {
  return "SkinMaterials/SimpleCelebration_" + ToString(name);
}

GameObject* SimpleCelebration::CostumeOf(SkinName name) const {
  using S = SkinName;
  switch (name) {
    case S::Devil: return Devil;
    case S::DayOfTheDead: return DayOfTheDead;
    case S::BunnyGuy: return BunnyGuy;
    case S::ChristmasElf: return ChristmasElf;
    case S::Frankestein: return Frankestein;
    case S::Leprechaun: return Leprechaun;
    case S::Santa: return Santa;
    case S::UncleSam: return UncleSam;
    case S::Dracula: return Dracula;
    case S::Witch: return Witch;
    // A look from another pack has no costume here; ShowSkin then leaves the pack on with no
    // costume active.
    default: return nullptr;
  }
}

void SimpleCelebration::DisableAll() {
  // Costumes that were never linked are null and are passed over.
  for (GameObject* g : {Devil, DayOfTheDead, BunnyGuy, ChristmasElf, Frankestein, Leprechaun, Santa, UncleSam,
                        Dracula, Witch})
    if (g) g->SetActive(false);
}

void SimpleCelebration::ShowSkin(SkinName name, SkinColor /*color*/) {
  // RacerTemplate::BuildModel leaves this pack switched off, so enabling a costume alone would not
  // be enough.
  gameObject().SetActive(true);
  DisableAll();
  if (GameObject* g = CostumeOf(name)) g->SetActive(true);
}

}  // namespace rr
