// Several clients against one room server: matchmaking, host hand-over, properties, network
// objects for late joiners and leavers, and the shared clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {

using T = NetEvent::Type;

// Keeps the order of the room's player list, so comparing two results also checks that both
// clients list the players alike. The client must already be in a room, since CurrentRoom() is
// dereferenced straight away.
std::vector<int> Actors(NetClient& c) {
  std::vector<int> out;
  for (NetPlayer* p : c.CurrentRoom()->Players()) out.push_back(p->actorNumber);
  return out;
}

TEST(Matchmaking, NoRoomFailsThenCreateThenJoin) {
  NetHarness h;
  auto& a = h.Connected("Kemo1");
  // True means only that the request was accepted for sending. Its outcome arrives later as an
  // event, so the test has to wait for that with Until.
  ASSERT_TRUE(a->JoinRandomRoom());
  ASSERT_TRUE(h.Until([&] { return a.Count(T::JoinRandomFailed) == 1; }));
  EXPECT_EQ(a.Last(T::JoinRandomFailed)->code, 32760);
  EXPECT_FALSE(a.Last(T::JoinRandomFailed)->text.empty());
  ASSERT_TRUE(a->CreateRoom("Room", {}));
  ASSERT_TRUE(h.Until([&] { return a->InRoom(); }));
  EXPECT_TRUE(a->IsMasterClient());

  auto& b = h.InRoom("Kemo2", false);
  EXPECT_EQ(b->CurrentRoom()->id, a->CurrentRoom()->id);
  EXPECT_FALSE(b->IsMasterClient());
  // b being in the room does not mean a has heard of it yet, and GetPlayer below looks b up in a's
  // own copy of the player list.
  ASSERT_TRUE(h.Until([&] { return a.Count(T::PlayerEntered) == 1; }));
  EXPECT_EQ(a->CurrentRoom()->GetPlayer(b->LocalActor())->userId, "Kemo2");
}

TEST(Matchmaking, JoinBeforeConnectedIsRefused) {
  NetHarness h;
  auto& a = h.AddClient("Kemo1");
  // Connected() is skipped here, so the refusal is the call's own return value and no failure
  // event is waited for.
  EXPECT_FALSE(a->JoinRandomRoom());
}

TEST(Matchmaking, TenthPlayerFillsRoomEleventhGetsSecondRoomOfSameName) {
  NetHarness h;
  // These pointers are kept while more clients are added, so the test relies on the harness not
  // moving its clients when it gains another.
  std::vector<LoggedClient*> first;
  first.push_back(&h.InRoom("p0", true));
  for (int i = 1; i < 10; ++i) first.push_back(&h.InRoom("p" + std::to_string(i), false));
  // Each client learns of later arrivals separately, so the lists can be compared only once all
  // ten clients count ten players.
  ASSERT_TRUE(h.Until([&] {
    for (auto* c : first)
      if ((*c)->CurrentRoom()->PlayerCount() != 10) return false;
    return true;
  }));
  // Everybody lists the players in the same join order.
  for (auto* c : first) EXPECT_EQ(Actors(*c->client), Actors(*first[0]->client));

  auto& eleventh = h.Connected("p10");
  eleventh->JoinRandomRoom();
  ASSERT_TRUE(h.Until([&] { return eleventh.Count(T::JoinRandomFailed) == 1; }));
  eleventh->CreateRoom("Room", {});
  ASSERT_TRUE(h.Until([&] { return eleventh->InRoom(); }));
  EXPECT_EQ(eleventh->CurrentRoom()->name, "Room");
  // The name does not identify a room: both are called "Room" and only the id tells them apart.
  EXPECT_NE(eleventh->CurrentRoom()->id, first[0]->client->CurrentRoom()->id);
  EXPECT_EQ(h.server().metrics().rooms, 2);
}

TEST(Matchmaking, VersionAndRoomPreference) {
  NetHarness h;
  // A fuller room whose race has already loaded, and an emptier one still waiting.
  auto& raceHost = h.InRoom("r0", true);
  h.InRoom("r1", false);
  raceHost->SendLoadLevel("01");
  auto& other = h.Connected("w0");
  other->CreateRoom("Room", {});
  ASSERT_TRUE(h.Until([&] { return other->InRoom(); }));

  // Both rooms have free places, with two players against one. Choosing the fuller room would
  // return the race host's, so landing in the other shows that the loaded scene counts against a
  // room.
  auto& joiner = h.InRoom("j", false);
  EXPECT_EQ(joiner->CurrentRoom()->id, other->CurrentRoom()->id);

  // Both rooms still have free places, so it is the different version that has to make this join
  // fail.
  auto& stranger = h.Connected("old", "v0");
  stranger->JoinRandomRoom();
  EXPECT_TRUE(h.Until([&] { return stranger.Count(T::JoinRandomFailed) == 1; }));
}

