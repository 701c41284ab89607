#pragma once
// One connection to a room server that speaks the wire protocol by hand, right or wrong on
// purpose, from a loopback address of its choosing (each address is another source to the
// server). It keeps every message it is sent and follows the room it is in: its players, its
// host and the network objects the server told it about.
#include <enet/enet.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/Protocol.h"

namespace rr::forge {

struct SeenObject {
  int32_t owner = 0;
  std::string templateName;
  bool roomOwned = false;
};

class ForgedPeer {
 public:
  // Starts the handshake with host:port from bindIp. With `auth`, authenticates when the server
  // says hello; without, never does.
  ForgedPeer(const std::string& host, uint16_t port, const std::string& bindIp, std::optional<proto::AuthMsg> auth);
  ~ForgedPeer();
  ForgedPeer(const ForgedPeer&) = delete;
  ForgedPeer& operator=(const ForgedPeer&) = delete;

  void Service();
  void Send(const std::vector<uint8_t>& bytes, uint8_t channel = proto::kChannelReliable);
  void Disconnect();

  bool connected() const { return connected_; }  // the ENet handshake finished
  bool closed() const { return closed_; }        // the server let us go, or the link timed out
  proto::DisconnectReason closeReason() const { return reason_; }
  bool authed() const { return authed_; }
  bool inRoom() const { return roomId_ != 0; }
  uint32_t roomId() const { return roomId_; }
  int32_t actor() const { return actor_; }
  int32_t hostActor() const { return hostActor_; }
  const std::string& scene() const { return scene_; }
  uint32_t sceneGeneration() const { return sceneGeneration_; }  // the room's count of scene loads
  const std::set<int32_t>& players() const { return players_; }
  const std::map<int32_t, SeenObject>& objects() const { return objects_; }

  // Every message received, in order, message number first.
  const std::vector<std::vector<uint8_t>>& received() const { return received_; }
  size_t Count(proto::Msg m) const;
  // Refusals of operation `op` received from `since` (an index into received()) on.
  size_t Refusals(proto::Msg op, size_t since = 0) const;

  // Clock pings: one at most every `intervalMs`, and none while one is out; round trips in ms of
  // wall time.
  void Ping(double intervalMs = 50);
  const std::vector<double>& roundTrips() const { return roundTrips_; }
  double msSinceLastPong() const;

 private:
  void Track(const std::vector<uint8_t>& m);

  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  std::optional<proto::AuthMsg> auth_;
  bool connected_ = false, closed_ = false, authed_ = false;
  proto::DisconnectReason reason_ = proto::DisconnectReason::None;
  uint32_t roomId_ = 0;
  int32_t actor_ = 0, hostActor_ = 0;
  std::string scene_;
  uint32_t sceneGeneration_ = 0;
  std::set<int32_t> players_;
  std::map<int32_t, SeenObject> objects_;
  std::vector<std::vector<uint8_t>> received_;
  bool pingOut_ = false;
  double pingSentMs_ = 0, lastPongMs_ = 0;
  std::vector<double> roundTrips_;
};

// Milliseconds of wall time since the process started.
double NowMs();

}  // namespace rr::forge
