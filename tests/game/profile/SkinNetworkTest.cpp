// Skins travel between devices only as the bot set-up call and player properties: two clients
// of one room, each with its own world, agree on who is a bot and what each player wears.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/core/World.h"
#include "engine/net/NetPlayer.h"
#include "engine/net/NetTypes.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/WorldLabel.h"
#include "game/character/CharacterTypes.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/SkinCatalogue.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/SkinTypes.h"
#include "game/race/BotsNames.h"
#include "game/race/RaceTypes.h"
#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {


// Runs a host and a guest in one process, each with a world and a network client of its own, and
// checks that both end up showing the same racers. The fixture connects the two through the
// harness and brings them into one room. A test then acts on one device, waits with Until, and
// reads the other device's copy of the racer by its view number. The last test needs no
// connection: it hands property updates straight to a selector.
struct Device {
  std::unique_ptr<World> world = std::make_unique<World>();
  // Taken from world, so world has to stay declared above it: members are initialised in
  // declaration order.
  NetworkSystem& net = world->GetOrAddSystem<NetworkSystem>();
  // Bots draw their nicknames from this component's list, so each device's world carries one.
  Device() { world->CreateObject("GameManager")->AddComponent<BotsNames>(); }
  // Null as long as this device has no object with that view number, so the waits below test the
  // pointer before reading through it.
  SkinSelector* Copy(int viewId) const {
    NetworkIdentity* id = net.Find(viewId);
    return id ? id->GetComponent<SkinSelector>() : nullptr;
  }
};

class SkinNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    // While a test waits, the pump also moves both worlds on by a sixtieth of a second a turn, so
    // their objects keep running along with the network.
    h.SetExtraPump([this] {
      for (Device* d : {&host, &guest}) d->world->Tick(1.f / 60.f);
    });
    // The host goes first: it creates the room that the guest's JoinRandomRoom is to find, and
    // Join waits for the client to be inside before it returns.
    Join(host, "Kemo1", true);
    Join(guest, "Kemo2", false);
  }
  void Join(Device& d, const std::string& user, bool create) {
    NetClient& c = d.net.client();
    ASSERT_TRUE(c.Connect("127.0.0.1", h.port(), {user, kTestPassword, ""}, "v1"));
    ASSERT_TRUE(h.Until([&] { return c.IsConnected(); }));
    if (create) c.CreateRoom("Room", {});
    else c.JoinRandomRoom();
    ASSERT_TRUE(h.Until([&] { return c.InRoom(); }));
  }
  // The shop-only skins form the end of the catalogue, so the place in the list decides: with 42
  // entries and a tail of ten, that is index 32 and up.
  static bool IsShopOnly(SkinName s) {
    const auto list = SkinCatalogue::Build();
    return SkinCatalogue::IndexOf(list, s) >= static_cast<int>(list.size()) - SkinCatalogue::kShopOnlyTail;
  }

  NetHarness h;
  Device host, guest;
};

TEST_F(SkinNetworkTest, EveryClientMakesTheHostsBotABot) {
  // The bots of earlier rounds are not removed, so each new one has to be told apart by its view
  // number.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    GameObject* bot = host.net.Instantiate("Racer", {0, 0, 0}, {1, 0, 0, 0}, true);
    ASSERT_NE(bot, nullptr);
    const int view = bot->GetComponent<NetworkIdentity>()->ViewID();
    bot->GetComponent<SkinSelector>()->SetUpBot();
    // Both copies are looked up again at each poll, since the guest's may not exist yet when the
    // wait begins.
    ASSERT_TRUE(h.Until([&] {
      SkinSelector* a = host.Copy(view);
      SkinSelector* b = guest.Copy(view);
      return a && b && a->skinReady && b->skinReady;
    }));
    for (Device* d : {&host, &guest}) {
      SkinSelector* s = d->Copy(view);
      auto* pm = s->GetComponent<PlayerMovement>();
      EXPECT_TRUE(pm->isBot);
      EXPECT_TRUE(pm->isEnemy);
      EXPECT_FALSE(pm->marker->activeSelf());
      EXPECT_GE(pm->originalSpeed, 11.f) << "ratings 12..17";
      EXPECT_LE(pm->originalSpeed, 13.f);
      EXPECT_FALSE(s->raceNickName->text.empty());
      EXPECT_FALSE(IsShopOnly(s->skin)) << ToString(s->skin);
    }
  }
}

