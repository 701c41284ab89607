#pragma once
// What a character wears. Every character carries one: the local racer, the other players'
// racers, the bots and the menu character. It holds the skin catalogue, shows a skin by
// switching to the right model pack, and decides the race look:
//   - a player's racer wears what its owner announces in the player properties (skin, nickname
//     and speed come in one update; a later update with only the ready key marks it ready);
//   - a bot draws a random skin, speed and nickname on every device for itself, when the room
//     host's "SetUpBotRPC" arrives (and already at its first frame on the host);
//   - the menu character wears what the menu asks for.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/NetworkCallbacks.h"
#include "game/common/SkinColor.h"
#include "game/common/SkinName.h"
#include "game/common/SkinPackage.h"
#include "game/profile/Skin.h"

namespace rr {

class Animator;
class Collider;
class NetworkIdentity;
class PlayerMovement;
class SimpleCelebration;
class SimpleCitizens;
class SimplePeople01;
class WorldLabel;

class SkinSelector : public Component, public NetworkCallbacks {
 public:
  static constexpr int kBotSpeedMin = 12;  // speed rating a bot draws, both ends included
  static constexpr int kBotSpeedMax = 17;

  SkinName skin = SkinName::Base;                         // the skin shown now
  SimpleCitizens* simpleCitizensModels = nullptr;
  SimplePeople01* simplePeople01Models = nullptr;
  SimpleCelebration* simpleCelebrationsModels = nullptr;
  std::vector<Skin> skinsList;                            // the catalogue, browsing order
  Animator* animator = nullptr;                           // its avatar follows the pack shown
  int indexActual = 0;                                    // the menu's browsing position
  WorldLabel* raceNickName = nullptr;                     // the name over the racer
  bool isMenu = false;                                    // the menu character; scene setting
  bool skinReady = false;                                 // a race look has been applied
  PlayerMovement* player = nullptr;                       // the character's motor (not on the menu)

  void Awake() override { InitializeSkinList(); }
  void Start() override;

  void InitializeSkinList();
  void LoadSkinSelected();
  void ShowSkin(SkinName name, SkinColor color);
  static SkinPackage GetPackageBySkinName(SkinName name);
  void DisableAllModels();
  void NextSkin();
  void PreviousSkin();
  void ShowRandomSkin();

  // Room host, right after creating a bot.
  void SetUpBot();
  // Every device: the bot set-up for the racer whose identity number is `id`.
  void SetUpBotRPC(int id);

  void OnPlayerPropertiesUpdate(NetPlayer& targetPlayer, const Properties& changedProps) override;

 private:
  PlayerMovement* Movement();
  NetworkIdentity* Identity() const;
  // Whether `p` owns this character; room-owned characters (bots) have no owning player.
  bool OwnedBy(const NetPlayer& p) const;
  void SetNickName(const std::string& nick);
  void GiveHandsToCombat(Collider* right, Collider* left);
};

}  // namespace rr
