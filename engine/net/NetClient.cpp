#include "engine/net/NetClient.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

#include <spdlog/spdlog.h>

#include "server/LocalLink.h"

namespace rr {

using namespace proto;

namespace {
constexpr size_t kClockSamples = 8;
constexpr int kFastPings = 5;           // pings at startup, before the slow interval takes over
constexpr double kFastPingMs = 20;

// ENet is set up once per process however many clients exist, and shut down at exit. A failure is
// logged and not tried again.
void EnsureEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) spdlog::error("enet_initialize failed");
    std::atexit(enet_deinitialize);
  });
}

PropUpdate ToUpdate(const Properties& p) {
  PropUpdate u;
  for (auto& [k, v] : p) u[k] = v;
  return u;
}
}  // namespace

const char* ToString(DisconnectCause c) {
  switch (c) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    case DisconnectCause::ConnectFailed: return "ConnectFailed";
    case DisconnectCause::Timeout: return "Timeout";
    case DisconnectCause::AuthenticationFailed: return "AuthenticationFailed";
    case DisconnectCause::ProtocolError: return "ProtocolError";
    case DisconnectCause::ServerFull: return "ServerFull";
    case DisconnectCause::ServerStopping: return "ServerStopping";
  }
  // Reached only by a value cast from outside the enum. The switch has no default, so a compiler
  // can warn about a cause without a name.
  return "?";
}

struct NetClient::Impl {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool transportUp = false;  // ENet connected
  ~Impl() {
    if (peer) enet_peer_disconnect_now(peer, 0);
    if (host) {
      LocalLink::Unwatch(host->socket);
      enet_host_destroy(host);
    }
  }
};

NetClient::NetClient(NetClientSettings settings) : settings_(settings), impl_(std::make_unique<Impl>()) {}

NetClient::~NetClient() = default;

double NetClient::WallMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - epoch_).count();
}

double NetClient::LocalMs() const { return settings_.clock ? settings_.clock() : WallMs(); }

bool NetClient::Connect(const std::string& host, uint16_t port, const AuthValues& auth, const std::string& gameVersion) {
  if (state_ != ClientState::Disconnected) {
    spdlog::warn("Connect: already connected or connecting");
    return false;
  }
  lastHeardMs_ = 0;
  EnsureEnet();
  auth_ = auth;
  userId_ = auth.userId.empty() ? auth.user : auth.userId;
  gameVersion_ = gameVersion;
  hop_ = {};
  if (!OpenTransport(host, port, settings_.timeoutMs)) return false;
  state_ = ClientState::Connecting;
  return true;
}

bool NetClient::OpenTransport(const std::string& host, uint16_t port, uint32_t connectTimeoutMs) {
  impl_ = std::make_unique<Impl>();
  impl_->host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!impl_->host) {
    spdlog::error("Connect: cannot create a client host");
    return false;
  }
  if (settings_.inProcessServer) LocalLink::Watch(impl_->host->socket);
  ENetAddress addr{};
  if (enet_address_set_host(&addr, host.c_str()) != 0) {
    spdlog::error("Connect: cannot resolve '{}'", host);
    return false;
  }
  addr.port = port;
  // Loopback has no path whose MTU to respect: a datagram as large as ENet takes carries a send
  // tick's states in one system call instead of several. The server takes the MTU its client asks
  // for, so only this side says so; a remote server is asked for ENet's default.
  if ((ENET_NET_TO_HOST_32(addr.host) >> 24) == 127) {
    impl_->host->mtu = ENET_PROTOCOL_MAXIMUM_MTU;
    enet_peer_reset(&impl_->host->peers[0]);  // a peer takes its host's MTU when reset
  }
  impl_->peer = enet_host_connect(impl_->host, &addr, kChannelCount, 0);
  if (!impl_->peer) return false;
  enet_peer_timeout(impl_->peer, 0, connectTimeoutMs, connectTimeoutMs);
  // Only keeps the link: the clock estimate has a ping message of its own.
  std::random_device seed;
  enet_peer_ping_interval(impl_->peer, std::uniform_int_distribution<uint32_t>(kKeepAliveMinMs, kKeepAliveMaxMs)(seed));
  host_ = host;
  port_ = port;
  samples_.clear();  // another server, another clock
  connectStartedMs_ = WallMs();
  return true;
}

void NetClient::Disconnect() {
  if (state_ == ClientState::Disconnected) return;
  if (impl_->peer) {
    enet_peer_disconnect_now(impl_->peer, 0);
    impl_->peer = nullptr;
  }
  ClearRoom();
  hop_ = {};
  state_ = ClientState::Disconnected;
  incoming_.clear();
  incoming_.push_back({kLocalChannel, {static_cast<uint8_t>(DisconnectCause::DisconnectByClientLogic)}});
}

