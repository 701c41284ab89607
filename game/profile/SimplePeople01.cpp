/*
 * Dresses the working-people pack: ShowSkin wakes it, hides the previous outfit, recolours the
 * base body and shows the parts the new skin needs, all in one material. Hiding has to come before
 * showing, since the same part can belong to both the old and the new skin.
 */
#include "game/profile/SimplePeople01.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/profile/SkinPart.h"

namespace rr {

std::string SimplePeople01::MaterialPath(SkinName name, SkinColor color) {
  // The prefix is "SimplePeople_", without the 01 of the class name; material names must match it.
  return "SkinMaterials/SimplePeople_" + ToString(name) + "_" + ToString(color);
}

void SimplePeople01::DisableAll() {
  // BaseMesh is left out, so the body stays visible under whichever outfit follows.
  for (GameObject* g : {BusinessMan, FireFighter, Hobo, Pimp, Police, Prostitute, Punk, RiotCop, Roadworker,
                        Robber, Sheriff, StreetMan, Trucker, Woman})
    if (g) g->SetActive(false);
}

void SimplePeople01::ShowSkin(SkinName name, SkinColor color) {
  gameObject().SetActive(true);
  const std::string path = MaterialPath(name, color);
  DisableAll();
  const std::shared_ptr<Material> mat = Material::Load(path);
  SkinPart::SetMaterialOn(BaseMesh, mat);

  using S = SkinName;
  switch (name) {
    case S::BusinessMan: SkinPart::ShowWith(BusinessMan, mat); break;
    case S::FireFighter: SkinPart::ShowWith(FireFighter, mat); break;
    case S::Hobo: SkinPart::ShowWith(Hobo, mat); break;
    case S::Pimp: SkinPart::ShowWith(Pimp, mat); break;
    case S::Police: SkinPart::ShowWith(Police, mat); break;
    case S::Punk: SkinPart::ShowWith(Punk, mat); break;
    case S::RiotCop: SkinPart::ShowWith(RiotCop, mat); break;
    case S::Roadworker: SkinPart::ShowWith(Roadworker, mat); break;
    case S::Robber: SkinPart::ShowWith(Robber, mat); break;
    case S::Sheriff: SkinPart::ShowWith(Sheriff, mat); break;
    case S::StreetMan: SkinPart::ShowWith(StreetMan, mat); break;
    case S::Trucker: SkinPart::ShowWith(Trucker, mat); break;
    // The one skin here made of two parts; both get the same material.
    case S::Prostitute:
      SkinPart::ShowWith(Prostitute, mat);
      SkinPart::ShowWith(Woman, mat);
      break;
    // These three share one part, so only the material tells them apart.
    case S::BeachBabe:
    case S::Doctor:
    case S::Waitress: SkinPart::ShowWith(Woman, mat); break;
    // A skin that belongs to another pack also ends up here, with no outfit shown.
    default: break;  // Woman, HouseWife: the base body only
  }
}

}  // namespace rr
