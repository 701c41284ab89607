#include "server/RoomServer.h"

#include <fstream>
#include <mutex>
#include <random>

#include <spdlog/spdlog.h>

#include "server/LocalLink.h"
#include "server/LogSafe.h"
#include "server/internal/RoomServerImpl.h"

namespace rr {

using namespace proto;

namespace {
// A host's bound on one ENet packet, both ways. The largest the server builds (a room's join
// message with every property of a full 64-player room) stays below it; ENet's own 32 MiB would
// let one peer's fragments claim that much memory.
constexpr size_t kHostPacketBytes = 4 * 1024 * 1024;
// Data one peer may have waiting for the server to take it (whole packets and fragments).
constexpr size_t kHostWaitingBytes = 1024 * 1024;

void EnsureEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) spdlog::error("enet_initialize failed");
    std::atexit(enet_deinitialize);
  });
}
}  // namespace

RoomServer::RoomServer(RoomServerSettings settings) : settings_(std::move(settings)) {
  impl_ = std::make_unique<Impl>(settings_);
}

RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Start() {
  if (started_) return true;
  if (settings_.password.empty()) {
    spdlog::error("room server: no password set; refusing to start");
    return false;
  }
  EnsureEnet();
  ENetAddress addr{};
  if (enet_address_set_host_ip(&addr, settings_.bindAddress.c_str()) != 0) {
    spdlog::error("room server: bad bind address '{}'", settings_.bindAddress);
    return false;
  }
  const int hosts = std::max(1, settings_.hosts);
  const size_t peers = static_cast<size_t>(std::clamp(settings_.maxPeersPerHost, 1, 4095));
  for (int i = 0; i < hosts; ++i) {
    addr.port = settings_.port == 0 ? 0 : static_cast<uint16_t>(settings_.port + i);
    ENetHost* h = enet_host_create(&addr, peers, kChannelCount, 0, 0);
    if (!h) {
      spdlog::error("room server: cannot listen on {}:{}", settings_.bindAddress, addr.port);
      impl_->io.Clear();
      impl_->DestroyHosts();
      ports_.clear();
      return false;
    }
    if (settings_.receiveBufferBytes > 0)
      enet_socket_set_option(h->socket, ENET_SOCKOPT_RCVBUF, settings_.receiveBufferBytes);
    h->maximumPacketSize = kHostPacketBytes;
    h->maximumWaitingData = kHostWaitingBytes;
    ENetAddress bound{};
    enet_socket_get_address(h->socket, &bound);
    impl_->hosts.push_back(h);
    // Unbatched, the socket still goes through the batch for the handshake limits.
    impl_->io.Add(h->socket, settings_.batchedIo);
    if (settings_.inProcessClients) LocalLink::Watch(h->socket);
    ports_.push_back(bound.port);
  }
  impl_->io.SetFilter(&impl_->guard);
  impl_->handshakes.resize(impl_->hosts.size());
  if (!impl_->StartDirectory(ports_.front())) {
    impl_->io.Clear();
    impl_->DestroyHosts();
    ports_.clear();
    return false;
  }
  impl_->start = std::chrono::steady_clock::now();
  impl_->lastMetrics = impl_->start;
  started_ = true;
  spdlog::info("room server listening on {} port {}{}", settings_.bindAddress, ports_.front(),
               hosts > 1 ? fmt::format(" (+{} more)", hosts - 1) : "");
  return true;
}

