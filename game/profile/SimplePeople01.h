#pragma once
// The working-people model pack: a base body coloured by the skin's material plus the skin's
// outfit part; the women's skins add the long-haired `Woman` part.
#include <string>

#include "engine/core/Component.h"
#include "game/common/SkinColor.h"
#include "game/common/SkinName.h"

namespace rr {

class Collider;
class GameObject;
class Rig;

class SimplePeople01 : public Component {
 public:
  GameObject* BaseMesh = nullptr;
  GameObject* BusinessMan = nullptr;
  GameObject* FireFighter = nullptr;
  GameObject* Hobo = nullptr;
  GameObject* Pimp = nullptr;
  GameObject* Police = nullptr;
  GameObject* Prostitute = nullptr;
  GameObject* Punk = nullptr;
  GameObject* RiotCop = nullptr;
  GameObject* Roadworker = nullptr;
  GameObject* Robber = nullptr;
  GameObject* Sheriff = nullptr;
  GameObject* StreetMan = nullptr;
  GameObject* Trucker = nullptr;
  GameObject* Woman = nullptr;
  Rig* Avatar = nullptr;
  Collider* rightHandCollider = nullptr;
  Collider* leftHandCollider = nullptr;

  // "SkinMaterials/SimplePeople_<skin>_<colour>".
  static std::string MaterialPath(SkinName name, SkinColor color);

  void ShowSkin(SkinName name, SkinColor color);
  void DisableAll();
};

}  // namespace rr