// Leaves state_ and the room alone and queues the cause behind the messages already received. The
// payload is one byte, and kLocalChannel marks the entry as made here, not read from the network.
void NetClient::Lost(DisconnectCause cause) {
  impl_->peer = nullptr;
  impl_->transportUp = false;
  incoming_.push_back({kLocalChannel, {static_cast<uint8_t>(cause)}});
}

void NetClient::Service() {
  if (!impl_->host) return;
  // A clock ping that is due leaves in the same datagram as whatever else this frame sends.
  if (impl_->peer && state_ >= ClientState::ConnectedToMaster) {
    double interval = samples_.size() < kFastPings ? kFastPingMs : settings_.pingIntervalMs;
    if (LocalMs() - lastPingMs_ >= interval) Ping();
  }
  // An I/O pass (send what is queued, take in what has arrived), then its events without
  // further I/O: a call per event would read the socket again each time. ENet takes at most 256
  // datagrams a pass; only a pass that took that many is followed by another.
  for (bool more = true; more && impl_->host;) {
    const uint32_t before = impl_->host->totalReceivedPackets;
    enet_host_service(impl_->host, nullptr, 0);
    more = impl_->host->totalReceivedPackets - before >= 256;
    ENetEvent ev;
    while (impl_->host && enet_host_check_events(impl_->host, &ev) > 0) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
          impl_->transportUp = true;
          enet_peer_timeout(impl_->peer, 0, settings_.timeoutMs, settings_.timeoutMs);
          state_ = ClientState::Authenticating;  // the server's Hello comes first
          break;
        case ENET_EVENT_TYPE_RECEIVE:
          Received(ev.packet->data, ev.packet->dataLength, ev.channelID);
          enet_packet_destroy(ev.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT: {
          DisconnectCause cause = DisconnectCause::Timeout;
          if (!impl_->transportUp) cause = DisconnectCause::ConnectFailed;
          switch (static_cast<DisconnectReason>(ev.data)) {
            case DisconnectReason::AuthFailed:
            case DisconnectReason::TooManyAttempts: cause = DisconnectCause::AuthenticationFailed; break;
            case DisconnectReason::Malformed:
            case DisconnectReason::NotAuthenticated:
            case DisconnectReason::OverBudget: cause = DisconnectCause::ProtocolError; break;
            case DisconnectReason::ServerFull: cause = DisconnectCause::ServerFull; break;
            case DisconnectReason::ServerStopping: cause = DisconnectCause::ServerStopping; break;
            default: break;
          }
          if (cause != DisconnectCause::AuthenticationFailed && OnHopLost()) break;
          Lost(cause);
          break;
        }
        default: break;
      }
    }
  }
  // A hop to the server of a redirect has its own, shorter, patience: matchmaking is asked again.
  const uint32_t patience = hop_.active && !hop_.retry ? settings_.hopTimeoutMs : settings_.connectTimeoutMs;
  if (impl_->peer && (state_ == ClientState::Connecting || state_ == ClientState::Authenticating) &&
      WallMs() - connectStartedMs_ > patience) {
    spdlog::warn("the room server did not answer within {} ms", patience);
    enet_peer_reset(impl_->peer);
    if (!OnHopLost()) Lost(DisconnectCause::ConnectFailed);
  }
  if (hop_.due) {
    hop_.due = false;
    Hop(hop_.dueHost, hop_.duePort, hop_.retry);
  }
  if (impl_->host) enet_host_flush(impl_->host);
}

void NetClient::Ping() {
  lastPingMs_ = LocalMs();
  Send(Writer(Msg::Ping).U32(static_cast<uint32_t>(static_cast<uint64_t>(lastPingMs_))).data());
}

