#include "tools/forge/ForgedPeer.h"

#include <chrono>

namespace rr::forge {

using namespace proto;

double NowMs() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

ForgedPeer::ForgedPeer(const std::string& host, uint16_t port, const std::string& bindIp, std::optional<AuthMsg> auth)
    : auth_(std::move(auth)) {
  ENetAddress local{};
  enet_address_set_host_ip(&local, bindIp.c_str());
  host_ = enet_host_create(&local, 1, kChannelCount, 0, 0);
  if (!host_) {
    closed_ = true;
    return;
  }
  ENetAddress server{};
  enet_address_set_host(&server, host.c_str());
  server.port = port;
  peer_ = enet_host_connect(host_, &server, kChannelCount, 0);
  if (!peer_) closed_ = true;
  lastPongMs_ = NowMs();
}

ForgedPeer::~ForgedPeer() {
  if (peer_ && !closed_) enet_peer_reset(peer_);
  if (host_) enet_host_destroy(host_);
}

void ForgedPeer::Service() {
  if (!host_) return;
  ENetEvent ev;
  while (enet_host_service(host_, &ev, 0) > 0) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: connected_ = true; break;
      case ENET_EVENT_TYPE_DISCONNECT:
        closed_ = true;
        reason_ = static_cast<DisconnectReason>(ev.data);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (ev.packet->dataLength > 0) {
          received_.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
          if (static_cast<Msg>(received_.back()[0]) == Msg::Hello && auth_) Send(EncodeAuth(*auth_));
          Track(received_.back());
        }
        enet_packet_destroy(ev.packet);
        break;
      default: break;
    }
  }
  enet_host_flush(host_);
}

void ForgedPeer::Track(const std::vector<uint8_t>& m) {
  Reader r(m.data() + 1, m.size() - 1);
  switch (static_cast<Msg>(m[0])) {
    case Msg::AuthOk: authed_ = true; break;
    case Msg::JoinedRoom:
      if (auto head = ReadJoinedRoomHead(r)) {
        roomId_ = head->roomId;
        actor_ = head->actor;
        hostActor_ = head->hostActor;
        scene_ = head->scene;
        sceneGeneration_ = head->sceneGeneration;
        players_.clear();
        objects_.clear();
        size_t n = r.U8();
        for (size_t i = 0; i < n && r.ok(); ++i) {
          players_.insert(r.I32());
          r.Str(kMaxText);
          r.AllProps();
        }
      }
      break;
    case Msg::LeftRoom:
      roomId_ = 0;
      actor_ = hostActor_ = 0;
      players_.clear();
      objects_.clear();
      break;
    case Msg::PlayerEntered: players_.insert(r.I32()); break;
    case Msg::PlayerLeft: {
      const int32_t actor = r.I32();
      players_.erase(actor);
      std::erase_if(objects_, [&](auto& o) { return !o.second.roomOwned && o.second.owner == actor; });
      break;
    }
    case Msg::HostChanged: hostActor_ = r.I32(); break;
    case Msg::LevelLoaded:
      scene_ = r.Str(kMaxName);
      sceneGeneration_ = r.U32();
      break;
    case Msg::Instantiated: {
      const int32_t owner = r.I32();
      if (auto spawn = ReadInstantiate(r)) objects_[spawn->viewId] = {owner, spawn->templateName, spawn->roomOwned};
      break;
    }
    case Msg::Destroyed: objects_.erase(r.I32()); break;
    case Msg::Pong:
      if (pingOut_) {
        pingOut_ = false;
        lastPongMs_ = NowMs();
        roundTrips_.push_back(lastPongMs_ - pingSentMs_);
      }
      break;
    default: break;
  }
}

void ForgedPeer::Send(const std::vector<uint8_t>& bytes, uint8_t channel) {
  if (!peer_ || closed_) return;
  ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == kChannelReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(peer_, channel, p) != 0) enet_packet_destroy(p);
}

void ForgedPeer::Disconnect() {
  if (peer_ && !closed_) {
    enet_peer_disconnect_now(peer_, 0);
    enet_host_flush(host_);
  }
  closed_ = true;
}

size_t ForgedPeer::Count(Msg m) const {
  size_t n = 0;
  for (auto& b : received_) n += static_cast<Msg>(b[0]) == m;
  return n;
}

size_t ForgedPeer::Refusals(Msg op, size_t since) const {
  size_t n = 0;
  for (size_t i = since; i < received_.size(); ++i)
    if (static_cast<Msg>(received_[i][0]) == Msg::Refused && received_[i].size() > 1 && received_[i][1] == uint8_t(op)) ++n;
  return n;
}

void ForgedPeer::Ping(double intervalMs) {
  if (pingOut_ || !authed_ || NowMs() - pingSentMs_ < intervalMs) return;
  pingOut_ = true;
  pingSentMs_ = NowMs();
  Send(Writer(Msg::Ping).U32(static_cast<uint32_t>(pingSentMs_)).data());
}

double ForgedPeer::msSinceLastPong() const { return NowMs() - lastPongMs_; }

}  // namespace rr::forge
