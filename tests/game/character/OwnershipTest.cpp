// Only the copy this device controls moves while connected; offline every copy moves.
#include <chrono>
#include <thread>

#include "MotorFixture.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkSystem.h"
#include "server/RoomServer.h"

namespace rr {
namespace {

// With no client connected, the owner number only marks the racer as an enemy and does not stop it
// moving. The owner is set before the first frame because the enemy flag and the marker are
// checked straight after it.
TEST_F(MotorTest, OfflineCopyOfSomebodyElseIsAnEnemyButStillMoves) {
  PlayerMovement* m = MakeRacer();
  m->gameObject().AddComponent<NetworkIdentity>()->ownerActorNr = 7;
  m->marker = world.CreateObject("Marker", &m->transform());
  m->marker->SetActive(false);
  Frames(1);
  EXPECT_TRUE(m->isEnemy);
  EXPECT_FALSE(m->marker->activeSelf());
  m->SetSpeed(14);
  m->EnableInput();
  Frames(25);
  // The bound only has to show clear forward movement, so it holds without an exact speed or frame
  // length.
  EXPECT_GT(m->transform().position().z, 2);
}

TEST_F(MotorTest, ConnectedCopyOfSomebodyElseDoesNothingInFramesOrSteps) {
  RoomServerSettings s;
  s.password = "motor-test";
  RoomServer server(s);
  ASSERT_TRUE(server.Start());
  NetClient& client = world.GetOrAddSystem<NetworkSystem>().client();
  ASSERT_TRUE(client.Connect("127.0.0.1", server.ports().front(), {"motor", s.password, ""}, "v1"));
  // Server and client both advance only inside this loop, one turn each per pass. The sleeps alone
  // add up to at least 0.8 s (4000 x 200 µs) before it gives up.
  for (int i = 0; i < 4000 && !client.IsConnected(); ++i) {  // bounded: a lost message, not a slow machine
    server.Poll(0);
    client.Service();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(client.IsConnected());

  PlayerMovement* m = MakeRacer();
  m->gameObject().AddComponent<NetworkIdentity>()->ownerActorNr = 7;  // another player's racer
  Frames(1);
  m->SetSpeed(14);
  m->EnableInput();
  // Set straight on the field, so the zero horizontalJoystickPost below shows that a non-zero
  // input was never processed.
  m->horizontalJoystick = 1;
  Frames(25);
  EXPECT_FALSE(m->MovesHere());
  EXPECT_EQ(m->_inputs, Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(m->horizontalJoystickPost, 0);
  EXPECT_NEAR(m->transform().position().z, 0, 1e-3f);
  client.Disconnect();
}

}  // namespace
}  // namespace rr
