#pragma once
// The costume pack: one complete figure per celebration skin, each carrying its own colours, so
// showing a skin loads no material.
#include <string>

#include "engine/core/Component.h"
#include "game/common/SkinColor.h"
#include "game/common/SkinName.h"

namespace rr {

class Collider;
class GameObject;
class Rig;

class SimpleCelebration : public Component {
 public:
  GameObject* Devil = nullptr;
  GameObject* DayOfTheDead = nullptr;
  GameObject* BunnyGuy = nullptr;
  GameObject* ChristmasElf = nullptr;
  GameObject* Frankestein = nullptr;
  GameObject* Leprechaun = nullptr;
  GameObject* Santa = nullptr;
  GameObject* UncleSam = nullptr;
  GameObject* Dracula = nullptr;
  GameObject* Witch = nullptr;
  Rig* Avatar = nullptr;
  Collider* rightHandCollider = nullptr;
  Collider* leftHandCollider = nullptr;

  // The material every costume is built with ("SkinMaterials/SimpleCelebration_<skin>").
  static std::string MaterialPath(SkinName name);

  // `color` is ignored: the costumes have no colour variants.
  void ShowSkin(SkinName name, SkinColor color);
  void DisableAll();
  // The costume object of a skin; null for a skin this pack does not have.
  GameObject* CostumeOf(SkinName name) const;
};

}  // namespace rr
