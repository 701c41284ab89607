#pragma once
// The everyday model pack: a base body and hair coloured by the skin's material, plus one
// outfit part per skin. Grandpa wears the cap; Base, Nerd, Prisoner and Racer only the body.
#include <string>

#include "engine/core/Component.h"
#include "game/common/SkinColor.h"
#include "game/common/SkinName.h"

namespace rr {

class Collider;
class GameObject;
class Rig;

class SimpleCitizens : public Component {
 public:
  GameObject* BaseMesh = nullptr;
  GameObject* Biker = nullptr;
  GameObject* Cap = nullptr;
  GameObject* Cheerleader = nullptr;
  GameObject* Clown = nullptr;
  GameObject* Emo = nullptr;
  GameObject* Footballer = nullptr;
  GameObject* Grandma = nullptr;
  GameObject* Hair = nullptr;
  GameObject* Hippie = nullptr;
  GameObject* Luchador = nullptr;
  GameObject* Mountie = nullptr;
  GameObject* Runner = nullptr;
  GameObject* ShopKeeper = nullptr;
  GameObject* Tourist = nullptr;
  Rig* Avatar = nullptr;                 // the bone mapping the animator is switched to
  Collider* rightHandCollider = nullptr;
  Collider* leftHandCollider = nullptr;

  // "SkinMaterials/SimpleCitizens_<skin>_<colour>".
  static std::string MaterialPath(SkinName name, SkinColor color);

  void ShowSkin(SkinName name, SkinColor color);
  // Hides every part but the base body.
  void DisableAll();
};

}  // namespace rr
