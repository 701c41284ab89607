// The room's books: join order, host hand-over, who controls what, and the object cache.
#include <gtest/gtest.h>

#include "server/Room.h"
#include "server/RoomServer.h"

namespace rr {
namespace {

proto::InstantiateMsg Spawn(int32_t viewId, bool roomOwned) { return {viewId, "Racer", {}, {}, roomOwned}; }

TEST(Room, HostIsOldestAndPassesToNextOldest) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  int a = room.AddPlayer(1, "a").actor;
  int b = room.AddPlayer(2, "b").actor;
  int c = room.AddPlayer(3, "c").actor;
  EXPECT_EQ(room.hostActor(), a);
  EXPECT_FALSE(room.RemovePlayer(b).newHost);  // a non-host leaving changes nothing
  // b has already left, so the host role must skip it and go from a to c.
  auto d = room.RemovePlayer(a);
  ASSERT_TRUE(d.newHost);
  EXPECT_EQ(*d.newHost, c);
  EXPECT_EQ(room.AddPlayer(4, "d").actor, c + 1);  // actor numbers are never reused
}

TEST(Room, LeaverTakesOwnObjectsRoomObjectsStayWithNewHost) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  int a = room.AddPlayer(1, "a").actor;
  int b = room.AddPlayer(2, "b").actor;
  // Ids are built as actor times kViewIdsPerActor plus a small number, which keeps those of
  // different actors apart. The second object is also added by a, but belongs to the room.
  ASSERT_TRUE(room.AddObject(a, Spawn(a * proto::kViewIdsPerActor + 1, false)));
  ASSERT_TRUE(room.AddObject(a, Spawn(a * proto::kViewIdsPerActor + 2, true)));
  ASSERT_TRUE(room.AddObject(b, Spawn(b * proto::kViewIdsPerActor + 1, false)));
  EXPECT_FALSE(room.AddObject(b, Spawn(b * proto::kViewIdsPerActor + 1, false)));  // id in use

  auto d = room.RemovePlayer(a);
  // Only a's own object goes with it; the room-owned one is looked up next and must still be
  // there.
  EXPECT_EQ(d.removedObjects, std::vector<int32_t>{a * proto::kViewIdsPerActor + 1});
  const RoomObject* roomObj = room.FindObject(a * proto::kViewIdsPerActor + 2);
  ASSERT_TRUE(roomObj);
  // Control of a room object follows the host, which is now b.
  EXPECT_EQ(room.ControllerOf(*roomObj), b);
  // Loading a scene empties the whole cache, including the room's object and the one b still owns.
  room.LoadScene("01");
  EXPECT_TRUE(room.objects().empty());
}

// Lookups by view id and the per-player counts stay right whatever leaves the middle of the list.
TEST(Room, ObjectLookupFollowsRemovalsAndLeavers) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  int a = room.AddPlayer(1, "a").actor;
  int b = room.AddPlayer(2, "b").actor;
  auto id = [](int actor, int n) { return actor * proto::kViewIdsPerActor + n; };
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(room.AddObject(a, Spawn(id(a, n), false)));
    ASSERT_TRUE(room.AddObject(b, Spawn(id(b, n), n == 3)));
  }
  EXPECT_EQ(room.ObjectsOwnedBy(a), 3);
  EXPECT_EQ(room.ObjectsOwnedBy(b), 2);  // its third is a room object
  ASSERT_TRUE(room.RemoveObject(id(a, 1)));
  EXPECT_FALSE(room.RemoveObject(id(a, 1)));
  EXPECT_EQ(room.FindObject(id(a, 1)), nullptr);
  for (int v : {id(a, 2), id(a, 3), id(b, 1), id(b, 3)}) {
    ASSERT_TRUE(room.FindObject(v)) << v;
    EXPECT_EQ(room.FindObject(v)->spawn.viewId, v);
  }
  room.RemovePlayer(a);
  EXPECT_EQ(room.FindObject(id(a, 2)), nullptr);
  EXPECT_EQ(room.ObjectsOwnedBy(a), 0);
  EXPECT_EQ(room.FindObject(id(b, 3))->spawn.viewId, id(b, 3));
  EXPECT_TRUE(room.HasUser("b"));
  EXPECT_FALSE(room.HasUser("a"));
}

// View id 0 is what the index's free slots hold: a message naming it (a destroy, a call, a state
// entry) must find nothing, also once a scene load has emptied the index over stale positions.
TEST(Room, ViewIdZeroAndBelowNameNoObject) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  const int a = room.AddPlayer(1, "a").actor;
  for (int n = 1; n <= 5; ++n) ASSERT_TRUE(room.AddObject(a, Spawn(a * proto::kViewIdsPerActor + n, true)));
  room.LoadScene("01");
  ASSERT_TRUE(room.objects().empty());
  auto now = [&](int32_t viewId) {
    proto::InstantiateMsg m = Spawn(viewId, true);
    m.sceneGeneration = room.sceneGeneration();
    return m;
  };
  const int kept = a * proto::kViewIdsPerActor + 9;
  ASSERT_TRUE(room.AddObject(a, now(kept)));
  for (int32_t bad : {0, -1, INT32_MIN}) {
    EXPECT_EQ(room.FindObject(bad), nullptr) << bad;
    EXPECT_FALSE(room.RemoveObject(bad)) << bad;
    EXPECT_FALSE(room.KeepCall(bad, "SetUpBotRPC", {1})) << bad;
    EXPECT_FALSE(room.AddObject(a, now(bad))) << bad;
  }
  ASSERT_EQ(room.objects().size(), 1u);
  EXPECT_EQ(room.FindObject(kept), &room.objects().front());
}

