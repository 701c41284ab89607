// The controller inside a room on an in-process server: the room host alone takes slot 0 and
// fills the other nine slots with bots, announces its racer, and waits for the race start time.
#include <gtest/gtest.h>

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkSystem.h"
#include "engine/ui/WorldLabel.h"
#include "game/GameTypes.h"
#include "game/character/CharacterTypes.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/SkinTypes.h"
#include "game/profile/Variables.h"
#include "game/race/BotsNames.h"
#include "game/race/GameManager.h"
#include "game/race/RaceRules.h"
#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {

class OnlineRaceTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;  // s

  void SetUp() override {
    RegisterGameTypes();
    RegisterCharacterTypes();
    RegisterSkinTypes();  // the "Racer" template
    Variables::playerNick = "Tester";
    h.SetExtraPump([this] { world.Tick(kFrame); });
    client().Connect("127.0.0.1", h.port(), {"host", kTestPassword, ""}, "v1");
    ASSERT_TRUE(h.Until([&] { return client().IsConnected(); }));
    client().CreateRoom("Room", {});
    ASSERT_TRUE(h.Until([&] { return client().InRoom(); }));
  }

  // The race scene's controller, started at a race start time `startInMs` from now.
  void StartRace(int startInMs) {
    const auto start = static_cast<int32_t>(Network::ServerTimestamp() + static_cast<uint32_t>(startInMs));
    Network::CurrentRoom()->SetCustomProperties({{"RACE_TIME_START_MS", start}});
    ASSERT_TRUE(h.Until([&] { return Network::CurrentRoom()->customProperties.count("RACE_TIME_START_MS") == 1; }));
    GameObject* grid = world.CreateObject("StartPosition");
    grid->transform().SetPosition({-8, 0, 0});
    GameObject* manager = world.CreateObject("GameManager");
    manager->AddComponent<BotsNames>();
    gm = manager->AddComponent<GameManager>();
        gm->startPosition = &grid->transform();
    world.Tick(kFrame);
  }
  // Where a racer stands on the grid (it has started to drop: there is no floor here).
  static Vector2 Ground(GameObject* racer) {
    const Vector3 p = racer->transform().position();
    return {p.x, p.z};
  }
  NetClient& client() { return world.GetOrAddSystem<NetworkSystem>().client(); }

  NetHarness h;
  World world;
  GameManager* gm = nullptr;
};

TEST_F(OnlineRaceTest, AloneInTheRoomTheHostTakesSlotZeroAndNineBotsTakeTheRest) {
  StartRace(60000);
  ASSERT_NE(gm->player, nullptr);
  EXPECT_EQ(Ground(gm->player), Vector2(-8, 0));
  EXPECT_EQ(gm->playerMovemment, gm->player->GetComponent<PlayerMovement>());
  EXPECT_FALSE(gm->playerMovemment->isEnemy);
  auto* skin = gm->player->GetComponent<SkinSelector>();
  ASSERT_NE(skin, nullptr);
  ASSERT_NE(skin->raceNickName, nullptr);
  EXPECT_EQ(skin->raceNickName->text, "Tester");

  const auto racers = world.FindGameObjectsWithTag("Player");
  ASSERT_EQ(racers.size(), 10u);
  for (int i = 1; i < 10; ++i) {
    GameObject* bot = racers[static_cast<size_t>(i)];
    EXPECT_TRUE(bot->GetComponent<NetworkIdentity>()->IsRoomObject());
    const Vector3 slot = Vector3(-8, 0, 0) + RaceRules::GridSlotOffset(i);
    EXPECT_EQ(Ground(bot), Vector2(slot.x, slot.z)) << i;
  }
  EXPECT_EQ(gm->playerInstance, racers.back());
  // Each bot was handed to its SkinSelector, which makes it a bot.
  ASSERT_TRUE(h.Until([&] {
    int bots = 0;
    for (GameObject* r : racers) bots += r->GetComponent<PlayerMovement>()->isBot;
    return bots == 9;
  }));

  ASSERT_TRUE(h.Until([&] { return Network::LocalPlayer()->customProperties.count("SKIN_SPEED") == 1; }));
  const Properties& props = Network::LocalPlayer()->customProperties;
  EXPECT_EQ(props.at("SKIN_SELECTED"), PropertyValue(static_cast<int32_t>(Variables::skinSelected)));
  EXPECT_EQ(props.at("PLAYER_ID"), PropertyValue(std::string("Tester")));
}

TEST_F(OnlineRaceTest, CountdownWaitsForTheRaceStartTimeWhileBotsTakePart) {
  StartRace(3600 * 1000);
  gm->ReadyToStart();
  ASSERT_TRUE(h.Until([&] { return Network::LocalPlayer()->customProperties.count("PLAYER_READY_TO_START") == 1; }));
  for (int i = 0; i < 50; ++i) h.Pump();
  EXPECT_TRUE(gm->waitingPlayers) << "an hour to go, and bots never get ready";

  gm->maxServerTimeToStart = static_cast<int32_t>(Network::ServerTimestamp());
  h.Pump();
  EXPECT_FALSE(gm->waitingPlayers);
}

// A device that joins while the race runs sees it as the others do: every bot set up with a name
// and a look, and the host's racer in the skin and under the name the host announced.
TEST_F(OnlineRaceTest, LateJoinerSeesBotsSetUpAndTheHostsLook) {
  Variables::skinSelected = SkinName::Santa;
  StartRace(60000);
  ASSERT_TRUE(h.Until([&] { return Network::LocalPlayer()->customProperties.count("SKIN_SPEED") == 1; }));
  gm->ReadyToStart();
  ASSERT_TRUE(h.Until([&] { return Network::LocalPlayer()->customProperties.count("PLAYER_READY_TO_START") == 1; }));
  const int hostRacer = gm->player->GetComponent<NetworkIdentity>()->viewID;

  World late;
  late.CreateObject("GameManager")->AddComponent<BotsNames>();
  NetClient& lateClient = late.GetOrAddSystem<NetworkSystem>().client();
  h.SetExtraPump([&] {
    world.Tick(kFrame);
    late.Tick(kFrame);
  });
  lateClient.Connect("127.0.0.1", h.port(), {"late", kTestPassword, ""}, "v1");
  ASSERT_TRUE(h.Until([&] { return lateClient.IsConnected(); }));
  lateClient.JoinRandomRoom();
  auto racers = [&] { return late.FindObjectsOfType<SkinSelector>(); };
  ASSERT_TRUE(h.Until([&] {
    int ready = 0;
    for (SkinSelector* s : racers()) ready += s->skinReady;
    return racers().size() == 10u && ready == 10;
  }));
  for (SkinSelector* s : racers()) {
    auto* id = s->GetComponent<NetworkIdentity>();
    ASSERT_NE(s->raceNickName, nullptr);
    if (id->viewID == hostRacer) {
      EXPECT_EQ(s->skin, SkinName::Santa);
      EXPECT_EQ(s->raceNickName->text, "Tester");
      EXPECT_TRUE(s->GetComponent<PlayerMovement>()->isReadyToStart);
    } else {
      EXPECT_TRUE(s->GetComponent<PlayerMovement>()->isBot) << id->viewID;
      EXPECT_FALSE(s->raceNickName->text.empty()) << id->viewID;
    }
  }
  late.MakeCurrent();
  lateClient.Disconnect();
  world.MakeCurrent();
}

}  // namespace
}  // namespace rr::test
