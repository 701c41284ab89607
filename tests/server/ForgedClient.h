#pragma once
// A hand-written client of the room server: it speaks the wire protocol over ENet directly, right
// or wrong on purpose, from any loopback address (each one is a different source to the server),
// and keeps every message it is sent. A rig runs a server and several such clients in one thread;
// its waits are bounded in wall time, since handshakes and deadlines are real time.
#include <enet/enet.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/Protocol.h"
#include "server/RoomServer.h"

namespace rr::test {

inline const char* kRigPassword = "rig-secret";

class ForgedClient {
 public:
  // Starts the ENet handshake with the server from `bindIp`; with `auth`, authenticates as soon
  // as the server says hello.
  ForgedClient(uint16_t port, const std::string& bindIp, std::optional<proto::AuthMsg> auth);
  ~ForgedClient();
  ForgedClient(const ForgedClient&) = delete;
  ForgedClient& operator=(const ForgedClient&) = delete;

  void Service();
  void Send(const std::vector<uint8_t>& bytes, uint8_t channel = proto::kChannelReliable);
  void Disconnect();

  bool connected() const { return connected_; }  // the ENet handshake finished
  bool closed() const { return closed_; }        // the server ended the connection (or it timed out)
  proto::DisconnectReason closeReason() const { return reason_; }
  bool authed() const { return Count(proto::Msg::AuthOk) > 0; }
  int32_t actor() const { return actor_; }

  // Every message received, in order, with its message number in front.
  const std::vector<std::vector<uint8_t>>& received() const { return received_; }
  size_t Count(proto::Msg m) const;
  const std::vector<uint8_t>* Last(proto::Msg m) const;
  // A reader over the body of the last message of that kind (it must exist).
  proto::Reader LastBody(proto::Msg m) const;

  // False: this client stops taking anything from its socket, as one that never reads.
  bool servicing = true;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  std::optional<proto::AuthMsg> auth_;
  bool connected_ = false, closed_ = false;
  proto::DisconnectReason reason_ = proto::DisconnectReason::None;
  int32_t actor_ = 0;
  std::vector<std::vector<uint8_t>> received_;
};

// A bare UDP socket that sends ENet connect datagrams and never goes on with the handshake.
class HandshakeForger {
 public:
  HandshakeForger(uint16_t serverPort, const std::string& bindIp);
  ~HandshakeForger();
  HandshakeForger(const HandshakeForger&) = delete;
  HandshakeForger& operator=(const HandshakeForger&) = delete;
  // `count` connects, each with a connect id of its own, as fast as the socket takes them.
  void Connects(int count);
  // Reads and forgets what the server answered (its handshake replies), so the socket stays open.
  void Drain();

 private:
  ENetSocket socket_ = ENET_SOCKET_NULL;
  ENetAddress server_{};
  uint32_t nextConnectId_ = 1;
};

class ServerRig {
 public:
  explicit ServerRig(RoomServerSettings s = {});
  ~ServerRig();

  RoomServer& server() { return *server_; }
  uint16_t port() const { return server_->ports().front(); }

  // A client that authenticates as `user` on hello (with `pass`), or with `user` empty one that
  // never authenticates.
  ForgedClient& Add(const std::string& user, const std::string& bindIp = "127.0.0.1",
                    const std::string& pass = kRigPassword);
  // Authenticated (waits for it), and in a room: created, or joined at random.
  ForgedClient& Authed(const std::string& user, const std::string& bindIp = "127.0.0.1");
  ForgedClient& InRoom(const std::string& user, bool create, const std::string& bindIp = "127.0.0.1");

  void Pump();
  // Pumps until `done` holds or `seconds` of wall time have gone by.
  bool Until(const std::function<bool()>& done, double seconds = 5);
  // Pumps for a while regardless.
  void PumpFor(double seconds);

 private:
  std::unique_ptr<RoomServer> server_;
  std::vector<std::unique_ptr<ForgedClient>> clients_;
};

}  // namespace rr::test
