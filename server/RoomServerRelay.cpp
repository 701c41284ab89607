// The relay of state streams: each receiver collects what its room's other players send during
// one tick and gets it as one message, since every datagram costs the server a send.
#include <bit>
#include <cstring>

#include "server/internal/RoomServerImpl.h"

namespace rr {

using namespace proto;

namespace {
constexpr size_t kStateBatchBytes = kStateDatagramBytes;
constexpr size_t kStateBatchHeader = 3;  // message number and entry count
}  // namespace

int64_t RoomServer::Impl::NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RoomServer::Impl::QueueState(Room& room, const uint8_t* entries, const std::vector<StateEntryView>& decoded,
                                  int32_t exceptActor) {
  const int64_t now = NowUs();
  const auto& players = room.players();
  // The sender's slot in the room marks its state in each receiver's batch (rooms hold at most 64).
  uint64_t from = 0;
  for (size_t i = 0; i < players.size() && i < 64; ++i)
    if (players[i].actor == exceptActor) from = uint64_t{1} << i;
  const int others = static_cast<int>(players.size()) - 1;  // senders each receiver hears
  for (const RoomPlayer& pl : players) {
    if (pl.actor == exceptActor) continue;
    ServerSession* s = SessionOf(pl.session);
    if (!s || !s->peer || s->dropping) continue;
    // A sender heard from twice means its receivers' tick is over: the older state goes out first.
    if (s->stateFrom & from) SendStateBatch(*s);
    const uint8_t* p = entries;
    for (const StateEntryView& e : decoded) {
      const size_t n = 6 + e.size;  // view id, blob length, blob
      if (s->stateOutCount > 0 &&
          (kStateBatchHeader + s->stateOut.size() + n > kStateBatchBytes || s->stateOutCount >= kMaxBatchEntries))
        SendStateBatch(*s);
      if (s->stateOutCount == 0) s->stateSinceUs = now;
      if (!s->stateQueued) {
        s->stateQueued = true;
        s->stateOut.reserve(kStateBatchBytes);
        stateWaiting.push_back(s->id);
      }
      s->stateOut.insert(s->stateOut.end(), p, p + n);
      ++s->stateOutCount;
      p += n;
    }
    s->stateFrom |= from;
    // Everybody else of the room has been heard from: nothing more is due this tick.
    if (settings.stateBatchUs > 0 && std::popcount(s->stateFrom) >= others) SendStateBatch(*s);
  }
}

void RoomServer::Impl::SendStateBatch(ServerSession& s) {
  s.stateFrom = 0;
  if (s.stateOutCount == 0) return;
  ENetPacket* p = enet_packet_create(nullptr, kStateBatchHeader + s.stateOut.size(), 0);
  p->data[0] = static_cast<uint8_t>(Msg::StateBatch);
  p->data[1] = static_cast<uint8_t>(s.stateOutCount);
  p->data[2] = static_cast<uint8_t>(s.stateOutCount >> 8);
  std::memcpy(p->data + kStateBatchHeader, s.stateOut.data(), s.stateOut.size());
  RecordRelayWait(NowUs() - s.stateSinceUs);
  if (!s.peer || s.dropping || enet_peer_send(s.peer, kChannelState, p) != 0) enet_packet_destroy(p);
  else ++messagesOut;
  // Capacity is kept: the session is a receiver again next tick.
  s.stateOut.clear();
  s.stateOutCount = 0;
}

int64_t RoomServer::Impl::FlushStates(bool all) {
  const int64_t now = NowUs();
  const int64_t wait = settings.stateBatchUs;
  int64_t next = -1;
  size_t kept = 0;
  for (uint32_t id : stateWaiting) {
    ServerSession* s = SessionOf(id);
    if (!s) continue;
    if (s->stateOutCount > 0 && !all && now - s->stateSinceUs < wait) {
      const int64_t due = s->stateSinceUs + wait - now;
      next = next < 0 ? due : std::min(next, due);
      stateWaiting[kept++] = id;
      continue;
    }
    SendStateBatch(*s);
    s->stateQueued = false;
  }
  stateWaiting.resize(kept);
  return next;
}

}  // namespace rr