// An object made for the next scene load (its maker went ahead of the host) survives that load;
// objects of a scene the room has left are dropped by the load and refused afterwards.
TEST(Room, SceneLoadKeepsObjectsMadeForIt) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  const int a = room.AddPlayer(1, "a").actor;
  auto spawn = [&](int n, uint32_t generation) {
    proto::InstantiateMsg m = Spawn(a * proto::kViewIdsPerActor + n, false);
    m.sceneGeneration = generation;
    return m;
  };
  ASSERT_TRUE(room.AddObject(a, spawn(1, 0)));   // the menu's
  ASSERT_TRUE(room.AddObject(a, spawn(2, 1)));   // made in the race before the host's load
  EXPECT_FALSE(room.AddObject(a, spawn(3, 2)));  // nobody can be two loads ahead
  room.LoadScene("01");
  EXPECT_EQ(room.sceneGeneration(), 1u);
  ASSERT_EQ(room.objects().size(), 1u);
  EXPECT_EQ(room.objects().front().spawn.viewId, a * proto::kViewIdsPerActor + 2);
  EXPECT_EQ(room.FindObject(a * proto::kViewIdsPerActor + 1), nullptr);
  EXPECT_NE(room.FindObject(a * proto::kViewIdsPerActor + 2), nullptr);
  EXPECT_FALSE(room.AddObject(a, spawn(4, 0)));  // late, for the menu the room has left
  EXPECT_TRUE(room.AddObject(a, spawn(5, 1)));
}

// What a room keeps of calls for its joiners is bounded in names per object and in bytes per room.
TEST(Room, KeptCallsAreBounded) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  const int a = room.AddPlayer(1, "a").actor;
  auto id = [&](int n) { return a * proto::kViewIdsPerActor + n; };
  ASSERT_TRUE(room.AddObject(a, Spawn(id(1), true)));
  for (size_t i = 0; i < proto::kMaxKeptCalls; ++i) EXPECT_TRUE(room.KeepCall(id(1), "m" + std::to_string(i), {1}));
  EXPECT_FALSE(room.KeepCall(id(1), "one more", {1}));
  EXPECT_TRUE(room.KeepCall(id(1), "m0", {2}));  // a newer call of a kept name replaces it

  const std::vector<uint8_t> big(16 * 1024, 7);
  const int fit = static_cast<int>(Room::kMaxKeptBytes / big.size()) - 1;  // room for the small ones too
  for (int n = 0; n < fit; ++n) {
    ASSERT_TRUE(room.AddObject(a, Spawn(id(2 + n), true)));
    ASSERT_TRUE(room.KeepCall(id(2 + n), "big", big)) << n;
  }
  ASSERT_TRUE(room.AddObject(a, Spawn(id(100), true)));
  EXPECT_FALSE(room.KeepCall(id(100), "big", big));
  ASSERT_TRUE(room.RemoveObject(id(2)));
  EXPECT_TRUE(room.KeepCall(id(100), "big", big));
}

TEST(Room, RandomJoinNeedsOpenVisibleSameVersionAndAPlace) {
  struct Case {
    proto::CreateRoomMsg options;
    std::string version;
    bool accepts;
  };
  // Each refused row differs from the accepted first one in a single value, so a failure points at
  // one condition.
  std::vector<Case> cases = {
      {{"Room", 2, true, true, true}, "v1", true},
      {{"Room", 2, false, true, true}, "v1", false},
      {{"Room", 2, true, false, true}, "v1", false},
      {{"Room", 2, true, true, true}, "v2", false},
      {{"Room", 1, true, true, true}, "v1", false},  // full with its one player
  };
  for (auto& c : cases) {
    // The room is always "v1"; the version in the case is the one the joining player brings.
    Room room(1, c.options, "v1");
    room.AddPlayer(1, "a");
    EXPECT_EQ(room.AcceptsRandomJoin(c.version), c.accepts) << c.options.maxPlayers << c.version;
  }
}

TEST(Room, PropertyCountIsBounded) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  proto::PropUpdate u;
  // Fills the room to exactly kMaxPropsTotal, which is still accepted.
  for (size_t i = 0; i < proto::kMaxPropsTotal; ++i) u["k" + std::to_string(i)] = proto::Value{int32_t{1}};
  EXPECT_TRUE(room.SetRoomProps(u));
  EXPECT_FALSE(room.SetRoomProps({{"one-more", proto::Value{true}}}));
  // Removing one property and adding another in the same update keeps the total at the limit. The
  // bound therefore applies to the result, not to the entries being added.
  EXPECT_TRUE(room.SetRoomProps({{"k0", std::nullopt}, {"one-more", proto::Value{true}}}));
}

TEST(RoomServer, SecretComparison) {
  EXPECT_TRUE(RoomServer::SecretEquals("s3cret", "s3cret"));
  EXPECT_FALSE(RoomServer::SecretEquals("s3cre", "s3cret"));
  // The explicit length keeps the zero byte in the string. A comparison that stopped at the first
  // zero would call the two equal.
  EXPECT_FALSE(RoomServer::SecretEquals(std::string("s3cret\0", 7), "s3cret"));
  EXPECT_FALSE(RoomServer::SecretEquals("", "s3cret"));
  EXPECT_NE(RoomServer::RandomPassword(), RoomServer::RandomPassword());
  RoomServerSettings s;
  s.password.clear();
  EXPECT_FALSE(RoomServer(s).Start());  // no built-in password to fall back on
}

}  // namespace
}  // namespace rr