void RoomServer::Poll(int timeoutMs) {
  if (!started_) return;
  auto& hosts = impl_->hosts;
  SocketBatch::Scope batching(impl_->io);
  // ENet's service walks every peer slot to send and hands out one event per call; with thousands
  // of peers that walk per event is what costs. So: one I/O pass per host (up to 256 datagrams
  // in, everything queued out), then every event that pass produced, without further I/O.
  auto handle = [&](ENetEvent& ev) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: impl_->OnConnect(ev.peer); break;
      case ENET_EVENT_TYPE_RECEIVE:
        impl_->OnReceive(ev.peer, ev.channelID, ev.packet->data, ev.packet->dataLength);
        enet_packet_destroy(ev.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT: impl_->OnDisconnect(ev.peer); break;
      default: break;
    }
  };
  // A host's pass takes at most 256 datagrams; only a host that hit that cap gets another pass
  // at once, the others' late arrivals wait for the next poll rather than cost another walk. A
  // host with a backlog still gets only a few passes, so the waiting batches go out between them.
  constexpr uint32_t kPassDatagrams = 256;
  constexpr int kPassesPerPoll = 4;
  auto drain = [&] {
    bool any = false;
    for (size_t hi = 0; hi < hosts.size(); ++hi) {
      ENetHost* h = hosts[hi];
      for (int round = 0; round < kPassesPerPoll; ++round) {
        const uint32_t before = h->totalReceivedPackets;
        impl_->passUs = Impl::NowUs();
        enet_host_service(h, nullptr, 0);
        impl_->io.Flush();  // acknowledgements and relays leave with the pass, not at the poll's end
        // Handshakes let in may have taken slots: the reserve for known addresses counts them.
        if (impl_->guard.admittedSinceCount(hi) > 0) impl_->CountSlots(hi);
        const uint32_t got = h->totalReceivedPackets - before;
        bool events = false;
        ENetEvent ev;
        while (enet_host_check_events(h, &ev) > 0) {
          events = true;
          handle(ev);
        }
        any |= events || got > 0;
        if (got < kPassDatagrams) break;
      }
    }
    return any;
  };
  if (settings_.minPassIntervalUs > 0) {
    // Wait out the rest of the interval; what arrives meanwhile is taken in one pass.
    auto nowUs = [] {
      return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    int64_t wait = lastPassUs_ + settings_.minPassIntervalUs - nowUs();
    if (wait > 0) {
      if (wait > timeoutMs * 1000LL) wait = timeoutMs * 1000LL;
      std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
    lastPassUs_ = nowUs();
  }
  impl_->PollDirectory();
  if (int64_t due = impl_->FlushStates(false); due >= 0) timeoutMs = std::min<int64_t>(timeoutMs, (due + 999) / 1000);
  // A pass that stopped at a bad datagram may leave read ones in the batch, unseen by select.
  if (!drain() && timeoutMs > 0 && !impl_->io.pending()) {
    ENetSocketSet set;
    ENET_SOCKETSET_EMPTY(set);
    ENetSocket maxSocket = 0;
    for (ENetHost* h : hosts) {
      ENET_SOCKETSET_ADD(set, h->socket);
      maxSocket = std::max(maxSocket, h->socket);
    }
    // The directory's answers wake the poll too, so a join does not wait out the timeout.
    if (impl_->fleet && impl_->fleet->wakeFd() >= 0) {
      ENET_SOCKETSET_ADD(set, impl_->fleet->wakeFd());
      maxSocket = std::max(maxSocket, impl_->fleet->wakeFd());
    }
    enet_socketset_select(maxSocket, &set, nullptr, static_cast<uint32_t>(timeoutMs));
    impl_->PollDirectory();
    drain();
  }
  impl_->FlushStates(settings_.stateBatchUs <= 0);
  for (ENetHost* h : hosts) enet_host_flush(h);
  impl_->io.Flush();
  impl_->datagramsBatched = impl_->io.sent() + impl_->io.received();
  for (ENetHost* h : hosts) {
    // ENet's counters are 32-bit; moved into 64-bit atomics that other threads may read.
    impl_->bytesIn += h->totalReceivedData;
    impl_->bytesOut += h->totalSentData;
    impl_->datagramsIn += h->totalReceivedPackets;
    impl_->datagramsOut += h->totalSentPackets;
    h->totalReceivedData = 0;
    h->totalSentData = 0;
    h->totalReceivedPackets = 0;
    h->totalSentPackets = 0;
  }
  impl_->handshakesRefused = impl_->guard.refused();
  impl_->Sweep(Impl::NowUs());
  if (settings_.metricsInterval > 0) impl_->LogMetrics();
}

void RoomServer::RunOnThread() {
  if (!started_ || thread_.joinable()) return;
  stopRequested_ = false;
  thread_ = std::thread([this] {
    while (!stopRequested_) Poll(2);
  });
}

void RoomServer::Stop() {
  if (thread_.joinable()) {
    stopRequested_ = true;
    thread_.join();
  }
  if (!started_) return;
  // Off the fleet's books at once rather than at the expiry of its entries.
  if (impl_->fleet) impl_->fleet->Unregister();
  impl_->fleet.reset();
  for (auto& [id, s] : impl_->sessions)
    if (s.peer) enet_peer_disconnect_now(s.peer, static_cast<uint32_t>(DisconnectReason::ServerStopping));
  impl_->io.Clear();
  impl_->DestroyHosts();
  impl_->sessions.clear();
  impl_->rooms.clear();
  impl_->roomByKey.clear();
  started_ = false;
}

uint32_t RoomServer::ServerTime() const { return impl_->Now(); }

RoomServerMetrics RoomServer::metrics() const {
  RoomServerMetrics m;
  m.messagesIn = impl_->messagesIn;
  m.messagesOut = impl_->messagesOut;
  m.bytesIn = impl_->bytesIn;
  m.bytesOut = impl_->bytesOut;
  m.datagramsIn = impl_->datagramsIn;
  m.datagramsOut = impl_->datagramsOut;
  m.datagramsBatched = impl_->datagramsBatched;
  m.rooms = impl_->roomCount;
  m.peers = impl_->peerCount;
  m.players = impl_->playerCount;
  m.reservations = impl_->reservations;
  m.redirects = impl_->redirects;
  m.ticketsRefused = impl_->ticketsRefused;
  m.directoryErrors = impl_->fleet ? impl_->fleet->errors() : 0;
  m.directoryUp = impl_->fleet && impl_->fleet->available();
  m.draining = impl_->drainingFlag;
  uint64_t below = 0;
  for (size_t i = 0; i < RoomServerMetrics::kRelayBuckets; ++i) m.relayWaits[i] = below += impl_->relayWaits[i];
  m.relayWaitUsSum = impl_->relayWaitUsSum;
  m.handshakesRefused = impl_->handshakesRefused;
  m.handshakesTimedOut = impl_->handshakesTimedOut;
  m.authTimeouts = impl_->authTimeouts;
  m.authFailures = impl_->authFailures;
  m.authThrottled = impl_->authThrottled;
  m.budgetDrops = impl_->budgetDrops;
  m.refusals = impl_->refusals;
  return m;
}

bool RoomServer::SecretEquals(const std::string& given, const std::string& expected) {
  const size_t n = std::max(given.size(), expected.size());
  volatile unsigned diff = given.size() == expected.size() ? 0u : 1u;
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
    unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
    diff = diff | static_cast<unsigned>(a ^ b);
  }
  return diff == 0;
}