void NetClient::Received(const uint8_t* data, size_t size, uint8_t channel) {
  lastHeardMs_ = WallMs();
  if (size == 0) return;
  Msg type = static_cast<Msg>(data[0]);
  if (type == Msg::Pong) {
    // The clock is read outside the event queue, so it keeps running while events are held.
    Reader r(data + 1, size - 1);
    uint32_t sent = r.U32();
    uint32_t server = r.U32();
    if (!r.Done()) return;
    double now = LocalMs();
    // The ping carries our own clock in whole ms, wrapping like the server's.
    double rtt = static_cast<double>(static_cast<uint32_t>(static_cast<uint64_t>(now) - sent));
    if (rtt > 60000) return;
    int64_t offset = static_cast<int64_t>(server) + std::llround(clockRate_ * rtt / 2) - std::llround(clockRate_ * now);
    samples_.push_back({rtt, offset});
    if (samples_.size() > kClockSamples) samples_.erase(samples_.begin());
    auto best = std::min_element(samples_.begin(), samples_.end(), [](auto& a, auto& b) { return a.rtt < b.rtt; });
    bestOffset_ = best->offset;
    return;
  }
  if (type == Msg::Hello) {
    Reader r(data + 1, size - 1);
    uint16_t version = r.U16();
    if (version != kProtocolVersion)
      spdlog::error("room server speaks protocol {}, this client {}", version, kProtocolVersion);
    if (state_ == ClientState::Authenticating) {
      authSentMs_ = LocalMs();
      Send(EncodeAuth({auth_.user, auth_.pass, gameVersion_}));
    }
    return;
  }
  if (type == Msg::AuthOk) {
    Reader r(data + 1, size - 1);
    r.Str(kMaxText);
    const uint32_t server = r.U32();
    float rate = r.F32();
    if (r.Done() && rate > 0 && rate <= kMaxClockRate) clockRate_ = rate;
    else if (r.Done()) spdlog::error("the room server's clock rate {} is out of range; following it at 1", rate);
    if (r.Done() && samples_.empty()) {
      // A first clock reading straight away: after a redirect the join (and a room host's race
      // start time) can come before the first pong.
      const double now = LocalMs(), rtt = now - authSentMs_;
      bestOffset_ = static_cast<int64_t>(server) + std::llround(clockRate_ * rtt / 2) - std::llround(clockRate_ * now);
    }
    state_ = ClientState::ConnectedToMaster;
    Ping();
    if (OnHopAuthenticated()) return;
  }
  if (type == Msg::JoinedRoom || type == Msg::JoinRandomFailed || type == Msg::CreateRoomFailed) hop_.active = false;
  if (type == Msg::Redirect && OnRedirect(data, size)) return;
  if (type == Msg::Refused && OnHopRefused(data, size)) return;
  incoming_.push_back({channel, std::vector<uint8_t>(data, data + size)});
}

// The cast wraps modulo 2^32, so timestamps should be compared by their unsigned difference and
// not by size.
uint32_t NetClient::ServerTimestamp() const {
  return static_cast<uint32_t>(bestOffset_ + std::llround(clockRate_ * LocalMs()));
}

NetPlayer* NetClient::LocalPlayer() { return InRoom() ? room_.GetPlayer(localActor_) : nullptr; }

// ---- operations ----

bool NetClient::Send(const std::vector<uint8_t>& bytes, uint8_t channel) {
  if (!impl_->peer) return false;
  ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == kChannelReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(impl_->peer, channel, p) != 0) {
    // ENet takes over the packet only when the send succeeds; after a failure it is still ours to
    // free.
    enet_packet_destroy(p);
    return false;
  }
  return true;
}

void NetClient::SendRaw(const std::vector<uint8_t>& bytes, uint8_t channel) { Send(bytes, channel); }

void NetClient::ReceiveForTesting(const std::vector<uint8_t>& bytes, uint8_t channel) {
  // Only the channels a server has: the local one carries this client's own disconnects.
  if (channel < kChannelCount) Received(bytes.data(), bytes.size(), channel);
}

bool NetClient::Ready(const char* op) const {
  if (state_ < ClientState::ConnectedToMaster || !impl_->peer) {
    spdlog::warn("{}: not connected", op);
    return false;
  }
  return true;
}

bool NetClient::JoinRandomRoom() {
  if (!Ready("JoinRandomRoom")) return false;
  if (state_ != ClientState::ConnectedToMaster) {
    spdlog::warn("JoinRandomRoom: already in or joining a room");
    return false;
  }
  state_ = ClientState::Joining;
  pending_ = {Msg::JoinRandom, {}};
  hop_.hops = 0;
  return Send(Writer(Msg::JoinRandom).data());
}

bool NetClient::CreateRoom(const std::string& name, const RoomOptions& o) {
  if (!Ready("CreateRoom")) return false;
  if (state_ != ClientState::ConnectedToMaster) {
    spdlog::warn("CreateRoom: already in or joining a room");
    return false;
  }
  state_ = ClientState::Joining;
  CreateRoomMsg m{name, static_cast<uint8_t>(std::clamp(o.maxPlayers, 1, kMaxRoomPlayers)), o.isVisible, o.isOpen,
                  o.publishUserId};
  pending_ = {Msg::CreateRoom, m};
  hop_.hops = 0;
  return Send(EncodeCreateRoom(m));
}

bool NetClient::LeaveRoom() {
  if (!Ready("LeaveRoom") || !InRoom()) return false;
  state_ = ClientState::Leaving;
  return Send(Writer(Msg::LeaveRoom).data());
}

