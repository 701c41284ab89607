// Hostile clients against the server's message decoding and the books a room keeps. Each record
// of the input (see FuzzRecords.h) is one packet from one of four clients: its first byte picks
// the sender, the rest is the packet. What decodes must encode back to the same bytes, and the
// room the decoded operations are applied to must stay consistent after each one: every cached
// object found again by its view id, owner counts that add up, bounded properties and kept calls,
// a host that is one of its players. The relayed state batch is decoded by every client, so a
// hostile server's batch is fed here too. A crash, a sanitizer report or a broken rule is a find.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "fuzz/FuzzRecords.h"
#include "server/Protocol.h"
#include "server/Room.h"
#include "server/SeatTicket.h"
#include "server/Sha256.h"

using namespace rr;
using namespace rr::proto;

namespace {

constexpr const char* kFleetSecret = "fuzz-fleet-secret";

void Require(bool holds) {
  if (!holds) std::abort();
}

// Canonical messages come back byte for byte when encoded again.
void RequireSame(const std::vector<uint8_t>& again, const uint8_t* data, size_t size) {
  Require(again.size() == size && std::equal(again.begin(), again.end(), data));
}

void RequireConsistent(Room& room) {
  std::map<int32_t, int> owned;
  size_t i = 0;
  for (const RoomObject& o : room.objects()) {
    const RoomObject* found = room.FindObject(o.spawn.viewId);
    Require(found == &room.objects()[i++]);
    if (!o.spawn.roomOwned) ++owned[o.ownerActor];
    Require(o.calls.size() <= kMaxKeptCalls);
  }
  Require(room.objects().size() <= Room::kMaxObjects);
  for (auto& [actor, n] : owned) Require(room.ObjectsOwnedBy(actor) == n);
  Require(room.props().size() <= kMaxPropsTotal);
  for (const RoomPlayer& p : room.players()) {
    Require(p.props.size() <= kMaxPropsTotal);
    // The updates a joiner replays rebuild exactly the player's properties.
    Props replayed;
    for (const Props& u : p.updates) replayed.insert(u.begin(), u.end());
    Require(replayed == p.props);
  }
  if (room.empty()) Require(room.hostActor() == 0);
  else Require(room.FindPlayer(room.hostActor()) != nullptr);
}

// A ticket body with a valid signature reaches the ticket's own reader; what opens is canonical.
void TicketBody(const uint8_t* data, size_t size) {
  std::vector<uint8_t> signedBytes(data, data + size);
  Sha256::Digest mac = Sha256::Hmac(kFleetSecret, std::string_view(reinterpret_cast<const char*>(data), size));
  signedBytes.insert(signedBytes.end(), mac.begin(), mac.end());
  if (auto t = SeatTicket::Open(signedBytes, kFleetSecret)) Require(t->Sign(kFleetSecret) == signedBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Room room(1, {"Room", 10, true, true, true}, "v1");
  std::map<uint32_t, int32_t> actorOf;  // session → actor while in the room
  uint32_t nextSession = 1;
  auto join = [&](uint32_t session) {
    if (!actorOf.count(session) && room.HasFreePlace()) actorOf[session] = room.AddPlayer(session, "user").actor;
  };
  // The first two clients are in the room from the start: the host and a guest.
  join(nextSession++);
  join(nextSession++);

  for (const fuzz::Record& rec : fuzz::Records(data, size)) {
    if (rec.size < 2 || rec.size - 1 > kMaxPacket) continue;
    const uint32_t session = 1 + rec.data[0] % 4;
    const uint8_t* msg = rec.data + 1;
    const size_t len = rec.size - 1;
    auto me = actorOf.find(session);
    RoomPlayer* player = me == actorOf.end() ? nullptr : room.FindPlayer(me->second);
    Reader r(msg + 1, len - 1);
    switch (static_cast<Msg>(msg[0])) {
      case Msg::Auth:
        if (auto m = DecodeAuth(r)) RequireSame(EncodeAuth(*m), msg, len);
        break;
      case Msg::JoinRandom:
        if (DecodeEmpty(r)) join(session);
        break;
      case Msg::CreateRoom:
        if (auto m = DecodeCreateRoom(r)) RequireSame(EncodeCreateRoom(*m), msg, len);
        break;
      case Msg::LeaveRoom:
        if (DecodeEmpty(r) && player) {
          const int32_t actor = player->actor;
          const bool wasHost = room.hostActor() == actor;
          Room::Departure d = room.RemovePlayer(actor);
          actorOf.erase(session);
          for (int32_t viewId : d.removedObjects) Require(room.FindObject(viewId) == nullptr);
          Require(d.newHost.has_value() == (wasHost && !room.empty()));
        }
        break;
      case Msg::SetPlayerProps:
        if (auto m = DecodeSetPlayerProps(r)) {
          auto again = Writer(Msg::SetPlayerProps).I32(m->actor).Update(m->update).data();
          Reader back(again.data() + 1, again.size() - 1);
          auto m2 = DecodeSetPlayerProps(back);
          Require(m2 && m2->update == m->update && m2->actor == m->actor);
          if (player) room.SetPlayerProps(*player, m->update);
        }
        break;
      case Msg::SetRoomProps:
        if (auto u = DecodeSetRoomProps(r)) room.SetRoomProps(*u);
        break;
      case Msg::Rpc:
        if (auto m = DecodeRpc(r)) {
          RequireSame(EncodeRpc(*m), msg, len);
          if (player && m->keepForLateJoiners) {
            Writer w(Msg::RpcEvent);
            w.I32(player->actor).I32(m->viewId).Str(m->method).U8(static_cast<uint8_t>(m->target));
            WriteArgs(w, m->args);
            room.KeepCall(m->viewId, m->method, w.data());
          }
        }
        break;
      case Msg::Instantiate:
        if (auto m = DecodeInstantiate(r)) {
          RequireSame(EncodeInstantiate(*m), msg, len);
          if (player && room.AddObject(player->actor, *m)) Require(room.FindObject(m->viewId) != nullptr);
        }
        break;
      case Msg::Destroy:
        if (auto v = DecodeDestroy(r)) {
          room.RemoveObject(*v);
          Require(room.FindObject(*v) == nullptr);
        }
        break;
      case Msg::LoadLevel:
        if (auto scene = DecodeLoadLevel(r)) {
          const uint32_t generation = room.sceneGeneration();
          room.LoadScene(*scene);
          Require(room.sceneGeneration() == generation + 1);
          for (const RoomObject& o : room.objects()) Require(o.spawn.sceneGeneration >= room.sceneGeneration());
        }
        break;
      case Msg::State:
        if (auto m = DecodeState(r)) RequireSame(EncodeState(*m), msg, len);
        break;
      case Msg::StateBatch:
        if (auto m = DecodeStateBatch(r)) RequireSame(EncodeStateBatch(*m), msg, len);
        break;
      case Msg::Ping:
        if (auto t = DecodePing(r)) RequireSame(Writer(Msg::Ping).U32(*t).data(), msg, len);
        break;
      case Msg::JoinTicket: {
        std::vector<uint8_t> ticket = r.Bytes(kMaxTicket);
        if (r.Done()) SeatTicket::Open(ticket, kFleetSecret);
        TicketBody(msg + 1, len - 1);
        break;
      }
      default: DecodeEmpty(r); break;
    }
    RequireConsistent(room);
  }
  return 0;
}
