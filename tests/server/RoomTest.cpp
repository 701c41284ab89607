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
  auto d = room.RemovePlayer(a);
  ASSERT_TRUE(d.newHost);
  EXPECT_EQ(*d.newHost, c);
  EXPECT_EQ(room.AddPlayer(4, "d").actor, c + 1);  // actor numbers are never reused
}

TEST(Room, LeaverTakesOwnObjectsRoomObjectsStayWithNewHost) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  int a = room.AddPlayer(1, "a").actor;
  int b = room.AddPlayer(2, "b").actor;
  ASSERT_TRUE(room.AddObject(a, Spawn(a * proto::kViewIdsPerActor + 1, false)));
  ASSERT_TRUE(room.AddObject(a, Spawn(a * proto::kViewIdsPerActor + 2, true)));
  ASSERT_TRUE(room.AddObject(b, Spawn(b * proto::kViewIdsPerActor + 1, false)));
  EXPECT_FALSE(room.AddObject(b, Spawn(b * proto::kViewIdsPerActor + 1, false)));  // id in use

  auto d = room.RemovePlayer(a);
  EXPECT_EQ(d.removedObjects, std::vector<int32_t>{a * proto::kViewIdsPerActor + 1});
  const RoomObject* roomObj = room.FindObject(a * proto::kViewIdsPerActor + 2);
  ASSERT_TRUE(roomObj);
  EXPECT_EQ(room.ControllerOf(*roomObj), b);
  room.LoadScene("01");
  EXPECT_TRUE(room.objects().empty());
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
  EXPECT_FALSE(room.AddObject(a, spawn(4, 0)));  // late, for the menu the room has left
  EXPECT_TRUE(room.AddObject(a, spawn(5, 1)));
}

TEST(Room, RandomJoinNeedsOpenVisibleSameVersionAndAPlace) {
  struct Case {
    proto::CreateRoomMsg options;
    std::string version;
    bool accepts;
  };
  std::vector<Case> cases = {
      {{"Room", 2, true, true, true}, "v1", true},
      {{"Room", 2, false, true, true}, "v1", false},
      {{"Room", 2, true, false, true}, "v1", false},
      {{"Room", 2, true, true, true}, "v2", false},
      {{"Room", 1, true, true, true}, "v1", false},  // full with its one player
  };
  for (auto& c : cases) {
    Room room(1, c.options, "v1");
    room.AddPlayer(1, "a");
    EXPECT_EQ(room.AcceptsRandomJoin(c.version), c.accepts) << c.options.maxPlayers << c.version;
  }
}

TEST(Room, PropertyCountIsBounded) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  proto::PropUpdate u;
  for (size_t i = 0; i < proto::kMaxPropsTotal; ++i) u["k" + std::to_string(i)] = proto::Value{int32_t{1}};
  EXPECT_TRUE(room.SetRoomProps(u));
  EXPECT_FALSE(room.SetRoomProps({{"one-more", proto::Value{true}}}));
  EXPECT_TRUE(room.SetRoomProps({{"k0", std::nullopt}, {"one-more", proto::Value{true}}}));
}

TEST(RoomServer, SecretComparison) {
  EXPECT_TRUE(RoomServer::SecretEquals("s3cret", "s3cret"));
  EXPECT_FALSE(RoomServer::SecretEquals("s3cre", "s3cret"));
  EXPECT_FALSE(RoomServer::SecretEquals(std::string("s3cret\0", 7), "s3cret"));
  EXPECT_FALSE(RoomServer::SecretEquals("", "s3cret"));
  EXPECT_NE(RoomServer::RandomPassword(), RoomServer::RandomPassword());
  RoomServerSettings s;
  s.password.clear();
  EXPECT_FALSE(RoomServer(s).Start());  // no built-in password to fall back on
}

}  // namespace
}  // namespace rr
