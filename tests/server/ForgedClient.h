#pragma once
// A rig that runs a room server and several hand-written clients of it (ruckus-forge's peers) in
// one thread; its waits are bounded in wall time, since handshakes and deadlines are real time.
#include <enet/enet.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/Protocol.h"
#include "server/RoomServer.h"
#include "tools/forge/ForgedPeer.h"

namespace rr::test {

inline const char* kRigPassword = "rig-secret";

// The tool's forged peer, connected to the rig's server, with what the tests ask of it.
class ForgedClient : public forge::ForgedPeer {
 public:
  // Starts the ENet handshake with the server from `bindIp`; with `auth`, authenticates as soon
  // as the server says hello.
  ForgedClient(uint16_t port, const std::string& bindIp, std::optional<proto::AuthMsg> auth);

  void Service() {
    if (servicing) ForgedPeer::Service();
  }
  // Goes out at once, so that a client which no longer services still sends.
  void Send(const std::vector<uint8_t>& bytes, uint8_t channel = proto::kChannelReliable) {
    ForgedPeer::Send(bytes, channel);
    Flush();
  }

  const std::vector<uint8_t>* Last(proto::Msg m) const;
  // A reader over the body of the last message of that kind (it must exist).
  proto::Reader LastBody(proto::Msg m) const;

  // False: this client stops taking anything from its socket, as one that never reads.
  bool servicing = true;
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
