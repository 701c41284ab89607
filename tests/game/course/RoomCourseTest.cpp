// The course in a room: every device shows the sections the room's configuration names, only the
// room host creates obstacles (a device that becomes host later creates none, and drives the
// copies it has), the others see the host's at the same places, and the doors and the bars' knock
// directions change on every device by the host's calls.
#include <gtest/gtest.h>

#include <memory>

#include "StageFixture.h"
#include "engine/animation/Animation.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkSystem.h"
#include "game/GameTypes.h"
#include "game/character/PlayerMovement.h"
#include "game/course/Knocker.h"
#include "game/course/ObjetoMovil.h"
#include "game/course/Puerta.h"
#include "game/course/RandomSection.h"
#include "game/course/Stage.h"
#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {

struct Device {
  std::unique_ptr<World> world = std::make_unique<World>();
  NetworkSystem& net = world->GetOrAddSystem<NetworkSystem>();
  NetClient& client = net.client();

  template <class T>
  std::vector<T*> All() const { return world->FindObjectsOfType<T>(); }
  // The network copies of obstacles: view id → where it was first seen here.
  std::map<int, Vector3> Obstacles() const {
    std::map<int, Vector3> out;
    for (NetworkIdentity* id : All<NetworkIdentity>())
      if (id->viewID != 0 && (id->GetComponent<ObjetoMovil>() || id->GetComponent<Puerta>()))
        out[id->viewID] = id->transform().position();
    return out;
  }
};

class RoomCourseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    h.SetExtraPump([this] {
      for (auto& d : devices) d->world->Tick(0.02f);
    });
  }
  Device& Join(const std::string& user, bool create) {
    devices.push_back(std::make_unique<Device>());
    Device& d = *devices.back();
    d.world->MakeCurrent();
    d.client.Connect("127.0.0.1", h.port(), {user, kTestPassword, ""}, "v1");
    EXPECT_TRUE(h.Until([&] { return d.client.IsConnected(); }));
    if (create) d.client.CreateRoom("Room", {});
    else d.client.JoinRandomRoom();
    EXPECT_TRUE(h.Until([&] { return d.client.InRoom(); }));
    return d;
  }
  // The course scene, started at the device's next frame.
  static void LoadCourse(Device& d) {
    d.world->MakeCurrent();
    SceneLoader::LoadDocument(*d.world, CourseDocument([](int slot, int section) {
      if (slot != 0 || section != 0) return nlohmann::json();
      return nlohmann::json::array({ObstacleMarker("Stick", 0, 20, {{"speed", 10}, {"range", 1}}),
                                    ObstacleMarker("Door_Horizontal", 6, 30, {{"inverval", 0.4}})});
    }, true, true));
  }
  static std::vector<int> Shown(Device& d) {
    std::vector<int> out;
    for (RandomSection* slot : d.world->FindObjectOfType<Stage>()->Slots())
      for (size_t k = 0; k < slot->sections.size(); ++k)
        if (slot->sections[k]->activeSelf()) out.push_back(static_cast<int>(k));
    return out;
  }

  NetHarness h;
  std::vector<std::unique_ptr<Device>> devices;
};