std::string RoomServer::RandomPassword() {
  std::random_device rd;
  std::string out;
  static const char* hex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) out += hex[rd() & 15u];
  return out;
}

// ---- Impl: clock, metrics, connections, sending ----

void RoomServer::Impl::DestroyHosts() {
  for (ENetHost* h : hosts) {
    LocalLink::Unwatch(h->socket);
    enet_host_destroy(h);
  }
  hosts.clear();
}

uint32_t RoomServer::Impl::Now() const {
  if (settings.clock) return static_cast<uint32_t>(static_cast<uint64_t>(settings.clock()));
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms * settings.clockRate));
}

uint64_t RoomServer::Impl::TotalBytes() const { return bytesIn + bytesOut; }

void RoomServer::Impl::LogMetrics() {
  auto now = std::chrono::steady_clock::now();
  double dt = std::chrono::duration<double>(now - lastMetrics).count();
  if (dt < settings.metricsInterval) return;
  uint64_t in = messagesIn, out = messagesOut, bytes = TotalBytes();
  spdlog::info("rooms {} peers {} msg/s in {:.0f} out {:.0f} bytes/s {:.0f}", roomCount.load(),
               peerCount.load(), (in - lastMessagesIn) / dt, (out - lastMessagesOut) / dt,
               (bytes - lastBytes) / dt);
  // What the limits kept out since the last line, when they kept out anything.
  const uint64_t kept[] = {handshakesRefused, handshakesTimedOut, authTimeouts, authFailures, authThrottled, budgetDrops};
  bool any = false;
  for (size_t i = 0; i < std::size(kept); ++i) any |= kept[i] != lastKept[i];
  if (any)
    spdlog::info("limits: handshakes refused {} timed out {}; auth timeouts {} failures {} refused unchecked {}; "
                 "peers over a budget {}",
                 kept[0] - lastKept[0], kept[1] - lastKept[1], kept[2] - lastKept[2], kept[3] - lastKept[3],
                 kept[4] - lastKept[4], kept[5] - lastKept[5]);
  std::copy(std::begin(kept), std::end(kept), lastKept);
  lastMetrics = now;
  lastMessagesIn = in;
  lastMessagesOut = out;
  lastBytes = bytes;
}

