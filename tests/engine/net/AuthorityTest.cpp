// The server trusts no client: every forbidden or malformed message from a player who is not
// the host is refused or costs that player its connection, the others see nothing of it, and
// the server keeps serving.
#include <gtest/gtest.h>

#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {

using T = NetEvent::Type;
using namespace proto;

// What the rogue experiences. Refused: it gets a Refused event and stays connected. Ignored: it
// stays connected and no answer is awaited. Dropped: it is disconnected with ProtocolError. In all
// three the other players must see nothing of the attempt.
enum class Outcome { Refused, Ignored, Dropped };

// Host, watcher and their two objects last for the whole test, while rogue and rogueObject are
// replaced for each case. The pointers stay valid as more clients join, because the harness holds
// every client through its own unique_ptr.
struct World3 {
  LoggedClient* host;
  LoggedClient* watcher;
  LoggedClient* rogue;
  int hostObject, roomObject, rogueObject;
};

// act receives the World3 as an argument because the rogue it uses does not exist yet when the
// table is built.
struct Case {
  const char* name;
  Outcome outcome;
  std::function<void(World3&)> act;
};

std::vector<uint8_t> Raw(std::initializer_list<uint8_t> b) { return b; }

TEST(Authority, ForbiddenAndMalformedMessagesChangeNothingForOthers) {
  NetHarness h;
  World3 w{};
  w.host = &h.InRoom("host", true);
  w.watcher = &h.InRoom("watcher", false);
  NetClient& host = *w.host->client;
  w.hostObject = host.AllocateViewId();
  w.roomObject = host.AllocateViewId();
  // The last field marks a room object: the racer belongs to the host player, the spinner to the
  // room. The cases below attack both kinds of ownership.
  host.SendInstantiate({w.hostObject, "Racer", {}, {}, false});
  host.SendInstantiate({w.roomObject, "Spinner", {}, {}, true});
  // Wait for both, so that these events are already in the watcher's log before any case starts.
  ASSERT_TRUE(h.Until([&] { return w.watcher->Count(T::Instantiate) == 2; }));

  // The oversized cases go one past the limit, kMaxText + 1 characters and kMaxPacket + 1 bytes.
  const std::vector<Case> cases = {
      {"set another player's properties", Outcome::Refused,
       [](World3& w) { (*w.rogue)->SetPlayerProperties((*w.host)->LocalActor(), {{"SKIN_SELECTED", 1}}); }},
      {"destroy another player's object", Outcome::Refused, [](World3& w) { (*w.rogue)->SendDestroy(w.hostObject); }},
      {"destroy a room object while not host", Outcome::Refused, [](World3& w) { (*w.rogue)->SendDestroy(w.roomObject); }},
      {"create a room object while not host", Outcome::Refused,
       [](World3& w) { (*w.rogue)->SendInstantiate({(*w.rogue)->AllocateViewId(), "Spinner", {}, {}, true}); }},
      {"create under another player's view id", Outcome::Refused,
       [](World3& w) { (*w.rogue)->SendInstantiate({w.hostObject + 50, "Racer", {}, {}, false}); }},
      {"remote call on another player's object", Outcome::Refused,
       [](World3& w) { (*w.rogue)->SendRpc(w.hostObject, "AttackRPC", RpcTarget::All, {}); }},
      {"remote call on a room object while not host", Outcome::Refused,
       [](World3& w) { (*w.rogue)->SendRpc(w.roomObject, "AbrirRPC", RpcTarget::AllViaServer, {}); }},
      {"load a scene while not host", Outcome::Refused, [](World3& w) { (*w.rogue)->SendLoadLevel("01"); }},
      {"stream another player's object", Outcome::Ignored,
       [](World3& w) { (*w.rogue)->SendState({{w.hostObject, std::vector<uint8_t>(8, 0)}}); }},
      {"truncated message", Outcome::Dropped, [](World3& w) { (*w.rogue)->SendRaw(Raw({7, 1, 2}), kChannelReliable); }},
      {"unknown message number", Outcome::Dropped, [](World3& w) { (*w.rogue)->SendRaw(Raw({200}), kChannelReliable); }},
      {"oversized property value", Outcome::Dropped,
       [](World3& w) {
         (*w.rogue)->SendRaw(Writer(Msg::SetRoomProps).Update({{"k", Value{std::string(kMaxText + 1, 'x')}}}).data(),
                             kChannelReliable);
       }},
      {"oversized packet", Outcome::Dropped,
       [](World3& w) { (*w.rogue)->SendRaw(std::vector<uint8_t>(kMaxPacket + 1, 5), kChannelReliable); }},
      {"state on the reliable channel", Outcome::Dropped,
       [](World3& w) { (*w.rogue)->SendRaw(EncodeState({{w.rogueObject, {}}}), kChannelReliable); }},
      {"second authentication", Outcome::Dropped,
       [](World3& w) { (*w.rogue)->SendRaw(EncodeAuth({"host", kTestPassword, "v1"}), kChannelReliable); }},
  };

  // Each case gets a new rogue with its own name, since the previous one was disconnected or has
  // left the room.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.rogue = &h.InRoom("rogue" + std::to_string(n++), false);
    NetClient& rogue = *w.rogue->client;
    w.rogueObject = rogue.AllocateViewId();
    rogue.SendInstantiate({w.rogueObject, "Racer", {}, {}, false});
    // Last cannot be null here, as the watcher has already logged the host's two objects.
    // Comparing the id makes sure it is this rogue's racer that arrived.
    ASSERT_TRUE(h.Until([&] { return w.watcher->Last(T::Instantiate)->viewId == w.rogueObject; }));
    // Baselines: only events logged after these positions are judged, which leaves out the rogue's
    // own arrival and the creation of its racer.
    const size_t hostSeen = w.host->events.size(), watcherSeen = w.watcher->events.size();

    c.act(w);
    if (c.outcome == Outcome::Dropped) {
      ASSERT_TRUE(h.Until([&] { return w.rogue->Count(T::Disconnected) == 1; }));
      EXPECT_EQ(w.rogue->Last(T::Disconnected)->cause, DisconnectCause::ProtocolError);
      // Last alone would be satisfied by an earlier rogue's departure from the second case on.
      // Requiring PlayerLeft as the newest event ties the wait to this rogue.
      ASSERT_TRUE(h.Until([&] { return w.watcher->Last(T::PlayerLeft) && w.watcher->events.back().type == T::PlayerLeft; }));
    } else {
      // An ignored message has no reply to wait for, so that case relies on the marker alone.
      if (c.outcome == Outcome::Refused) {
        ASSERT_TRUE(h.Until([&] { return w.rogue->Count(T::Refused) == 1; }));
      }
      // A marker behind the attempt: once the others see it, the attempt would have reached them.
      rogue.LocalPlayer()->SetCustomProperties({{"marker", 1}});
      // The size checks require an event newer than the baseline, and both observers must have the
      // marker before their logs are judged.
      ASSERT_TRUE(h.Until([&] {
        return w.watcher->events.size() > watcherSeen && w.watcher->events.back().type == T::PlayerPropertiesUpdate &&
               w.host->events.size() > hostSeen && w.host->events.back().type == T::PlayerPropertiesUpdate;
      }));
      for (int i = 0; i < 50; ++i) h.Pump();  // streams travel unordered with the marker
      EXPECT_TRUE(rogue.IsConnected());
      // Leaving brings the room back to host and watcher before the next rogue joins.
      rogue.LeaveRoom();
      ASSERT_TRUE(h.Until([&] { return w.watcher->events.back().type == T::PlayerLeft; }));
    }
    // What the others saw: the marker (if any), the rogue's own object going, its departure.
    for (auto seen : {std::make_pair(w.host, hostSeen), std::make_pair(w.watcher, watcherSeen)})
      for (size_t i = seen.second; i < seen.first->events.size(); ++i) {
        const NetEvent& e = seen.first->events[i];
        // A refused attempt may leave the marker update, the Destroy of rogueObject and
        // PlayerLeft; a dropped one sends no marker. A Destroy carrying hostObject or roomObject,
        // or a remote call, fails the check.
        bool expected = e.type == T::PlayerLeft || (e.type == T::Destroy && e.viewId == w.rogueObject) ||
                        (e.type == T::PlayerPropertiesUpdate && e.changed.count("marker"));
        EXPECT_TRUE(expected) << "unexpected event " << static_cast<int>(e.type);
      }
  }

  // The room is as the host left it, and the server still takes new players.
  auto& late = h.InRoom("late", false);
  // The two objects are the host's racer and the room's spinner, so both survived the attempts to
  // destroy them.
  ASSERT_TRUE(h.Until([&] { return late.Count(T::Instantiate) == 2; }));
  // Would hold SKIN_SELECTED if the first case had got through.
  EXPECT_TRUE(late->CurrentRoom()->GetPlayer(host.LocalActor())->customProperties.empty());
  // Would be "01" if the rogue's scene load had been accepted.
  EXPECT_TRUE(late->CurrentRoom()->scene.empty());
  // Would contain "k" if the oversized property had been stored.
  EXPECT_TRUE(late->CurrentRoom()->customProperties.empty());
  // The host role has not moved, although a rogue joined and left in every case.
  EXPECT_EQ(late->CurrentRoom()->masterClientId, host.LocalActor());
}

}  // namespace
}  // namespace rr::test
