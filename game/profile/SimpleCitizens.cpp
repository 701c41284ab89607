/*
 * Dresses the character in one everyday look. ShowSkin wakes the pack, hides the outfit parts,
 * loads the single material of that skin and colour, and hands it to the body, the hair and the
 * matching outfit part. SkinPart passes the material on to the pieces that hang on the rig. Part
 * pointers left null are skipped, and the remaining parts still show.
 */
#include "game/profile/SimpleCitizens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/profile/SkinPart.h"

namespace rr {

namespace {
void Hide(GameObject* g) {
  if (g) g->SetActive(false);
}
void ShowWith(GameObject* g, const std::shared_ptr<Material>& m) {
  if (!g) return;
  SkinPart::SetMaterialOn(g, m);
  g->SetActive(true);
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
  // The switch below only turns parts on, so without this a change from Clown to Emo would leave
  // both outfits visible.
  DisableAll();
  const std::shared_ptr<Material> mat = Material::Load(path);
  SkinPart::SetMaterialOn(BaseMesh, mat);
  // DisableAll has just hidden the hair as well, so it is switched back on here for each skin.
  ShowWith(Hair, mat);

  using S = SkinName;
  switch (name) {
    case S::Biker:
      // The biker's leathers are coloured on their own; only body and hair take the skin colour.
      if (Biker) Biker->SetActive(true);
      break;
    case S::Cheerleader: ShowWith(Cheerleader, mat); break;
    case S::Clown: ShowWith(Clown, mat); break;
    case S::Emo: ShowWith(Emo, mat); break;
    case S::Footballer: ShowWith(Footballer, mat); break;
    case S::Grandma: ShowWith(Grandma, mat); break;
    case S::Hippie: ShowWith(Hippie, mat); break;
    case S::Luchador: ShowWith(Luchador, mat); break;
    case S::Mountie: ShowWith(Mountie, mat); break;
    case S::Runner: ShowWith(Runner, mat); break;
    case S::ShopKeeper: ShowWith(ShopKeeper, mat); break;
    case S::Tourist: ShowWith(Tourist, mat); break;
    case S::Grandpa: ShowWith(Cap, mat); break;
    default: break;  // Base, Nerd, Prisoner, Racer: body and hair only
  }
}

}  // namespace rr