TEST_F(SkinNetworkTest, PlayersLookReachesItsOwnRacerOnly) {
  GameObject* bot = host.net.Instantiate("Racer", {0, 0, 0}, {1, 0, 0, 0}, true);
  ASSERT_NE(bot, nullptr);
  bot->GetComponent<SkinSelector>()->SetUpBot();
  GameObject* mine = guest.net.Instantiate("Racer", {2, 0, 0}, {1, 0, 0, 0}, false);
  ASSERT_NE(mine, nullptr);
  const int botView = bot->GetComponent<NetworkIdentity>()->ViewID();
  const int guestView = mine->GetComponent<NetworkIdentity>()->ViewID();
  // Waits for each racer to appear on the other device, and for the bot's look to be set on the
  // guest, before the player's update is sent. Otherwise a late bot draw could be mistaken for an
  // effect of that update.
  ASSERT_TRUE(h.Until([&] { return host.Copy(guestView) && guest.Copy(botView) && guest.Copy(botView)->skinReady; }));
  const SkinName botLook = host.Copy(botView)->skin;

  // Rating 16 has to come out as 13 m/s on both devices.
  guest.net.client().LocalPlayer()->SetCustomProperties(
      {{"SKIN_SELECTED", int32_t(SkinName::StreetMan)}, {"PLAYER_ID", std::string("Bee")}, {"SKIN_SPEED", int32_t(16)}});
  ASSERT_TRUE(h.Until([&] { return host.Copy(guestView)->skinReady && guest.Copy(guestView)->skinReady; }));
  for (Device* d : {&host, &guest}) {
    SkinSelector* s = d->Copy(guestView);
    EXPECT_EQ(s->skin, SkinName::StreetMan);
    EXPECT_EQ(s->raceNickName->text, "Bee");
    EXPECT_FLOAT_EQ(s->GetComponent<PlayerMovement>()->originalSpeed, 13.f);
    EXPECT_FALSE(s->GetComponent<PlayerMovement>()->isReadyToStart);
  }
  EXPECT_EQ(host.Copy(botView)->skin, botLook) << "the bot keeps its own draw";

  // The value is a skin number again, but under this key it may only set the ready mark.
  guest.net.client().LocalPlayer()->SetCustomProperties({{"PLAYER_READY_TO_START", int32_t(SkinName::StreetMan)}});
  ASSERT_TRUE(h.Until([&] { return host.Copy(guestView)->GetComponent<PlayerMovement>()->isReadyToStart; }));
  EXPECT_FALSE(host.Copy(botView)->GetComponent<PlayerMovement>()->isReadyToStart);
  EXPECT_EQ(host.Copy(guestView)->skin, SkinName::StreetMan);
}

// "SKIN_SELECTED" comes from another device: a number that names no skin changes no look (the
// name and speed of the same update still apply).
TEST(SkinFromTheNetwork, NumbersOutsideTheSkinsAreIgnored) {
  RegisterGameTypes();
  World world;
  GameObject* racer = world.Instantiate("Racer");
  world.StepFrames(1, 1.f / 60.f);
  auto* selector = racer->GetComponent<SkinSelector>();
  // The update counts as the owner's because this number equals the actor number of the player
  // made below.
  racer->GetComponent<NetworkIdentity>()->ownerActorNr = 7;
  NetPlayer owner(nullptr, 7, "Kemo7", false);
  struct Case {
    int32_t value;
    SkinName shown;
  };
  // Starts from Nerd because a new racer shows Base, which is also what 0 selects; a refused
  // number could not be told from an accepted 0.
  selector->ShowSkin(SkinName::Nerd, SkinColor::White);
  // The selector is carried from case to case. The three refused numbers come first and must leave
  // Nerd standing; then 44 and 0, the two ends of the valid range, are accepted.
  for (Case c : std::vector<Case>{{45, SkinName::Nerd}, {-1, SkinName::Nerd}, {1 << 30, SkinName::Nerd},
                                  {44, SkinName::Witch}, {0, SkinName::Base}}) {
    selector->OnPlayerPropertiesUpdate(owner, {{"SKIN_SELECTED", c.value}, {"PLAYER_ID", std::string("Bee")}});
    EXPECT_EQ(selector->skin, c.shown) << c.value;
    EXPECT_EQ(selector->raceNickName->text, "Bee");
  }
}

}  // namespace
}  // namespace rr::test