void RoomServer::Impl::OnConnect(ENetPeer* peer) {
  uint32_t id = nextSession++;
  if (nextSession == 0) nextSession = 1;
  ServerSession& s = sessions[id];
  s.id = id;
  s.peer = peer;
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  enet_peer_timeout(peer, 0, settings.peerTimeoutMs, settings.peerTimeoutMs);
  // ENet's throttle drops unreliable packets whenever a round trip runs above the recent ones. A
  // state stream is already one small packet per tick, and a dropped batch is a visible stutter
  // of the whole room, so the throttle stays open (ENet passes this setting on to the client).
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
  // Pings in step would be a burst of thousands of sends that holds up the relay.
  enet_peer_ping_interval(peer, std::uniform_int_distribution<uint32_t>(kKeepAliveMinMs, kKeepAliveMaxMs)(rng));
  ++peerCount;
  if (settings.authTimeoutMs > 0) awaitingAuth.emplace_back(NowUs() + int64_t{settings.authTimeoutMs} * 1000, id);
  Send(s, Writer(Msg::Hello).U16(kProtocolVersion).data());
}

void RoomServer::Impl::OnDisconnect(ENetPeer* peer) {
  uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data));
  peer->data = nullptr;
  auto it = sessions.find(id);
  if (it == sessions.end()) return;
  Leave(it->second);
  sessions.erase(it);
  shedSinceTrim = true;
  --peerCount;
}

ServerSession* RoomServer::Impl::SessionOf(uint32_t id) {
  auto it = sessions.find(id);
  return it == sessions.end() ? nullptr : &it->second;
}

void RoomServer::Impl::Send(ServerSession& s, const std::vector<uint8_t>& bytes, uint8_t channel) {
  if (!s.peer || s.dropping) return;
  ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(),
                                     channel == kChannelReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(s.peer, channel, p) != 0) enet_packet_destroy(p);
  else ++messagesOut;
}

