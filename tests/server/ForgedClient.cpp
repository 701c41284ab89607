#include "tests/server/ForgedClient.h"

#include "tools/forge/RawEnet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace rr::test {

using namespace proto;

ForgedClient::ForgedClient(uint16_t port, const std::string& bindIp, std::optional<AuthMsg> auth)
    : auth_(std::move(auth)) {
  ENetAddress local{};
  enet_address_set_host_ip(&local, bindIp.c_str());
  host_ = enet_host_create(&local, 1, kChannelCount, 0, 0);
  if (!host_) {
    ADD_FAILURE() << "cannot bind a client host to " << bindIp;
    return;
  }
  ENetAddress server{};
  enet_address_set_host_ip(&server, "127.0.0.1");
  server.port = port;
  peer_ = enet_host_connect(host_, &server, kChannelCount, 0);
}

ForgedClient::~ForgedClient() {
  if (peer_ && !closed_) enet_peer_reset(peer_);
  if (host_) enet_host_destroy(host_);
}

void ForgedClient::Service() {
  if (!host_ || !servicing) return;
  ENetEvent ev;
  while (enet_host_service(host_, &ev, 0) > 0) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: connected_ = true; break;
      case ENET_EVENT_TYPE_DISCONNECT:
        closed_ = true;
        reason_ = static_cast<DisconnectReason>(ev.data);
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        std::vector<uint8_t> bytes(ev.packet->data, ev.packet->data + ev.packet->dataLength);
        enet_packet_destroy(ev.packet);
        if (bytes.empty()) break;
        const Msg m = static_cast<Msg>(bytes[0]);
        if (m == Msg::Hello && auth_) Send(EncodeAuth(*auth_));
        if (m == Msg::JoinedRoom) {
          Reader r(bytes.data() + 1, bytes.size() - 1);
          if (auto head = ReadJoinedRoomHead(r)) actor_ = head->actor;
        }
        received_.push_back(std::move(bytes));
        break;
      }
      default: break;
    }
  }
}

void ForgedClient::Send(const std::vector<uint8_t>& bytes, uint8_t channel) {
  if (!peer_ || closed_) return;
  ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == kChannelReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(peer_, channel, p) != 0) enet_packet_destroy(p);
  enet_host_flush(host_);
}

void ForgedClient::Disconnect() {
  if (peer_ && !closed_) enet_peer_disconnect_now(peer_, 0);
  closed_ = true;
}

size_t ForgedClient::Count(Msg m) const {
  size_t n = 0;
  for (auto& b : received_) n += static_cast<Msg>(b[0]) == m;
  return n;
}

const std::vector<uint8_t>* ForgedClient::Last(Msg m) const {
  for (auto it = received_.rbegin(); it != received_.rend(); ++it)
    if (static_cast<Msg>((*it)[0]) == m) return &*it;
  return nullptr;
}

Reader ForgedClient::LastBody(Msg m) const {
  const std::vector<uint8_t>* b = Last(m);
  return b ? Reader(b->data() + 1, b->size() - 1) : Reader(nullptr, 0);
}

HandshakeForger::HandshakeForger(uint16_t serverPort, const std::string& bindIp) {
  socket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  ENetAddress local{};
  enet_address_set_host_ip(&local, bindIp.c_str());
  EXPECT_EQ(enet_socket_bind(socket_, &local), 0) << bindIp;
  enet_socket_set_option(socket_, ENET_SOCKOPT_NONBLOCK, 1);
  enet_address_set_host_ip(&server_, "127.0.0.1");
  server_.port = serverPort;
}

HandshakeForger::~HandshakeForger() { enet_socket_destroy(socket_); }

void HandshakeForger::Connects(int count) {
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> datagram = forge::ConnectDatagram(nextConnectId_++, kChannelCount);
    ENetBuffer b{datagram.data(), datagram.size()};
    enet_socket_send(socket_, &server_, &b, 1);
  }
}

void HandshakeForger::Drain() {
  uint8_t buf[ENET_PROTOCOL_MAXIMUM_MTU];
  ENetBuffer b{buf, sizeof buf};
  ENetAddress from{};
  while (enet_socket_receive(socket_, &from, &b, 1) > 0) {
  }
}

ServerRig::ServerRig(RoomServerSettings s) {
  s.password = kRigPassword;
  server_ = std::make_unique<RoomServer>(s);
  EXPECT_TRUE(server_->Start());
}

ServerRig::~ServerRig() {
  clients_.clear();
  server_.reset();
}

ForgedClient& ServerRig::Add(const std::string& user, const std::string& bindIp, const std::string& pass) {
  std::optional<AuthMsg> auth;
  if (!user.empty()) auth = AuthMsg{user, pass, "v1"};
  clients_.push_back(std::make_unique<ForgedClient>(port(), bindIp, auth));
  return *clients_.back();
}

ForgedClient& ServerRig::Authed(const std::string& user, const std::string& bindIp) {
  ForgedClient& c = Add(user, bindIp);
  EXPECT_TRUE(Until([&] { return c.authed(); })) << user << " did not authenticate";
  return c;
}

ForgedClient& ServerRig::InRoom(const std::string& user, bool create, const std::string& bindIp) {
  ForgedClient& c = Authed(user, bindIp);
  if (create) c.Send(EncodeCreateRoom({"Room", 10, true, true, true}));
  else c.Send(Writer(Msg::JoinRandom).data());
  EXPECT_TRUE(Until([&] { return c.actor() != 0; })) << user << " did not get into a room";
  return c;
}

void ServerRig::Pump() {
  server_->Poll(0);
  for (auto& c : clients_) c->Service();
}

bool ServerRig::Until(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    Pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

void ServerRig::PumpFor(double seconds) {
  Until([] { return false; }, seconds);
}

}  // namespace rr::test