TEST(Rooms, HostLeavesOldestTakesOverAndEmptyRoomGoes) {
  NetHarness h;
  auto& a = h.InRoom("a", true);
  auto& b = h.InRoom("b", false);
  auto& c = h.InRoom("c", false);
  const int bActor = b->LocalActor();
  a->LeaveRoom();
  ASSERT_TRUE(h.Until([&] { return c.Count(T::MasterClientSwitched) == 1 && b.Count(T::MasterClientSwitched) == 1; }));
  EXPECT_EQ(c.Last(T::MasterClientSwitched)->actor, bActor);
  EXPECT_TRUE(b->IsMasterClient());
  // The departure is announced before the hand-over.
  auto leftAt = std::find_if(c.events.begin(), c.events.end(), [](auto& e) { return e.type == T::PlayerLeft; });
  auto switchedAt = std::find_if(c.events.begin(), c.events.end(), [](auto& e) { return e.type == T::MasterClientSwitched; });
  // If c had no PlayerLeft event, leftAt would be end() and this would fail too, so the check also
  // proves that the event came. The switch event is known to exist from the wait above.
  EXPECT_LT(leftAt, switchedAt);
  EXPECT_TRUE(h.Until([&] { return a.Count(T::LeftRoom) == 1 && a->IsConnected() && !a->InRoom(); }));

  // The last two players go by different ways, one dropping its connection and one leaving the
  // room. The room must disappear after both.
  b->Disconnect();
  c->LeaveRoom();
  EXPECT_TRUE(h.Until([&] { return h.server().metrics().rooms == 0; }));
}

TEST(Properties, ChangesReachEveryMemberWithTheChangedKeys) {
  NetHarness h;
  auto& a = h.InRoom("a", true);
  auto& b = h.InRoom("b", false);
  const Properties mine{{"SKIN_SELECTED", 12}, {"PLAYER_ID", std::string("Kemo7")}, {"SKIN_SPEED", 2}};
  ASSERT_TRUE(b->LocalPlayer()->SetCustomProperties(mine));
  ASSERT_TRUE(a->CurrentRoom()->SetCustomProperties({{"STAGE_CONFIG", std::string("0|10|3")}, {"RACE_TIME_START_MS", -5}}));
  ASSERT_TRUE(h.Until([&] {
    // One call gives one event however many keys it sets: b's three keys count as a single update.
    // The setter gets the event too, which is why the loop below checks both clients alike.
    return a.Count(T::PlayerPropertiesUpdate) == 1 && b.Count(T::PlayerPropertiesUpdate) == 1 &&
           a.Count(T::RoomPropertiesUpdate) == 1 && b.Count(T::RoomPropertiesUpdate) == 1;
  }));
  for (auto* c : {&a, &b}) {
    const NetEvent* ev = c->Last(T::PlayerPropertiesUpdate);
    EXPECT_EQ(ev->actor, b->LocalActor());
    EXPECT_EQ(ev->changed, mine);
    EXPECT_EQ((*c)->CurrentRoom()->GetPlayer(b->LocalActor())->customProperties, mine);
    EXPECT_EQ(std::get<std::string>((*c)->CurrentRoom()->customProperties.at("STAGE_CONFIG")), "0|10|3");
  }
  // A ready flag later is a separate update carrying only its key.
  b->LocalPlayer()->SetCustomProperties({{"PLAYER_READY_TO_START", 12}, {"f", 0.5f}, {"flag", true}});
  ASSERT_TRUE(h.Until([&] { return a.Count(T::PlayerPropertiesUpdate) == 2; }));
  // The three keys are those of the second call alone; the skin and id values set earlier are not
  // sent again.
  EXPECT_EQ(a.Last(T::PlayerPropertiesUpdate)->changed.size(), 3u);

  // This client joins after all the updates, so the values it holds must have come with the join,
  // those of the player as well as those of the room.
  auto& late = h.InRoom("late", false);
  EXPECT_EQ(late->CurrentRoom()->GetPlayer(b->LocalActor())->customProperties.at("PLAYER_READY_TO_START"),
            PropertyValue(12));
  EXPECT_EQ(late->CurrentRoom()->customProperties.at("RACE_TIME_START_MS"), PropertyValue(-5));
}

