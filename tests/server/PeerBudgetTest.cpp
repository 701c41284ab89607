// One client flooding the server costs that client its connection, with one log line, and never
// the service of the others: each peer has budgets of messages, bytes and objects, and a receiver
// that does not read is let go before its queue holds the server's memory.
#include <gtest/gtest.h>

#include "server/HealthServer.h"
#include "tests/server/ForgedClient.h"
#include "tests/server/LogCapture.h"

namespace rr::test {
namespace {

using namespace proto;

std::vector<uint8_t> OwnProps(int32_t actor, size_t keys, size_t valueBytes) {
  PropUpdate u;
  for (size_t i = 0; i < keys; ++i) u["k" + std::to_string(i)] = Value{std::string(valueBytes, 'x')};
  return Writer(Msg::SetPlayerProps).I32(actor).Update(u).data();
}

// Whether the server still answers a player of another room at once.
bool Answers(ServerRig& rig, ForgedClient& c) {
  const size_t before = c.Count(Msg::Pong);
  c.Send(Writer(Msg::Ping).U32(1).data());
  return rig.Until([&] { return c.Count(Msg::Pong) > before; }, 2);
}

TEST(PeerBudget, AFloodCostsOnlyTheFlooder) {
  struct Case {
    const char* name;
    std::function<void(ForgedClient&)> flood;
  };
  const std::vector<Case> cases = {
      {"10,000 state messages naming no object",
       [](ForgedClient& c) {
         const auto state = EncodeState(std::vector<StateEntry>(kMaxStateEntries, StateEntry{12345, {}}));
         for (int i = 0; i < 10000; ++i) c.Send(state, kChannelState);
       }},
      {"5,000 property updates", [](ForgedClient& c) {
         for (int i = 0; i < 5000; ++i) c.Send(OwnProps(c.actor(), 1, 4));
       }},
      {"200 property updates of 15 KB", [](ForgedClient& c) {
         for (int i = 0; i < 200; ++i) c.Send(OwnProps(c.actor(), 28, kMaxText));
       }},
      {"more objects than a player has", [](ForgedClient& c) {
         for (int i = 1; i <= 65; ++i) c.Send(EncodeInstantiate({c.actor() * kViewIdsPerActor + i, "Racer", {}, {}, false}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    ServerRig rig;
    ForgedClient& player = rig.InRoom("Kemo1", true);
    ForgedClient& rogue = rig.InRoom("Kemo2", true);
    c.flood(rogue);
    ASSERT_TRUE(rig.Until([&] { return rogue.closed(); }));
    EXPECT_EQ(rogue.closeReason(), DisconnectReason::OverBudget);
    EXPECT_EQ(log.Matching("dropping peer").size(), 1u);
    EXPECT_EQ(rig.server().metrics().budgetDrops, 1u);
    EXPECT_NE(PrometheusText(rig.server().metrics()).find("\nruckus_budget_drops_total 1\n"), std::string::npos);
    EXPECT_TRUE(Answers(rig, player));
    EXPECT_FALSE(player.closed());
  }
}

TEST(PeerBudget, AReceiverThatDoesNotReadIsLetGo) {
  RoomServerSettings s;
  s.maxQueuedMessages = 200;
  ServerRig rig(s);
  ForgedClient& sender = rig.InRoom("Kemo1", true);
  ForgedClient& deaf = rig.InRoom("Kemo2", false);
  ForgedClient& listener = rig.InRoom("Kemo3", false);
  deaf.servicing = false;
  // Within the sender's budgets: the sender did nothing wrong, the one that does not read did.
  for (int i = 0; i < 400; ++i) {
    sender.Send(OwnProps(sender.actor(), 1, 4));
    if (i % 50 == 0) rig.Pump();
  }
  ASSERT_TRUE(rig.Until([&] { return listener.Count(Msg::PlayerLeft) == 1; }));
  EXPECT_EQ(listener.LastBody(Msg::PlayerLeft).I32(), deaf.actor());
  EXPECT_EQ(rig.server().metrics().budgetDrops, 1u);
  EXPECT_FALSE(sender.closed());
  EXPECT_TRUE(rig.Until([&] { return listener.Count(Msg::PlayerPropsChanged) == 400; }));
}

// A server on a clock of its own (the embedded one in a game that steps as fast as it can) counts
// the budgets in that clock's seconds: a client that sends within the rate of its game's time is
// kept, however little real time passes, and the same traffic in no game time at all is not.
TEST(PeerBudget, AServerOnItsOwnClockBudgetsInThatClock) {
  for (bool clockMoves : {true, false}) {
    SCOPED_TRACE(clockMoves ? "a second of game time between sends" : "the game clock stands still");
    double ms = 0;
    RoomServerSettings s;
    s.clock = [&ms] { return ms; };
    s.byteBurst = 64 * 1024;
    s.bytesPerSecond = 64 * 1024;
    ServerRig rig(s);
    ForgedClient& c = rig.InRoom("Kemo1", true);
    for (int i = 0; i < 6 && !c.closed(); ++i) {
      for (int k = 0; k < 3; ++k) c.Send(OwnProps(c.actor(), 28, kMaxText));  // about 44 KB in all
      rig.PumpFor(0.05);
      if (clockMoves) ms += 1000;
    }
    rig.PumpFor(0.1);
    EXPECT_EQ(c.closed(), !clockMoves);
  }
}

}  // namespace
}  // namespace rr::test
