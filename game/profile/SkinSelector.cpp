/*
 * Dresses a character from one of three model packs and hands that pack's avatar and hand
 * colliders to the animator and the combat component. Menu browsing, bot set-up and player
 * property updates all end in ShowSkin. Awake fills the catalogue first, because Start looks up
 * the saved skin or draws a random one from it. The bot flag separates the race paths: a bot
 * dresses itself and ignores property updates, while a player's racer changes only on updates from
 * its owner.
 */
#include "game/profile/SkinSelector.h"

#include <charconv>
#include <optional>

#include <spdlog/spdlog.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/net/NetPlayer.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/ui/WorldLabel.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/SimpleCelebration.h"
#include "game/profile/SimpleCitizens.h"
#include "game/profile/SimplePeople01.h"
#include "game/profile/SkinCatalogue.h"
#include "game/profile/Variables.h"
#include "game/race/BotsNames.h"
#include "game/race/NetVocabulary.h"

namespace rr {

namespace {

// A float comes out with six decimals, so 15.0f gives "15.000000", which ParseDecimal then
// rejects.
std::string ValueText(const PropertyValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return std::to_string(std::get<float>(v));
}

std::optional<int> ParseDecimal(const std::string& text) {
  int out = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be one int: "15" passes, while "15 ", "+15", an empty text or a number too
  // big for int gives nullopt.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return out;
}

std::optional<SkinName> SkinValue(const PropertyValue& v) {
  // Another device's number: only the skins' own values name a skin.
  if (auto* i = std::get_if<int32_t>(&v)) {
    // Checked before the cast, so a number from the network cannot become a SkinName outside the
    // enum.
    if (*i < 0 || *i >= kSkinNameCount) return std::nullopt;
    return static_cast<SkinName>(*i);
  }
  if (auto* s = std::get_if<std::string>(&v)) return ParseSkinName(*s);
  return std::nullopt;
}

}  // namespace

void SkinSelector::InitializeSkinList() { skinsList = SkinCatalogue::Build(); }

void SkinSelector::Start() {
  if (!isMenu) {
    player = GetComponent<PlayerMovement>();
    // On the room host the bot flag is set before the first frame: the bot dresses itself now.
    if (player && player->isBot) {
      ShowRandomSkin();
      return;
    }
  }
  LoadSkinSelected();
}

// Moves only the browsing position and shows nothing; a saved skin that is not in the catalogue
// leaves the index as it was.
void SkinSelector::LoadSkinSelected() {
  const int i = SkinCatalogue::IndexOf(skinsList, Variables::skinSelected);
  if (i >= 0) indexActual = i;
}

SkinPackage SkinSelector::GetPackageBySkinName(SkinName name) { return SkinCatalogue::PackageOf(name); }

void SkinSelector::DisableAllModels() {
  if (simpleCitizensModels) simpleCitizensModels->gameObject().SetActive(false);
  if (simplePeople01Models) simplePeople01Models->gameObject().SetActive(false);
  if (simpleCelebrationsModels) simpleCelebrationsModels->gameObject().SetActive(false);
}

// Leaves indexActual alone, so NextSkin and PreviousSkin continue from the last browsed entry,
// whatever was shown in between. If the chosen pack pointer is null, the avatar and both colliders
// stay null and are passed on that way.
void SkinSelector::ShowSkin(SkinName name, SkinColor color) {
  DisableAllModels();
  Rig* avatar = nullptr;
  Collider* right = nullptr;
  Collider* left = nullptr;
  switch (GetPackageBySkinName(name)) {
    case SkinPackage::SimpleCitizens:
      if (!simpleCitizensModels) break;
      simpleCitizensModels->ShowSkin(name, color);
      avatar = simpleCitizensModels->Avatar;
      right = simpleCitizensModels->rightHandCollider;
      left = simpleCitizensModels->leftHandCollider;
      break;
    case SkinPackage::SimplePeople01:
      if (!simplePeople01Models) break;
      simplePeople01Models->ShowSkin(name, color);
      avatar = simplePeople01Models->Avatar;
      right = simplePeople01Models->rightHandCollider;
      left = simplePeople01Models->leftHandCollider;
      break;
    case SkinPackage::SimpleCelebration:
      if (!simpleCelebrationsModels) break;
      simpleCelebrationsModels->ShowSkin(name, color);
      avatar = simpleCelebrationsModels->Avatar;
      right = simpleCelebrationsModels->rightHandCollider;
      left = simpleCelebrationsModels->leftHandCollider;
      break;
    default:
      // No pack for this skin: the models stay hidden, and the animator and combat keep what they
      // had.
      skin = name;
      return;
  }
  if (animator) animator->SetAvatar(avatar);
  if (!isMenu) GiveHandsToCombat(right, left);
  skin = name;
}

void SkinSelector::NextSkin() {
  if (skinsList.empty()) return;
  // Wraps at the end: with 5 skins, index 4 goes to 0, and PreviousSkin takes 0 back to 4.
  indexActual = indexActual + 1 >= static_cast<int>(skinsList.size()) ? 0 : indexActual + 1;
  ShowSkin(skinsList[static_cast<size_t>(indexActual)].skinName, SkinColor::White);
}

void SkinSelector::PreviousSkin() {
  if (skinsList.empty()) return;
  indexActual = indexActual - 1 < 0 ? static_cast<int>(skinsList.size()) - 1 : indexActual - 1;
  ShowSkin(skinsList[static_cast<size_t>(indexActual)].skinName, SkinColor::White);
}

void SkinSelector::ShowRandomSkin() {
  // The celebration costumes at the end of the catalogue stay something to buy.
  const int last = static_cast<int>(skinsList.size()) - SkinCatalogue::kShopOnlyTail - 1;
  if (last < 0) return;
  ShowSkin(skinsList[static_cast<size_t>(Random::Range(0, last))].skinName, SkinColor::White);
  skinReady = true;
}

void SkinSelector::SetUpBot() {
  // Set here directly, without waiting for the RPC to come back through the server, so that Start
  // already sees a bot.
  if (PlayerMovement* pm = Movement()) pm->isBot = true;
  NetworkIdentity* id = Identity();
  if (!id) {
    spdlog::warn("SetUpBot: '{}' has no network identity", gameObject().name);
    return;
  }
  // Kept by the server: a device that joins the race later sets the bot up too.
  id->KeptRPC(NetVocabulary::kSetUpBotRpc, RpcTarget::AllViaServer, id->ViewID());
}

void SkinSelector::SetUpBotRPC(int id) {
  NetworkIdentity* mine = Identity();
  // The call names its racer by view id; a selector with another id, or with no identity, does
  // nothing.
  if (!mine || id != mine->ViewID()) return;
  PlayerMovement* pm = Movement();
  if (pm) {
    // From here on OnPlayerPropertiesUpdate skips this character, so no player's update can
    // overwrite the bot's look or speed.
    pm->isBot = true;
    pm->isMenu = false;
    if (pm->marker) pm->marker->SetActive(false);
  }
  gameObject().tag = "Player";
  if (pm) pm->SetSpeed(Random::Range(kBotSpeedMin, kBotSpeedMax));
  GameObject* gm = world().Find("GameManager");
  if (auto* names = gm ? gm->GetComponent<BotsNames>() : nullptr) SetNickName(names->GetRandomNick());
  else spdlog::warn("SetUpBotRPC: no BotsNames on \"GameManager\"; the bot keeps its label");
  ShowRandomSkin();
}

void SkinSelector::OnPlayerPropertiesUpdate(NetPlayer& targetPlayer, const Properties& changedProps) {
  PlayerMovement* pm = Movement();
  if ((pm && pm->isBot) || !OwnedBy(targetPlayer)) return;
  auto skinIt = changedProps.find(NetVocabulary::kSkinSelected);
  auto nameIt = changedProps.find(NetVocabulary::kPlayerId);
  // Skin and nickname count only as a pair; an update with just one of them changes neither. The
  // ready key is looked at only when the pair is incomplete.
  if (skinIt != changedProps.end() && nameIt != changedProps.end()) {
    // An unreadable skin keeps the current look, but the nickname, speed and skinReady are still
    // applied.
    if (auto s = SkinValue(skinIt->second)) ShowSkin(*s, SkinColor::White);
    else spdlog::warn("player {}: unreadable {}", targetPlayer.actorNumber, NetVocabulary::kSkinSelected);
    SetNickName(ValueText(nameIt->second));
    // A missing or garbled rating gives the creation speed rather than a racer that cannot run.
    std::optional<int> speed;
    if (auto sp = changedProps.find(NetVocabulary::kSkinSpeed); sp != changedProps.end()) speed = ParseDecimal(ValueText(sp->second));
    if (!speed) spdlog::warn("player {}: no readable {}; racing at the creation speed", targetPlayer.actorNumber, NetVocabulary::kSkinSpeed);
    if (pm) pm->SetSpeed(speed.value_or(0));
    skinReady = true;
  } else if (changedProps.count(NetVocabulary::kPlayerReadyToStart)) {
    if (pm) pm->isReadyToStart = true;
  }
}

PlayerMovement* SkinSelector::Movement() {
  // `player` is kept from the first frame on; calls that come earlier (the host's SetUpBot right
  // after creating the bot) look it up.
  return player ? player : GetComponent<PlayerMovement>();
}

NetworkIdentity* SkinSelector::Identity() const { return GetComponent<NetworkIdentity>(); }

bool SkinSelector::OwnedBy(const NetPlayer& p) const {
  NetworkIdentity* id = Identity();
  // Room objects are ruled out before the actor numbers are compared, so a bot never matches a
  // player.
  return id && !id->IsRoomObject() && id->ownerActorNr == p.actorNumber;
}

void SkinSelector::SetNickName(const std::string& nick) {
  if (raceNickName) raceNickName->text = nick;
}

// Combat must hold the colliders of the pack now shown, so this runs on each change of skin
// outside the menu.
void SkinSelector::GiveHandsToCombat(Collider* right, Collider* left) {
  if (auto* combat = GetComponent<PlayerCombat>()) {
    combat->rightHandCollider = right;
    combat->leftHandCollider = left;
  }
}

}  // namespace rr