void RoomServer::Impl::SendToRoom(Room& room, const uint8_t* data, size_t size, int32_t exceptActor,
                                  uint8_t channel) {
  ENetPacket* p = enet_packet_create(data, size, channel == kChannelReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  uint64_t sent = 0;
  for (const RoomPlayer& pl : room.players()) {
    if (pl.actor == exceptActor) continue;
    ServerSession* s = SessionOf(pl.session);
    if (!s || !s->peer || s->dropping) continue;
    if (enet_peer_send(s->peer, channel, p) == 0) ++sent;
  }
  messagesOut += sent;
  if (p->referenceCount == 0) enet_packet_destroy(p);
}

std::string RoomServer::Impl::Who(const ServerSession& s) {
  std::string who = fmt::format("peer {}", s.id);
  if (s.authenticated) who += fmt::format(" '{}'", LogSafe(s.userId));
  if (s.peer) {
    char ip[64] = "?";
    enet_address_get_host_ip(&s.peer->address, ip, sizeof ip);
    who += fmt::format(" {}:{}", ip, s.peer->address.port);
  }
  return who;
}

void RoomServer::Impl::Drop(ServerSession& s, DisconnectReason reason, const std::string& why) {
  if (s.dropping) return;
  spdlog::warn("dropping {}: {}", Who(s), why);
  Close(s, reason);
}

bool RoomServer::Impl::MayLogRefusal(ServerSession& s) {
  // A few lines per peer, then one a few seconds: a peer that sends nothing but forbidden
  // operations is not a line per message.
  if (s.refusalLog.Take(1, 0.2, 5, passUs)) {
    s.refusalsMuted = false;
    return true;
  }
  if (!s.refusalsMuted) {
    s.refusalsMuted = true;
    spdlog::info("further refusals of {} are not logged for a while", Who(s));
  }
  return false;
}

void RoomServer::Impl::Refuse(ServerSession& s, Msg op, ErrorCode code, const std::string& why) {
  ++refusals;
  if (MayLogRefusal(s)) spdlog::info("refused op {} from {} actor {}: {}", static_cast<int>(op), Who(s), s.actor, why);
  Send(s, Writer(Msg::Refused).U8(static_cast<uint8_t>(op)).I16(static_cast<int16_t>(code)).Str(why).data());
}

Room* RoomServer::Impl::RoomOf(ServerSession& s) {
  if (s.roomId == 0) return nullptr;
  auto it = rooms.find(s.roomId);
  return it == rooms.end() ? nullptr : it->second.get();
}

void RoomServer::Impl::OnReceive(ENetPeer* peer, uint8_t channel, const uint8_t* data, size_t size) {
  uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data));
  ServerSession* s = SessionOf(id);
  if (!s || s->dropping) return;
  ++messagesIn;
  if (!WithinBudget(*s, size)) return;
  if (size == 0 || size > kMaxPacket) return Drop(*s, DisconnectReason::Malformed, fmt::format("packet of {} bytes", size));
  Msg type = static_cast<Msg>(data[0]);
  Reader r(data + 1, size - 1);
  if (!s->authenticated && type != Msg::Auth)
    return Drop(*s, DisconnectReason::NotAuthenticated, "operation before authentication");
  // State streams travel only on the state channel, everything else only on the reliable one.
  if ((type == Msg::State) != (channel == kChannelState))
    return Drop(*s, DisconnectReason::Malformed, fmt::format("message {} on channel {}", static_cast<int>(type), channel));
  switch (type) {
    case Msg::Auth: return HandleAuth(*s, r);
    case Msg::JoinRandom: return HandleJoinRandom(*s, r);
    case Msg::CreateRoom: return HandleCreateRoom(*s, r);
    case Msg::LeaveRoom: return HandleLeaveRoom(*s, r);
    case Msg::SetPlayerProps: return HandleSetPlayerProps(*s, r);
    case Msg::SetRoomProps: return HandleSetRoomProps(*s, r);
    case Msg::Rpc: return HandleRpc(*s, r);
    case Msg::Instantiate: return HandleInstantiate(*s, r);
    case Msg::Destroy: return HandleDestroy(*s, r);
    case Msg::LoadLevel: return HandleLoadLevel(*s, r);
    case Msg::State: return HandleState(*s, data, size);
    case Msg::Ping: return HandlePing(*s, r);
    case Msg::JoinTicket: return HandleJoinTicket(*s, r);
    default: return Drop(*s, DisconnectReason::Malformed, fmt::format("unknown message {}", static_cast<int>(type)));
  }
}

}  // namespace rr