TEST_F(RoomCourseTest, OnlyTheHostCreatesAndEveryDeviceSeesTheSameCourse) {
  Device& host = Join("host", true);
  host.world->MakeCurrent();
  host.client.CurrentRoom()->SetCustomProperties({{"STAGE_CONFIG", std::string("0|10|7")}});
  Device& guest = Join("guest", false);
  ASSERT_TRUE(h.Until([&] { return guest.client.CurrentRoom()->customProperties.count("STAGE_CONFIG") == 1; }));
  LoadCourse(host);
  LoadCourse(guest);
  ASSERT_TRUE(h.Until([&] { return guest.Obstacles().size() == 2; }));
  for (int i = 0; i < 20; ++i) h.Pump();

  EXPECT_EQ(Shown(host), (std::vector<int>{0, 10, 7}));
  EXPECT_EQ(Shown(guest), (std::vector<int>{0, 10, 7}));
  const auto made = host.Obstacles();
  ASSERT_EQ(made.size(), 2u);
  for (NetworkIdentity* id : guest.All<NetworkIdentity>()) {
    if (id->viewID == 0) continue;
    EXPECT_TRUE(id->IsRoomObject());
    EXPECT_EQ(id->ownerActorNr, host.client.LocalActor()) << "the guest made none of its own";
  }
  // The door's knock zone took the marker's settings on the host only.
  auto* hostDoor = host.All<Puerta>().at(0);
  auto* guestDoor = guest.All<Puerta>().at(0);
  EXPECT_EQ(hostDoor->inverval, 0.4f);
  EXPECT_EQ(guestDoor->inverval, 3) << "the template's value";
  EXPECT_NEAR(glm::length(guestDoor->transform().position() - hostDoor->transform().position()), 0, 0.01f);

  // Doors open and shut on both, each playing the clips on its own leaf.
  for (bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "shut");
    ASSERT_TRUE(h.Until([&] { return hostDoor->open == open && guestDoor->open == open; }));
    EXPECT_EQ(guestDoor->puerta->GetComponent<Animation>()->currentClip(), open ? "Afuera" : "Adentro");
  }
  // The bar has turned at its ends on the host; the guest's copy throws the way the host's does.
  auto* hostKnock = host.All<ObjetoMovil>().at(0)->GetComponent<Knocker>();
  auto* guestKnock = guest.All<ObjetoMovil>().at(0)->GetComponent<Knocker>();
  ASSERT_TRUE(h.Until([&] { return guestKnock->knockDirection == hostKnock->knockDirection; }));

  // The host goes: the guest becomes host, creates nothing more, and drives the copies it has.
  const size_t before = guest.All<NetworkIdentity>().size();
  host.client.LeaveRoom();
  ASSERT_TRUE(h.Until([&] { return guest.client.IsMasterClient(); }));
  GameObject* bar = &guest.All<ObjetoMovil>().at(0)->gameObject();
  const Vector3 was = bar->transform().position();
  for (int i = 0; i < 30; ++i) h.Pump();
  EXPECT_EQ(guest.All<NetworkIdentity>().size(), before);
  EXPECT_GT(glm::length(bar->transform().position() - was), 0.05f) << "moved by its new host";
}

// A ball the host fires is a replicated copy on the guest, and its knock zone knocks the guest's
// own racer down there.
TEST_F(RoomCourseTest, AHostsBallKnocksTheGuestsRacerDownOnTheGuest) {
  Device& host = Join("host", true);
  host.world->MakeCurrent();
  host.client.CurrentRoom()->SetCustomProperties({{"STAGE_CONFIG", std::string("0|0|0")}});
  Device& guest = Join("guest", false);
  ASSERT_TRUE(h.Until([&] { return guest.client.CurrentRoom()->customProperties.count("STAGE_CONFIG") == 1; }));
  auto load = [](Device& d) {
    d.world->MakeCurrent();
    auto doc = CourseDocument([](int slot, int section) {
      if (slot != 0 || section != 0) return nlohmann::json();
      return nlohmann::json::array(
          {{{"template", "course/Floor"}, {"position", {0, -0.5, 40}}, {"scale", {24, 1, 100}}},
           {{"template", "Cannon"},
            {"position", {0, 0, 40}},
            {"overrides", {{{"type", "Cannon"}, {"fields", {{"delay", 0}, {"shootInterval", 1}}}}}}}});
    }, true, true);
    SceneLoader::LoadDocument(*d.world, doc);
  };
  load(host);
  load(guest);
  guest.world->MakeCurrent();
  GameObject* racer = Network::Instantiate("Racer", {0, 0, 10}, Quat::identity);
  ASSERT_NE(racer, nullptr);
  auto* motor = racer->GetComponent<PlayerMovement>();
  ASSERT_TRUE(h.Until([&] { return motor->stats.knockedDownBy.count("CannonBall") == 1; }, 2000));
  EXPECT_TRUE(motor->IsOwnedLocally());
}

}  // namespace
}  // namespace rr::test