TEST(NetworkObjects, LateJoinerGetsCacheLeaverTakesOwnObjects) {
  NetHarness h;
  auto& host = h.InRoom("host", true);
  auto& b = h.InRoom("b", false);
  const int racer = b->AllocateViewId();
  const int obstacle = host->AllocateViewId();
  const int hostRacer = host->AllocateViewId();
  b->SendInstantiate({racer, "Racer", {1, 0, 2}, {}, false});
  ASSERT_TRUE(h.Until([&] { return host.Count(T::Instantiate) == 1; }));
  host->SendInstantiate({obstacle, "Spinner", {0, 0, 40}, {}, true});
  host->SendInstantiate({hostRacer, "Racer", {0, 0, 0}, {}, false});
  // The host's count stays at 1, which is b's racer: a client gets no Instantiate event for an
  // object it sent itself. b's two are the obstacle and the host's racer.
  ASSERT_TRUE(h.Until([&] { return host.Count(T::Instantiate) == 1 && b.Count(T::Instantiate) == 2; }));

  auto& late = h.InRoom("late", false);
  ASSERT_TRUE(h.Until([&] { return late.Count(T::Instantiate) == 3; }));
  std::vector<int> order;
  for (auto& e : late.events)
    if (e.type == T::Instantiate) order.push_back(e.viewId);
  EXPECT_EQ(order, (std::vector<int>{racer, obstacle, hostRacer}));  // creation order
  // The newest event must be the host's racer at z 0; the spinner's would give 40.
  EXPECT_EQ(late.events.back().spawn.position.z, 0);

  // b leaves: its racer goes on everybody else; the host's room object stays.
  b->LeaveRoom();
  ASSERT_TRUE(h.Until([&] { return late.Count(T::Destroy) == 1 && host.Count(T::Destroy) == 1; }));
  EXPECT_EQ(late.Last(T::Destroy)->viewId, racer);
  auto& later = h.InRoom("later", false);
  // Two objects instead of three: b's racer left the cache together with b.
  ASSERT_TRUE(h.Until([&] { return later.Count(T::Instantiate) == 2; }));

  // A destroy by the owner reaches the others and leaves the cache.
  host->SendDestroy(hostRacer);
  ASSERT_TRUE(h.Until([&] { return later.Count(T::Destroy) == 1; }));
  auto& last = h.InRoom("last", false);
  ASSERT_TRUE(h.Until([&] { return last.Count(T::Instantiate) == 1; }));
  EXPECT_EQ(last.Last(T::Instantiate)->viewId, obstacle);
}

// A joiner gets, after the objects, each player's properties as the updates they were set in
// (what one update later replaced is left out), and each object's last kept call of each name.
TEST(NetworkObjects, LateJoinerGetsPlayersUpdatesAndKeptCalls) {
  NetHarness h;
  auto& host = h.InRoom("host", true);
  auto& b = h.InRoom("b", false);
  const int bot = host->AllocateViewId();
  const int gone = host->AllocateViewId();
  host->SendInstantiate({bot, "Racer", {}, {}, true});
  host->SendInstantiate({gone, "Racer", {}, {}, true});
  host->SendRpc(bot, "SetUpBotRPC", proto::RpcTarget::AllViaServer, {int32_t{1}}, true);
  host->SendRpc(bot, "SetUpBotRPC", proto::RpcTarget::AllViaServer, {int32_t{2}}, true);  // replaces the first
  host->SendRpc(bot, "AttackRPC", proto::RpcTarget::All, {}, false);                       // not kept
  host->SendRpc(gone, "SetUpBotRPC", proto::RpcTarget::AllViaServer, {int32_t{3}}, true);
  host->SendDestroy(gone);  // its kept call goes with it
  b->LocalPlayer()->SetCustomProperties({{"SKIN_SELECTED", 3}, {"PLAYER_ID", std::string("Bee")}, {"SKIN_SPEED", 1}});
  b->LocalPlayer()->SetCustomProperties({{"PLAYER_READY_TO_START", 3}});
  b->LocalPlayer()->SetCustomProperties({{"SKIN_SPEED", 4}});
  ASSERT_TRUE(h.Until([&] { return host.Count(T::PlayerPropertiesUpdate) == 3 && b.Count(T::Rpc) == 4; }));

  auto& late = h.InRoom("late", false);
  ASSERT_TRUE(h.Until([&] { return late.Count(T::PlayerPropertiesUpdate) == 3 && late.Count(T::Rpc) == 1; }));
  std::vector<std::string> seen;
  for (const NetEvent& e : late.events) {
    if (e.type == T::Instantiate) seen.push_back("made " + std::to_string(e.viewId == bot));
    if (e.type == T::Rpc) seen.push_back(e.text + " " + std::to_string(std::get<int32_t>(e.args.at(0))));
    if (e.type == T::PlayerPropertiesUpdate) {
      EXPECT_EQ(e.actor, b->LocalActor());
      std::string keys;
      for (auto& [k, v] : e.changed) keys += k + ";";
      seen.push_back(keys);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"made 1", "SetUpBotRPC 2", "PLAYER_ID;SKIN_SELECTED;",
                                            "PLAYER_READY_TO_START;", "SKIN_SPEED;"}));
  EXPECT_EQ(late->CurrentRoom()->GetPlayer(b->LocalActor())->customProperties.at("SKIN_SPEED"), PropertyValue(4));
}

