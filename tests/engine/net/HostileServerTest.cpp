// A misbehaving room server, or a player whose messages it relays as they came, against one
// client: the bytes go through the client's own decoding (ReceiveForTesting). Each case is a kind
// of message the client fuzzer found harmful.
#include <gtest/gtest.h>

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkSystem.h"
#include "server/Protocol.h"

namespace rr {
namespace {

using namespace proto;

// The server states its clock's speed-up when it takes the client in; a rate past any test
// setting overflowed the clock estimate's arithmetic.
TEST(HostileServer, AClockRateOutOfRangeIsNotFollowed) {
  double now = 0;
  NetClientSettings settings;
  settings.clock = [&] { return now; };
  struct Case {
    float rate;
    uint32_t after100ms;
  };
  const Case cases[] = {{10, 2000}, {1000, 101000}, {3e38f, 1100}, {1001, 1100}, {0, 1100}, {-2, 1100}};
  for (const Case& c : cases) {
    NetClient client(settings);
    now = 0;
    client.ReceiveForTesting(Writer(Msg::AuthOk).Str("Kemo1").U32(1000).F32(c.rate).data(), kChannelReliable);
    ASSERT_TRUE(client.IsConnected());
    now = 100;
    EXPECT_EQ(client.ServerTimestamp(), c.after100ms) << c.rate;
  }
}

// In a room as actor 1, with actor 2 the host.
void JoinAsActorOne(NetClient& c) {
  c.ReceiveForTesting(Writer(Msg::AuthOk).Str("Kemo1").U32(0).F32(1).data(), kChannelReliable);
  Writer w(Msg::JoinedRoom);
  w.U32(1).Str("Room").U8(10).Bool(true).Bool(true).Bool(true).I32(1).I32(2).U32(0).AllProps({}).Str("").U32(0);
  w.U8(2).I32(1).Str("Kemo1").AllProps({}).I32(2).Str("Kemo2").AllProps({});
  c.ReceiveForTesting(w.data(), kChannelReliable);
}

// Only this client removes its own player's objects, and the server never sends that back: a
// destroy of the local racer from anybody else left the race holding a racer that was gone.
TEST(HostileServer, AnObjectOfThisPlayersIsNotDestroyedByOthers) {
  Templates::RegisterBuilder("HostileCrate", [](World& w) {
    GameObject* g = w.CreateObject("Crate");
    g->AddComponent<NetworkIdentity>();
    return g;
  });
  World world;
  NetworkSystem& net = world.GetOrAddSystem<NetworkSystem>();
  JoinAsActorOne(net.client());
  world.Tick(1.f / 60.f);
  ASSERT_TRUE(net.client().InRoom());
  GameObject* mine = net.Instantiate("HostileCrate", {}, {}, false);
  ASSERT_NE(mine, nullptr);
  const int myView = mine->GetComponent<NetworkIdentity>()->ViewID();
  InstantiateMsg theirs{2 * kViewIdsPerActor + 1, "HostileCrate", {}, {}, false, 0};
  Writer made(Msg::Instantiated);
  made.I32(2);
  WriteInstantiate(made, theirs);
  net.client().ReceiveForTesting(made.data(), kChannelReliable);
  world.Tick(1.f / 60.f);
  ASSERT_NE(net.Find(theirs.viewId), nullptr);

  for (int view : {myView, theirs.viewId}) net.client().ReceiveForTesting(Writer(Msg::Destroyed).I32(view).data(), kChannelReliable);
  world.StepFrames(2);
  EXPECT_NE(net.Find(myView), nullptr);
  EXPECT_EQ(net.Find(theirs.viewId), nullptr);
}

}  // namespace
}  // namespace rr
