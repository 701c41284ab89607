/*
 * Dresses the everyday pack by switching part objects on and off. ShowSkin wakes the pack, hides
 * the parts of the previous skin, recolours the body and then shows the hair and at most one
 * outfit. It does not touch the other packs, so whoever changes packs has to hide those.
 */
#include "game/profile/SimpleCitizens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/profile/SkinPart.h"

namespace rr {

namespace {
void Hide(GameObject* g) {
  // Part pointers start out null, and one that was never filled is skipped.
  if (g) g->SetActive(false);
}
}  // namespace

std::string SimpleCitizens::MaterialPath(SkinName name, SkinColor color) {
  return "SkinMaterials/SimpleCitizens_" + ToString(name) + "_" + ToString(color);
}

void SimpleCitizens::DisableAll() {
  for (GameObject* g : {Biker, Cap, Cheerleader, Clown, Emo, Footballer, Grandma, Hair, Hippie, Luchador,
                        Mountie, Runner, ShopKeeper, Tourist})
    Hide(g);
}

void SimpleCitizens::ShowSkin(SkinName name, SkinColor color) {
  gameObject().SetActive(true);
  const std::string path = MaterialPath(name, color);
  DisableAll();
  // One material serves body, hair and outfit, which keeps their colours matched.
  const std::shared_ptr<Material> mat = Material::Load(path);
  SkinPart::SetMaterialOn(BaseMesh, mat);
  // DisableAll has just hidden the hair too, so it must be shown again after that call.
  SkinPart::ShowWith(Hair, mat);

  using S = SkinName;
  switch (name) {
    // Plain activation keeps the material the part was built with; RacerTemplate builds it in the
    // White variant.
    case S::Biker:
      // The biker's leathers are coloured on their own; only body and hair take the skin colour.
      if (Biker) Biker->SetActive(true);
      break;
    case S::Cheerleader: SkinPart::ShowWith(Cheerleader, mat); break;
    case S::Clown: SkinPart::ShowWith(Clown, mat); break;
    case S::Emo: SkinPart::ShowWith(Emo, mat); break;
    case S::Footballer: SkinPart::ShowWith(Footballer, mat); break;
    case S::Grandma: SkinPart::ShowWith(Grandma, mat); break;
    case S::Hippie: SkinPart::ShowWith(Hippie, mat); break;
    case S::Luchador: SkinPart::ShowWith(Luchador, mat); break;
    case S::Mountie: SkinPart::ShowWith(Mountie, mat); break;
    case S::Runner: SkinPart::ShowWith(Runner, mat); break;
    case S::ShopKeeper: SkinPart::ShowWith(ShopKeeper, mat); break;
    case S::Tourist: SkinPart::ShowWith(Tourist, mat); break;
    case S::Grandpa: SkinPart::ShowWith(Cap, mat); break;
    default: break;  // Base, Nerd, Prisoner, Racer: body and hair only
  }
}

}  // namespace rr
