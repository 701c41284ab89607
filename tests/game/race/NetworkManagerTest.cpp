// Matchmaking from the menu against a real room server: connect, create when nothing is free,
// the creator's room set-up, and the move to the race scene after the wait or at ten players.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuManager.h"
#include "game/profile/Variables.h"
#include "game/race/NetVocabulary.h"
#include "game/race/NetworkManager.h"
#include "tests/engine/device/TempFolder.h"
#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {

TEST(NetVocabulary, StageConfigBuildsAndParses) {
  EXPECT_EQ(NetVocabulary::StageConfig({0, 0, 0}), "0|0|0");
  EXPECT_EQ(NetVocabulary::StageConfig({10, 10, 10}), "10|10|10");
  struct Case {
    const char* text;
    bool valid;
  };
  for (Case c : std::vector<Case>{{"0|0|0", true}, {"10|10|10", true}, {"3|7|1", true}, {"11|0|0", false},
                                  {"0|0", false}, {"0|0|0|0", false}, {"-1|0|0", false}, {"0| 1|2", false},
                                  {"0|1|2 ", false}, {"", false}, {"a|b|c", false}}) {
    EXPECT_EQ(NetVocabulary::ParseStageConfig(c.text).has_value(), c.valid) << c.text;
  }
  Random::InitState(3);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(NetVocabulary::ParseStageConfig(NetVocabulary::RandomStageConfig()));
}

TEST(NetVocabulary, RaceStartTimeWrapsAndUserIdForm) {
  EXPECT_EQ(NetVocabulary::RaceStartTime(1000), 31000);
  EXPECT_EQ(NetVocabulary::RaceStartTime(0x7fffffffu - 10000), static_cast<int32_t>(0x80000000u + 19999));
  EXPECT_EQ(NetVocabulary::RaceStartTime(0xffffffffu), 29999);
  EXPECT_EQ(NetVocabulary::UserId(417), "Kemo417");
  EXPECT_EQ(NetVocabulary::UserId(7), "Kemo7");
}

class NetworkManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      NetworkManager::Register();
      registered = true;
    }
    world.MakeCurrent();
    Network::serverSettings = {"127.0.0.1", h.port(), ""};
    manager = world.CreateObject("MenuManager")->AddComponent<NetworkManager>();
    manager->pass = kTestPassword;
    h.SetExtraPump([this] {
      if (!frozen && !held) Frame();
    });
  }
  void TearDown() override { Network::serverSettings = {}; }
  // One frame of one fixed step; the menu stops being ticked once the race load is requested,
  // which is as far as a menu test goes.
  void Frame() {
    world.Tick(0.02f);
    if (world.sceneLoadPending()) frozen = true;
  }

  NetHarness h;
  World world;
  NetworkManager* manager = nullptr;
  bool frozen = false;
  bool held = false;  // the menu's clock stands still while the test sets other players up
};

TEST_F(NetworkManagerTest, CreatorWritesSetUpAndLoadsRaceAfterWait) {
  ASSERT_TRUE(h.Until([&] { return Network::IsConnected(); }));
  EXPECT_EQ(manager->userId.rfind("Kemo", 0), 0u);
  manager->JoinRoom();
  ASSERT_TRUE(h.Until([&] { return Network::InRoom() && Network::CurrentRoom()->customProperties.size() == 2; }));
  NetRoom* room = Network::CurrentRoom();
  EXPECT_EQ(room->name, "Room");
  EXPECT_EQ(room->MaxPlayers(), 10);
  EXPECT_TRUE(NetVocabulary::ParseStageConfig(std::get<std::string>(room->customProperties.at("STAGE_CONFIG"))));
  int32_t start = std::get<int32_t>(room->customProperties.at("RACE_TIME_START_MS"));
  EXPECT_NEAR(static_cast<double>(start - static_cast<int32_t>(Network::ServerTimestamp())), 30000, 200);

  // Alone in the room: the race scene is requested once 12 s of fixed steps have gone by.
  for (int i = 0; i < 590 && !frozen; ++i) Frame();
  EXPECT_FALSE(frozen);
  ASSERT_TRUE(h.Until([&] { return frozen; }, 100));
  EXPECT_TRUE(manager->isLoadingLevel);
  auto& late = h.InRoom("late", false);
  EXPECT_EQ(late->CurrentRoom()->scene, "01");
  EXPECT_EQ(late->CurrentRoom()->customProperties.at("RACE_TIME_START_MS"), PropertyValue(start));
}