TEST(NetworkObjects, SceneLoadReachesOthersAndLateJoiners) {
  NetHarness h;
  auto& host = h.InRoom("host", true);
  auto& b = h.InRoom("b", false);
  host->SendLoadLevel("01");
  ASSERT_TRUE(h.Until([&] { return b.Count(T::LoadLevel) == 1; }));
  EXPECT_EQ(b.Last(T::LoadLevel)->text, "01");
  b->SendLoadLevel("0");  // not the host: refused, the room stays in "01"
  // Waiting for the refusal makes sure the server has dealt with b's request before the next
  // client joins. Without it, the scene check could pass merely because the request had not
  // arrived yet.
  ASSERT_TRUE(h.Until([&] { return b.Count(T::Refused) == 1; }));
  auto& late = h.InRoom("late", false);
  EXPECT_EQ(late->CurrentRoom()->scene, "01");
  EXPECT_EQ(late.Last(T::JoinedRoom)->text, "01");
}

// A receiver gets the states relayed to it as one batch once every other player of its room has
// been heard from, and sooner when a sender's next state would join its older one.
TEST(StateRelay, BatchesPerReceiverTick) {
  struct Case {
    const char* name;
    std::vector<int> senders;                  // 0 = a, 1 = b, in the order they send
    std::vector<std::vector<int>> batchesAtC;  // the senders whose state each batch holds
  };
  // In the second case a's first state is held back because b has not been heard. a's second state
  // would join it, so the first goes out alone as {0}. b's state then completes the set and {0, 1}
  // follows.
  const std::vector<Case> cases = {
      {"everybody else heard", {0, 1}, {{0, 1}}},
      {"a sender heard twice", {0, 0, 1}, {{0}, {0, 1}}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    RoomServerSettings s;
    s.stateBatchUs = 60'000'000;  // no batch goes out on its wait within the test
    NetHarness h(s);
    LoggedClient* senders[] = {&h.InRoom("a", true), &h.InRoom("b", false)};
    auto& c = h.InRoom("c", false);
    int views[2];
    for (int i = 0; i < 2; ++i) {
      views[i] = (*senders[i])->AllocateViewId();
      (*senders[i])->SendInstantiate({views[i], "Racer", {}, {}, false});
    }
    ASSERT_TRUE(h.Until([&] { return c.Count(T::Instantiate) == 2; }));
    for (int who : tc.senders) {
      const uint64_t before = h.server().metrics().messagesIn;
      (*senders[who])->SendState({{views[who], std::vector<uint8_t>(8, static_cast<uint8_t>(who))}});
      // The next state is sent only after the server has counted this one. The batches depend on
      // arrival order, and datagrams from two clients could otherwise arrive either way round.
      ASSERT_TRUE(h.Until([&] { return h.server().metrics().messagesIn == before + 1; }));
    }
    ASSERT_TRUE(h.Until([&] { return c.Count(T::State) == tc.batchesAtC.size(); }));
    std::vector<std::vector<int>> got;
    for (auto& e : c.events) {
      if (e.type != T::State) continue;
      got.emplace_back();
      // Turns view ids back into sender indexes. The order within a batch is kept, so the
      // comparison below checks that as well.
      for (auto& st : e.states) got.back().push_back(st.viewId == views[0] ? 0 : 1);
    }
    EXPECT_EQ(got, tc.batchesAtC);
    // The relay went through the server's batched socket calls, not one call per datagram.
    EXPECT_GT(h.server().metrics().datagramsBatched, 0u);
  }
}

TEST(StateRelay, ManyObjectsTravelInMessagesOfOneDatagramEach) {
  using proto::StateEntry;
  // A host's course pieces and racers: a send tick larger than a datagram. Sent as one message,
  // ENet would fragment it reliably and hold the stream behind any lost fragment.
  NetHarness h;
  auto& a = h.InRoom("a", true);
  auto& b = h.InRoom("b", false);
  std::vector<StateEntry> entries;
  for (int i = 0; i < 60; ++i) {
    entries.push_back({a->AllocateViewId(), std::vector<uint8_t>(100, static_cast<uint8_t>(i))});
    a->SendInstantiate({entries.back().viewId, "Piece", {}, {}, false});
  }
  ASSERT_TRUE(h.Until([&] { return b.Count(T::Instantiate) == entries.size(); }));
  const uint64_t before = h.server().metrics().messagesIn;
  ASSERT_TRUE(a->SendState(entries));
  std::map<int, std::vector<uint8_t>> got;
  ASSERT_TRUE(h.Until([&] {
    for (auto& e : b.events)
      if (e.type == T::State)
        for (auto& st : e.states) got[st.viewId] = st.blob;
    return got.size() == entries.size();
  }));
  for (auto& e : entries) EXPECT_EQ(got[e.viewId], e.blob) << "view " << e.viewId;
  size_t bytes = 0;
  for (auto& e : entries) bytes += proto::StateEntryBytes(e);
  const uint64_t messages = h.server().metrics().messagesIn - before;
  EXPECT_GE(messages * (proto::kStateDatagramBytes - proto::kStateHeaderBytes), bytes) << messages << " messages";
}

TEST(ServerClock, ClientsAgreeWithServer) {
  // The second round runs the server's clock at another rate, which the clients have to follow
  // too.
  for (double rate : {1.0, 4.0}) {
    SCOPED_TRACE(rate);
    RoomServerSettings s;
    s.clockRate = rate;
    NetHarness h(s);
    auto& a = h.Connected("a");
    auto& b = h.Connected("b");
    ASSERT_TRUE(h.Until([&] { return a->clockSynced() && b->clockSynced(); }));
    for (int i = 0; i < 200; ++i) h.Pump();  // a few more samples to pick the best from
    uint32_t server = h.server().ServerTime();
    // The unsigned subtraction wraps, and the cast makes the result a signed distance, so the
    // check holds even across the counter's overflow: 5 - 4294967290 gives 11.
    int32_t da = static_cast<int32_t>(a->ServerTimestamp() - server);
    int32_t db = static_cast<int32_t>(b->ServerTimestamp() - server);
    EXPECT_LE(std::abs(da), 10);
    EXPECT_LE(std::abs(db), 10);
    // Not implied by the two checks above: with one client 10 ahead and the other 10 behind, both
    // would pass while differing by 20.
    EXPECT_LE(std::abs(da - db), 10);
  }
}

// A server that never answers ends the attempt with ConnectFailed instead of "connecting" for ever.
TEST(Connection, SilentServerFailsAfterTheConnectTimeout) {
  SilentPort silent;
  NetClient c;
  c.settings().connectTimeoutMs = 200;
  ASSERT_TRUE(c.Connect("127.0.0.1", silent.port(), {"Kemo1", kTestPassword, ""}, "v1"));
  std::optional<NetEvent> ev;
  for (int i = 0; i < 4000 && !ev; ++i) {
    c.Service();
    ev = c.NextEvent();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->type, T::Disconnected);
  EXPECT_EQ(ev->cause, DisconnectCause::ConnectFailed);
  EXPECT_EQ(c.lastDisconnectCause(), DisconnectCause::ConnectFailed);
  EXPECT_EQ(c.state(), ClientState::Disconnected);
}

TEST(Connection, WrongPasswordIsRejected) {
  NetHarness h;
  auto& bad = h.AddClient("Kemo5", "v1", "guess");
  ASSERT_TRUE(h.Until([&] { return bad.Count(T::Disconnected) == 1; }));
  EXPECT_EQ(bad.Last(T::Disconnected)->cause, DisconnectCause::AuthenticationFailed);
  // The rejection must come before the client is ever told that it is connected, not as a later
  // disconnect.
  EXPECT_EQ(bad.Count(T::ConnectedToMaster), 0u);
  EXPECT_FALSE(bad->IsConnected());
}

}  // namespace
}  // namespace rr::test
