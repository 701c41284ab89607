#pragma once
// A player of the current room as this client sees it, and the property values rooms and players
// carry (string keys → int / string / bool / float).
#include <map>
#include <string>

#include "server/Protocol.h"

namespace rr {

class NetClient;

using PropertyValue = proto::Value;
using Properties = std::map<std::string, PropertyValue>;

class NetPlayer {
 public:
  NetPlayer(NetClient* client, int actorNumber, std::string userId, bool isLocal)
      : actorNumber(actorNumber), userId(std::move(userId)), nickName(this->userId), isLocal(isLocal), client_(client) {}

  int actorNumber = 0;
  std::string userId;    // empty when the room does not publish user ids
  std::string nickName;  // the user id; the game keeps its own nicknames in properties
  bool isLocal = false;
  Properties customProperties;

  bool IsMasterClient() const;
  // Only the local player's properties can be set; the change shows once the server confirms it.
  bool SetCustomProperties(const Properties& props);

 private:
  NetClient* client_;
};

}  // namespace rr