TEST_F(NetworkManagerTest, TenthPlayerStartsTheRaceAtOnce) {
  ASSERT_TRUE(h.Until([&] { return Network::IsConnected(); }));
  manager->JoinRoom();
  ASSERT_TRUE(h.Until([&] { return Network::InRoom(); }));
  held = true;
  for (int i = 1; i < NetworkManager::PLAYERS; ++i) h.InRoom("p" + std::to_string(i), false);
  held = false;
  ASSERT_TRUE(h.Until([&] { return frozen; }, 20));
  EXPECT_LT(manager->currentWaitTime, 1.f);
  EXPECT_EQ(Network::CurrentRoom()->PlayerCount(), 10);
}

// Play pressed while the connection is still being made joins once it is up.
TEST_F(NetworkManagerTest, JoinBeforeTheConnectionIsUpJoinsOnceItIs) {
  Frame();  // the menu starts and begins to connect
  ASSERT_FALSE(Network::IsConnected());
  manager->JoinRoom();
  ASSERT_TRUE(h.Until([&] { return Network::InRoom(); }));
  EXPECT_TRUE(manager->connectionError.empty());
}

// A server that cannot be reached is reported on the menu as soon as the service says so, and Play
// can be pressed again from there.
TEST_F(NetworkManagerTest, UnreachableServerIsReportedOnTheMenu) {
  TempFolder data;
  Device::SetDataDir(data.path());
  SilentPort silent;
  Network::serverSettings = {"127.0.0.1", silent.port(), ""};
  Network::Client().settings().connectTimeoutMs = 200;
  Variables::playerNick = "Tester";
  auto* menu = manager->gameObject().AddComponent<MenuManager>();
  menu->conectionErrorPopup = world.CreateObject("ConectionErrorPopup");
  menu->conectionErrorPopup->SetActive(false);
  menu->conectionErrorMessage = world.CreateObject("Message")->AddComponent<Text>();
  Frame();
  menu->PlayButton();
  ASSERT_TRUE(h.Until([&] { return menu->conectionErrorPopup->activeSelf(); }));
  EXPECT_EQ(manager->connectionError, "Cannot reach the game server.");
  EXPECT_EQ(menu->conectionErrorMessage->text, "Cannot reach the game server. Try again in a moment.");
  EXPECT_LT(Time::time, 21.8) << "no need to sit out the whole waiting script";
  Network::serverSettings = {"127.0.0.1", h.port(), ""};
  menu->ConectionErrorBackButton();
  menu->PlayButton();  // a second press goes through once the server answers
  ASSERT_TRUE(h.Until([&] { return Network::InRoom(); }));
  EXPECT_TRUE(manager->connectionError.empty());
  EXPECT_EQ(menu->roomRequests(), 2);
  Device::SetDataDir("");
}

// A server that will not give us a room ends the wait with the reason, rather than leaving the
// player on "Connecting..." for ever.
TEST(NetworkManagerRefused, NoRoomToBeHadIsReported) {
  static bool registered = false;
  if (!registered) {
    NetworkManager::Register();
    registered = true;
  }
  RoomServerSettings settings;
  settings.maxRooms = 0;
  NetHarness h(settings);
  World world;
  world.MakeCurrent();
  Network::serverSettings = {"127.0.0.1", h.port(), ""};
  auto* manager = world.CreateObject("MenuManager")->AddComponent<NetworkManager>();
  manager->pass = kTestPassword;
  h.SetExtraPump([&] { world.Tick(0.02f); });
  ASSERT_TRUE(h.Until([&] { return Network::IsConnected(); }));
  manager->JoinRoom();
  ASSERT_TRUE(h.Until([&] { return !manager->connectionError.empty(); }));
  EXPECT_EQ(manager->connectionError, "The game server could not make a room (too many rooms).");
  EXPECT_FALSE(Network::InRoom());
  Network::serverSettings = {};
}

}  // namespace
}  // namespace rr::test
