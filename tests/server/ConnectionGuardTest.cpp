// What a forged client can do before it is a player: floods of ENet handshakes, connections that
// never authenticate, password guessing. Each source address is a loopback address of its own.
#include <gtest/gtest.h>

#include "tests/server/ForgedClient.h"
#include "tests/server/LogCapture.h"

namespace rr::test {
namespace {

using namespace proto;

std::string Loopback(int n) { return "127.0.0." + std::to_string(n); }

// Forged connects from `sockets` sockets of one address, `each` from every socket, sent in slices
// while the server polls, as a burst of a few tens of milliseconds arrives.
void Flood(ServerRig& rig, std::vector<std::unique_ptr<HandshakeForger>>& forgers, int sockets, int each,
           const std::string& ip) {
  for (int i = 0; i < sockets; ++i) forgers.push_back(std::make_unique<HandshakeForger>(rig.port(), ip));
  for (int sent = 0; sent < each; sent += 100) {
    for (auto& f : forgers) f->Connects(std::min(100, each - sent));
    rig.Pump();
  }
}

TEST(ConnectionGuard, AHandshakeBurstLeavesSlotsForPlayers) {
  struct Case {
    const char* name;
    int sockets, each;
  };
  const std::vector<Case> cases = {
      {"5,000 connects from one socket", 1, 5000},
      {"8 connects from each of 200 sockets of one address", 200, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomServerSettings s;
    s.maxPeersPerHost = 128;
    s.handshakeTimeoutMs = 60000;  // the limits alone must keep slots free
    ServerRig rig(s);
    std::vector<std::unique_ptr<HandshakeForger>> forgers;
    Flood(rig, forgers, c.sockets, c.each, Loopback(2));
    ForgedClient& player = rig.Add("Kemo1", Loopback(1));
    EXPECT_TRUE(rig.Until([&] { return player.authed(); }));
    EXPECT_GE(rig.server().metrics().handshakesRefused, static_cast<uint64_t>(c.sockets * c.each - 100));
  }
}

// A server of 32 peer slots, and one connect from each of 40 addresses: no per-source limit
// applies, and every slot the handshake limits leave open is taken.
RoomServerSettings ThirtyTwoSlots(int reservedPercent, int handshakeTimeoutMs) {
  RoomServerSettings s;
  s.maxPeersPerHost = 32;
  s.reservedSlotsPercent = reservedPercent;
  s.handshakeTimeoutMs = handshakeTimeoutMs;
  return s;
}
void OneConnectFromEach(ServerRig& rig, std::vector<std::unique_ptr<HandshakeForger>>& forgers) {
  for (int i = 0; i < 40; ++i) Flood(rig, forgers, 1, 1, Loopback(10 + i));
}

TEST(ConnectionGuard, UnfinishedHandshakesGiveTheirSlotsBack) {
  ServerRig rig(ThirtyTwoSlots(0, 300));
  std::vector<std::unique_ptr<HandshakeForger>> forgers;
  OneConnectFromEach(rig, forgers);
  ForgedClient& player = rig.Add("Kemo1", Loopback(1));
  EXPECT_TRUE(rig.Until([&] { return player.authed(); }));
  EXPECT_GE(rig.server().metrics().handshakesTimedOut, 1u);
}

TEST(ConnectionGuard, AddressesThatAuthenticatedBeforeKeepAShareOfSlots) {
  ServerRig rig(ThirtyTwoSlots(25, 60000));
  rig.Authed("Kemo1", Loopback(1)).Disconnect();
  std::vector<std::unique_ptr<HandshakeForger>> forgers;
  OneConnectFromEach(rig, forgers);
  ForgedClient& newcomer = rig.Add("Kemo2", Loopback(200));
  ForgedClient& returning = rig.Add("Kemo1", Loopback(1));
  EXPECT_TRUE(rig.Until([&] { return returning.authed(); }));
  rig.PumpFor(0.3);
  EXPECT_FALSE(newcomer.connected()) << "a new address took a reserved slot";
}

TEST(ConnectionGuard, PeersThatNeverAuthenticateAreDropped) {
  RoomServerSettings s;
  s.authTimeoutMs = 300;
  ServerRig rig(s);
  ForgedClient& silent = rig.Add("");
  ForgedClient& player = rig.Authed("Kemo1");
  ASSERT_TRUE(rig.Until([&] { return silent.closed(); }));
  EXPECT_EQ(silent.closeReason(), DisconnectReason::NotAuthenticated);
  EXPECT_FALSE(player.closed());
  EXPECT_EQ(rig.server().metrics().authTimeouts, 1u);
  EXPECT_TRUE(rig.Until([&] { return rig.server().metrics().peers == 1; }));
}

TEST(ConnectionGuard, PasswordGuessesFromOneAddressAreSlowedDown) {
  LogCapture log;
  RoomServerSettings s;
  s.authFreeFailures = 3;
  s.authDelayMs = 400;
  s.authDelayMaxMs = 1000;
  ServerRig rig(s);
  auto attempt = [&](const std::string& ip, const std::string& pass) -> ForgedClient& {
    ForgedClient& c = rig.Add("Kemo9", ip, pass);
    EXPECT_TRUE(rig.Until([&] { return c.closed() || c.authed(); }));
    return c;
  };
  for (int i = 0; i < 4; ++i) EXPECT_EQ(attempt(Loopback(5), "guess").closeReason(), DisconnectReason::AuthFailed);
  // The fourth failure started a wait: even the right password is not looked at until it is over.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(attempt(Loopback(5), kRigPassword).closeReason(), DisconnectReason::TooManyAttempts);
  EXPECT_TRUE(attempt(Loopback(6), kRigPassword).authed()) << "another address is not held up";
  rig.PumpFor(0.5);
  EXPECT_TRUE(attempt(Loopback(5), kRigPassword).authed());
  EXPECT_EQ(rig.server().metrics().authFailures, 4u);
  EXPECT_EQ(rig.server().metrics().authThrottled, 3u);
  EXPECT_EQ(log.Matching("unchecked").size(), 1u) << "one line per wait, not per attempt";
}

}  // namespace
}  // namespace rr::test
