#pragma once
// The room this client is in: its options, players in join order (the same on every client),
// host and properties.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/NetPlayer.h"

namespace rr {

struct RoomOptions {
  int maxPlayers = 10;         // places
  bool isVisible = true;       // found by join-random
  bool isOpen = true;          // accepts joins
  bool publishUserId = true;   // others see each player's user id
};

class NetRoom {
 public:
  explicit NetRoom(NetClient* client) : client_(client) {}

  unsigned id = 0;  // server-assigned; the name is only a label
  std::string name;
  RoomOptions options;
  int masterClientId = 0;  // actor number of the host
  Properties customProperties;
  std::string scene;  // the scene the host loaded, empty before
  uint32_t sceneGeneration = 0;  // the server's count of the room's scene loads

  int PlayerCount() const { return static_cast<int>(players_.size()); }
  int MaxPlayers() const { return options.maxPlayers; }
  // Players in join order.
  std::vector<NetPlayer*> Players() const;
  NetPlayer* GetPlayer(int actorNumber) const;
  // Any member may write room properties; every member sees the change once the server relays it.
  bool SetCustomProperties(const Properties& props);

 private:
  friend class NetClient;
  NetClient* client_;
  std::vector<std::unique_ptr<NetPlayer>> players_;
};

}  // namespace rr