bool NetClient::SetPlayerProperties(int actor, const Properties& props) {
  if (!Ready("SetCustomProperties") || !InRoom() || props.empty()) return false;
  return Send(Writer(Msg::SetPlayerProps).I32(actor).Update(ToUpdate(props)).data());
}

bool NetClient::SetRoomProperties(const Properties& props) {
  if (!Ready("SetCustomProperties") || !InRoom() || props.empty()) return false;
  return Send(Writer(Msg::SetRoomProps).Update(ToUpdate(props)).data());
}

bool NetClient::SendRpc(int viewId, const std::string& method, RpcTarget target, const std::vector<Value>& args,
                        bool keep) {
  if (!Ready("RPC") || !InRoom()) return false;
  return Send(EncodeRpc({viewId, method, target, args, keep}));
}

bool NetClient::SendInstantiate(const InstantiateMsg& spawn) {
  if (!Ready("Instantiate") || !InRoom()) return false;
  return Send(EncodeInstantiate(spawn));
}

bool NetClient::SendDestroy(int viewId) {
  if (!Ready("Destroy") || !InRoom()) return false;
  return Send(Writer(Msg::Destroy).I32(viewId).data());
}

bool NetClient::SendLoadLevel(const std::string& scene) {
  if (!Ready("LoadLevel") || !InRoom()) return false;
  // Anybody else is refused by the server; the server counts the load as we do here.
  if (IsMasterClient()) {
    room_.scene = scene;
    ++room_.sceneGeneration;
  }
  return Send(Writer(Msg::LoadLevel).Str(scene).data());
}

bool NetClient::SendState(const std::vector<StateEntry>& entries) {
  if (!InRoom() || !impl_->peer || entries.empty()) return false;
  bool ok = true;
  // Messages of whole entries within the protocol's bounds, each one datagram (kStateDatagramBytes).
  for (size_t first = 0; first < entries.size();) {
    size_t n = 1, bytes = kStateHeaderBytes + StateEntryBytes(entries[first]);
    for (; first + n < entries.size() && n < kMaxStateEntries; ++n) {
      const size_t more = StateEntryBytes(entries[first + n]);
      if (bytes + more > kStateDatagramBytes) break;
      bytes += more;
    }
    // Written straight into the packet: ENet would copy a message made elsewhere once more.
    ENetPacket* p = enet_packet_create(nullptr, bytes, 0);  // n <= kMaxStateEntries: all of them written
    if (p) {
      WriteStateMessage(p->data, &entries[first], n);
      if (enet_peer_send(impl_->peer, kChannelState, p) != 0) {
        enet_packet_destroy(p);
        ok = false;
      }
    } else {
      ok = false;
    }
    first += n;
  }
  return ok;
}

// Gives each actor a block of ids of its own, so players can allocate without asking the server.
// If the block size were 1000, actor 2 would get 2001, 2002 and so on. 0 means no id was
// available.
int NetClient::AllocateViewId() {
  if (!InRoom()) return 0;
  if (nextViewId_ >= kViewIdsPerActor) {
    spdlog::error("AllocateViewId: this player's view ids are used up");
    return 0;
  }
  return localActor_ * kViewIdsPerActor + nextViewId_++;
}

// ---- players and rooms ----

bool NetPlayer::IsMasterClient() const {
  return client_ && client_->CurrentRoom() && client_->CurrentRoom()->masterClientId == actorNumber;
}

bool NetPlayer::SetCustomProperties(const Properties& props) {
  if (!client_ || !isLocal) {
    spdlog::warn("SetCustomProperties: only the local player's properties can be set");
    return false;
  }
  return client_->SetPlayerProperties(actorNumber, props);
}

// The pointers refer to players held by the room, which ClearRoom drops, so they shouldn't be kept
// beyond it.
std::vector<NetPlayer*> NetRoom::Players() const {
  std::vector<NetPlayer*> out;
  for (auto& p : players_) out.push_back(p.get());
  return out;
}

NetPlayer* NetRoom::GetPlayer(int actor) const {
  for (auto& p : players_)
    if (p->actorNumber == actor) return p.get();
  return nullptr;
}

bool NetRoom::SetCustomProperties(const Properties& props) { return client_->SetRoomProperties(props); }

void NetClient::ClearRoom() {
  room_.players_.clear();
  room_.customProperties.clear();
  room_.scene.clear();
  room_.sceneGeneration = 0;
  room_.id = 0;
  room_.masterClientId = 0;
  localActor_ = 0;
  nextViewId_ = 1;
}

}  // namespace rr
