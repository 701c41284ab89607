// What a forged client may do to a room it has joined: nothing to the room's properties unless it
// is the host, and nothing as a second copy of a player already there.
#include <gtest/gtest.h>

#include "tests/server/ForgedClient.h"

namespace rr::test {
namespace {

using namespace proto;

std::vector<uint8_t> SetRoomProps(const PropUpdate& u) { return Writer(Msg::SetRoomProps).Update(u).data(); }

// The room's properties as a late joiner is told them.
Props RoomPropsSeenBy(const ForgedClient& c) {
  Reader r = c.LastBody(Msg::JoinedRoom);
  auto head = ReadJoinedRoomHead(r);
  return head ? head->props : Props{};
}

TEST(RoomRights, OnlyTheHostSetsOrRemovesRoomProperties) {
  ServerRig rig;
  ForgedClient& host = rig.InRoom("host", true);
  ForgedClient& rogue = rig.InRoom("rogue", false);
  const Props stage{{"STAGE_CONFIG", Value{std::string("1|2|3")}}, {"RACE_TIME_START_MS", Value{int32_t{30000}}}};
  PropUpdate hostUpdate;
  for (auto& [k, v] : stage) hostUpdate[k] = v;
  host.Send(SetRoomProps(hostUpdate));
  ASSERT_TRUE(rig.Until([&] { return rogue.Count(Msg::RoomPropsChanged) == 1; }));

  PropUpdate fill;
  for (size_t i = 0; i < kMaxProps; ++i) fill["junk" + std::to_string(i)] = Value{true};
  const std::vector<PropUpdate> attempts = {
      {{"STAGE_CONFIG", Value{std::string("10|10|10")}}},
      {{"RACE_TIME_START_MS", std::nullopt}},
      fill,
      fill,
  };
  for (auto& u : attempts) rogue.Send(SetRoomProps(u));
  ASSERT_TRUE(rig.Until([&] { return rogue.Count(Msg::Refused) == attempts.size(); }));
  Reader refusal = rogue.LastBody(Msg::Refused);
  EXPECT_EQ(static_cast<Msg>(refusal.U8()), Msg::SetRoomProps);
  EXPECT_EQ(static_cast<ErrorCode>(refusal.I16()), ErrorCode::NotAllowed);

  // The host's next key still fits, and it is the only change anybody saw.
  host.Send(SetRoomProps({{"HOST_KEY", Value{int32_t{1}}}}));
  ASSERT_TRUE(rig.Until([&] { return rogue.Count(Msg::RoomPropsChanged) == 2; }));
  EXPECT_EQ(host.Count(Msg::RoomPropsChanged), 2u);
  EXPECT_EQ(host.Count(Msg::Refused), 0u);
  Props want = stage;
  want["HOST_KEY"] = Value{int32_t{1}};
  ForgedClient& late = rig.InRoom("late", false);
  EXPECT_EQ(RoomPropsSeenBy(late), want);

  // The host's rights pass on with the host: the next oldest player may write once it has left.
  host.Disconnect();
  ASSERT_TRUE(rig.Until([&] { return rogue.Count(Msg::HostChanged) == 1; }));
  rogue.Send(SetRoomProps({{"NEW_HOST_KEY", Value{true}}}));
  ASSERT_TRUE(rig.Until([&] { return late.Count(Msg::RoomPropsChanged) == 1; }));
  EXPECT_EQ(rogue.Count(Msg::Refused), attempts.size());
}

// User ids are the game's short random names, so two players may well draw the same one: the
// server does not refuse either, but never lets the second into a room the first is in.
TEST(RoomRights, AUserIdIsInARoomOnlyOnce) {
  ServerRig rig;
  ForgedClient& first = rig.InRoom("Kemo7", true);
  ForgedClient& second = rig.Authed("Kemo7", "127.0.0.2");
  second.Send(Writer(Msg::JoinRandom).data());
  ASSERT_TRUE(rig.Until([&] { return second.Count(Msg::JoinRandomFailed) == 1; }));
  ForgedClient& other = rig.InRoom("Kemo8", false);
  EXPECT_EQ(first.Count(Msg::PlayerEntered), 1u);
  second.Send(EncodeCreateRoom({"Room", 10, true, true, true}));
  ASSERT_TRUE(rig.Until([&] { return second.actor() != 0; }));
  EXPECT_FALSE(first.closed());
  EXPECT_FALSE(other.closed());

  // And a user id is a name, not a carrier of control characters.
  ForgedClient& bell = rig.Add("Kemo\a1");
  ASSERT_TRUE(rig.Until([&] { return bell.closed(); }));
  EXPECT_EQ(bell.closeReason(), DisconnectReason::Malformed);
}

}  // namespace
}  // namespace rr::test
