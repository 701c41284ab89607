// The room server's limits on what one client may cost the others: auth deadlines, stale ENet
// handshakes, per-peer budgets of messages and bytes, and bounded outgoing queues. The handshake
// limits themselves run in the socket layer (HandshakeGuard), which sees every datagram.
#include <malloc.h>

#include <spdlog/spdlog.h>

#include "server/internal/RoomServerImpl.h"

namespace rr {

using namespace proto;

namespace {
constexpr int64_t kSweepUs = 50'000;       // auth deadlines are this exact
constexpr int64_t kSlotSweepUs = 250'000;  // handshake timeouts and queue bounds: a walk of every peer
constexpr int64_t kTidyUs = 1'000'000;     // forgetting idle sources and addresses
}  // namespace

RoomServer::Impl::Impl(const RoomServerSettings& s)
    : settings(s),
      guard(HandshakeLimits{s.handshakeBurstPerSource, s.handshakesPerSourcePerSecond, s.handshakeBurstPerAddress,
                            s.handshakesPerAddressPerSecond, s.reservedSlotsPercent}),
      authThrottle(AuthThrottleLimits{s.authFreeFailures, int64_t{s.authDelayMs} * 1000, int64_t{s.authDelayMaxMs} * 1000}) {}

void RoomServer::Impl::Sweep(int64_t nowUs) {
  if (nowUs - lastSweepUs < kSweepUs) return;
  const bool tidy = nowUs / kTidyUs != lastSweepUs / kTidyUs;
  const bool slots = nowUs / kSlotSweepUs != lastSweepUs / kSlotSweepUs;
  lastSweepUs = nowUs;
  while (!awaitingAuth.empty() && awaitingAuth.front().first <= nowUs) {
    ServerSession* s = SessionOf(awaitingAuth.front().second);
    awaitingAuth.pop_front();
    if (!s || s->authenticated || s->dropping) continue;
    ++authTimeouts;
    Drop(*s, DisconnectReason::NotAuthenticated, fmt::format("no authentication within {} ms", settings.authTimeoutMs));
  }
  if (slots) {
    for (size_t h = 0; h < hosts.size(); ++h) TimeOutHandshakes(h, nowUs);
    for (auto& [id, s] : sessions)
      if (s.peer && !s.dropping) CheckQueue(s);
  }
  if (tidy) {
    guard.Tidy(nowUs);
    authThrottle.Tidy(nowUs);
    // What peers and rooms that have gone held (a flooder's queue, a room of thousands of
    // objects) is free but stays with the process until the allocator hands it back.
    if (shedSinceTrim) malloc_trim(0);
    shedSinceTrim = false;
  }
}

void RoomServer::Impl::CountSlots(size_t host) {
  const ENetHost* h = hosts[host];
  size_t used = 0;
  for (size_t i = 0; i < h->peerCount; ++i) used += h->peers[i].state != ENET_PEER_STATE_DISCONNECTED;
  guard.SetSlots(host, used, h->peerCount);
}

void RoomServer::Impl::TimeOutHandshakes(size_t host, int64_t nowUs) {
  ENetHost* h = hosts[host];
  HandshakeWatch& w = handshakes[host];
  w.sinceUs.resize(h->peerCount, 0);
  w.connectId.resize(h->peerCount, 0);
  size_t freed = 0, used = 0;
  const bool timeouts = settings.handshakeTimeoutMs > 0;
  // One walk over the slots: the reserve's count of slots in use is taken on the way.
  for (size_t i = 0; i < h->peerCount; ++i) {
    ENetPeer* p = &h->peers[i];
    if (p->state == ENET_PEER_STATE_DISCONNECTED) {
      w.sinceUs[i] = 0;
      continue;
    }
    ++used;
    if (!timeouts) continue;
    // A slot that ENet gave a connect and that never became one of our sessions.
    const bool shaking = !p->data && (p->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                                      p->state == ENET_PEER_STATE_CONNECTION_PENDING);
    if (!shaking) {
      w.sinceUs[i] = 0;
      continue;
    }
    if (w.sinceUs[i] == 0 || w.connectId[i] != p->connectID) {
      w.sinceUs[i] = nowUs;
      w.connectId[i] = p->connectID;
    } else if (nowUs - w.sinceUs[i] >= int64_t{settings.handshakeTimeoutMs} * 1000) {
      enet_peer_reset(p);
      w.sinceUs[i] = 0;
      ++freed;
      --used;
    }
  }
  guard.SetSlots(host, used, h->peerCount);
  if (freed > 0) {
    handshakesTimedOut += freed;
    shedSinceTrim = true;
    spdlog::warn("host {}: freed {} peer slots whose handshakes did not finish within {} ms", host, freed,
                 settings.handshakeTimeoutMs);
  }
}

bool RoomServer::Impl::WithinBudget(ServerSession& s, size_t size) {
  // Per second of the server's clock: real time sped up by clockRate, or the clock the server was
  // given (an embedded server in a game that steps as fast as it can sees a race's traffic in the
  // race's own time, however many of its seconds pass in one real one).
  const double rate = settings.clock ? 1.0 : settings.clockRate;
  const int64_t nowUs = settings.clock ? static_cast<int64_t>(settings.clock() * 1000.0) : passUs;
  if (!s.messageBudget.Take(1, settings.messagesPerSecond * rate, settings.messageBurst, nowUs)) {
    ++budgetDrops;
    Drop(s, DisconnectReason::OverBudget,
         fmt::format("more than {} messages at once or {:.0f} a second", settings.messageBurst,
                     settings.messagesPerSecond * rate));
    return false;
  }
  if (!s.byteBudget.Take(static_cast<double>(size), settings.bytesPerSecond * rate, settings.byteBurst, nowUs)) {
    ++budgetDrops;
    Drop(s, DisconnectReason::OverBudget,
         fmt::format("more than {} bytes at once or {:.0f} a second", settings.byteBurst, settings.bytesPerSecond * rate));
    return false;
  }
  return true;
}

bool RoomServer::Impl::CheckQueue(ServerSession& s) {
  const size_t maxMessages = static_cast<size_t>(std::max(0, settings.maxQueuedMessages));
  const size_t maxBytes = static_cast<size_t>(std::max(0, settings.maxQueuedBytes));
  if (maxMessages == 0 && maxBytes == 0) return true;
  size_t messages = 0, bytes = 0;
  const auto over = [&] { return (maxMessages > 0 && messages > maxMessages) || (maxBytes > 0 && bytes > maxBytes); };
  // Counting stops at the bound, so a long queue costs no more to look at than a full one.
  for (ENetList* list : {&s.peer->outgoingCommands, &s.peer->sentReliableCommands})
    for (ENetListIterator it = enet_list_begin(list); it != enet_list_end(list) && !over(); it = enet_list_next(it)) {
      ++messages;
      bytes += reinterpret_cast<const ENetOutgoingCommand*>(it)->fragmentLength;
    }
  if (!over()) return true;
  ++budgetDrops;
  Drop(s, DisconnectReason::OverBudget,
       fmt::format("over {} messages or {} bytes wait to be sent or acknowledged: it does not read", maxMessages, maxBytes));
  return false;
}

void RoomServer::Impl::Close(ServerSession& s, DisconnectReason reason) {
  if (s.dropping) return;
  Leave(s);
  s.dropping = true;
  if (!s.peer) return;
  enet_peer_timeout(s.peer, 0, 1000, 2000);
  enet_peer_disconnect(s.peer, static_cast<uint32_t>(reason));
}

}  // namespace rr
