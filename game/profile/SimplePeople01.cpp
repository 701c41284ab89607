/*
 * Shows one look of this pack. ShowSkin activates the pack object, hides the outfit parts, loads
 * one material chosen by skin and colour, and puts it on the base body and on the parts the switch
 * picks. The base body is neither hidden nor switched on here, so it keeps its own active state.
 * Null parts are passed over.
 */
#include "game/profile/SimplePeople01.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/profile/SkinPart.h"

namespace rr {

namespace {
void ShowWith(GameObject* g, const std::shared_ptr<Material>& m) {
  if (!g) return;
  SkinPart::SetMaterialOn(g, m);
  g->SetActive(true);
}
}  // namespace

std::string SimplePeople01::MaterialPath(SkinName name, SkinColor color) {
  return "SkinMaterials/SimplePeople_" + ToString(name) + "_" + ToString(color);
}

void SimplePeople01::DisableAll() {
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
    case S::BusinessMan: ShowWith(BusinessMan, mat); break;
    case S::FireFighter: ShowWith(FireFighter, mat); break;
    case S::Hobo: ShowWith(Hobo, mat); break;
    case S::Pimp: ShowWith(Pimp, mat); break;
    case S::Police: ShowWith(Police, mat); break;
    case S::Punk: ShowWith(Punk, mat); break;
    case S::RiotCop: ShowWith(RiotCop, mat); break;
    case S::Roadworker: ShowWith(Roadworker, mat); break;
    case S::Robber: ShowWith(Robber, mat); break;
    case S::Sheriff: ShowWith(Sheriff, mat); break;
    case S::StreetMan: ShowWith(StreetMan, mat); break;
    case S::Trucker: ShowWith(Trucker, mat); break;
    // The one skin with two parts: its own and the shared Woman part.
    case S::Prostitute:
      ShowWith(Prostitute, mat);
      ShowWith(Woman, mat);
      break;
    // These skins own no part, so the material alone tells them apart: the skin name is built into
    // its path.
    case S::BeachBabe:
    case S::Doctor:
    case S::Waitress: ShowWith(Woman, mat); break;
    default: break;  // Woman, HouseWife: the base body only
  }
}

}  // namespace rr
