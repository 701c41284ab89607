/*
 * Registers the skin components under text names, so that their fields and methods can be reached
 * by name. Each Register call opens a chain in which a member's name is paired with a pointer to
 * it, and one call to RegisterSkinTypes covers the selector, the three model packs, the part
 * components and the racer template. A member that is renamed or removed in its class must be
 * changed here too, as the text does not follow the code.
 */
#include "game/profile/SkinTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/WorldLabel.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/ColorSelect.h"
#include "game/profile/RacerTemplate.h"
#include "game/profile/SimpleCelebration.h"
#include "game/profile/SimpleCitizens.h"
#include "game/profile/SimplePeople01.h"
#include "game/profile/SkinPart.h"
#include "game/profile/SkinSelector.h"
#include "game/race/NetVocabulary.h"

namespace rr {

void RegisterSkinTypes() {
  // The catalogue list is left out because the selector builds it itself when it awakes.
  // OnPlayerPropertiesUpdate is also absent: it is an override of the network callback interface.
  // The bot set-up method takes its name from the same constant that SetUpBot sends, so the two
  // cannot drift apart.
  Registry::Register<SkinSelector>("SkinSelector")
      .Field("skin", &SkinSelector::skin)
      .Field("simpleCitizensModels", &SkinSelector::simpleCitizensModels)
      .Field("simplePeople01Models", &SkinSelector::simplePeople01Models)
      .Field("simpleCelebrationsModels", &SkinSelector::simpleCelebrationsModels)
      .Field("animator", &SkinSelector::animator)
      .Field("indexActual", &SkinSelector::indexActual)
      .Field("raceNickName", &SkinSelector::raceNickName)
      .Field("isMenu", &SkinSelector::isMenu)
      .Field("skinReady", &SkinSelector::skinReady)
      .Field("player", &SkinSelector::player)
      .Method("InitializeSkinList", &SkinSelector::InitializeSkinList)
      .Method("LoadSkinSelected", &SkinSelector::LoadSkinSelected)
      .Method("ShowSkin", &SkinSelector::ShowSkin)
      .Method("DisableAllModels", &SkinSelector::DisableAllModels)
      .Method("NextSkin", &SkinSelector::NextSkin)
      .Method("PreviousSkin", &SkinSelector::PreviousSkin)
      .Method("ShowRandomSkin", &SkinSelector::ShowRandomSkin)
      .Method("SetUpBot", &SkinSelector::SetUpBot)
      .Method(NetVocabulary::kSetUpBotRpc, &SkinSelector::SetUpBotRPC);

  // The three packs share a pattern: model objects first, then the avatar and the two hand
  // colliders that SkinSelector::ShowSkin reads after showing a skin. The model fields do not
  // match the skins one to one: Waitress and Doctor are skins in the profile's table but have no
  // field in any pack.
  Registry::Register<SimpleCitizens>("SimpleCitizens")
      .Field("BaseMesh", &SimpleCitizens::BaseMesh)
      .Field("Biker", &SimpleCitizens::Biker)
      .Field("Cap", &SimpleCitizens::Cap)
      .Field("Cheerleader", &SimpleCitizens::Cheerleader)
      .Field("Clown", &SimpleCitizens::Clown)
      .Field("Emo", &SimpleCitizens::Emo)
      .Field("Footballer", &SimpleCitizens::Footballer)
      .Field("Grandma", &SimpleCitizens::Grandma)
      .Field("Hair", &SimpleCitizens::Hair)
      .Field("Hippie", &SimpleCitizens::Hippie)
      .Field("Luchador", &SimpleCitizens::Luchador)
      .Field("Mountie", &SimpleCitizens::Mountie)
      .Field("Runner", &SimpleCitizens::Runner)
      .Field("ShopKeeper", &SimpleCitizens::ShopKeeper)
      .Field("Tourist", &SimpleCitizens::Tourist)
      .Field("Avatar", &SimpleCitizens::Avatar)
      .Field("rightHandCollider", &SimpleCitizens::rightHandCollider)
      .Field("leftHandCollider", &SimpleCitizens::leftHandCollider)
      .Method("ShowSkin", &SimpleCitizens::ShowSkin)
      .Method("DisableAll", &SimpleCitizens::DisableAll);

  // Same closing members as the pack above, yet registered in full, because the selector holds
  // each pack through a pointer of its own type.
  Registry::Register<SimplePeople01>("SimplePeople01")
      .Field("BaseMesh", &SimplePeople01::BaseMesh)
      .Field("BusinessMan", &SimplePeople01::BusinessMan)
      .Field("FireFighter", &SimplePeople01::FireFighter)
      .Field("Hobo", &SimplePeople01::Hobo)
      .Field("Pimp", &SimplePeople01::Pimp)
      .Field("Police", &SimplePeople01::Police)
      .Field("Prostitute", &SimplePeople01::Prostitute)
      .Field("Punk", &SimplePeople01::Punk)
      .Field("RiotCop", &SimplePeople01::RiotCop)
      .Field("Roadworker", &SimplePeople01::Roadworker)
      .Field("Robber", &SimplePeople01::Robber)
      .Field("Sheriff", &SimplePeople01::Sheriff)
      .Field("StreetMan", &SimplePeople01::StreetMan)
      .Field("Trucker", &SimplePeople01::Trucker)
      .Field("Woman", &SimplePeople01::Woman)
      .Field("Avatar", &SimplePeople01::Avatar)
      .Field("rightHandCollider", &SimplePeople01::rightHandCollider)
      .Field("leftHandCollider", &SimplePeople01::leftHandCollider)
      .Method("ShowSkin", &SimplePeople01::ShowSkin)
      .Method("DisableAll", &SimplePeople01::DisableAll);

  // Unlike the other two packs, this one has no BaseMesh. Its ten costumes are the last ten
  // entries of the new profile's skin table in Variables.cpp.
  Registry::Register<SimpleCelebration>("SimpleCelebration")
      .Field("Devil", &SimpleCelebration::Devil)
      .Field("DayOfTheDead", &SimpleCelebration::DayOfTheDead)
      .Field("BunnyGuy", &SimpleCelebration::BunnyGuy)
      .Field("ChristmasElf", &SimpleCelebration::ChristmasElf)
      .Field("Frankestein", &SimpleCelebration::Frankestein)
      .Field("Leprechaun", &SimpleCelebration::Leprechaun)
      .Field("Santa", &SimpleCelebration::Santa)
      .Field("UncleSam", &SimpleCelebration::UncleSam)
      .Field("Dracula", &SimpleCelebration::Dracula)
      .Field("Witch", &SimpleCelebration::Witch)
      .Field("Avatar", &SimpleCelebration::Avatar)
      .Field("rightHandCollider", &SimpleCelebration::rightHandCollider)
      .Field("leftHandCollider", &SimpleCelebration::leftHandCollider)
      .Method("ShowSkin", &SimpleCelebration::ShowSkin)
      .Method("DisableAll", &SimpleCelebration::DisableAll);

  // These two are registered by type name alone; no field or method of theirs is exposed here.
  Registry::Register<ColorSelect>("ColorSelect");
  Registry::Register<SkinPart>("SkinPart");

  // The racer template keeps its own registration, which runs last, after the component types
  // above.
  RacerTemplate::Register();
}

}  // namespace rr
