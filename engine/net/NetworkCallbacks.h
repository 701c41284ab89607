#pragma once
// Notifications from the networking service. A component that also inherits this interface gets
// them while it is enabled and its object active, on the main thread, in the frame's network phase.
#include <string>

#include "engine/net/NetClient.h"

namespace rr {

class NetworkCallbacks {
 public:
  virtual ~NetworkCallbacks() = default;
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRandomFailed(short /*returnCode*/, const std::string& /*message*/) {}
  virtual void OnCreateRoomFailed(short /*returnCode*/, const std::string& /*message*/) {}
  // The server refused an operation (`operation` is its message number, proto::Msg).
  virtual void OnOperationRefused(int /*operation*/, short /*returnCode*/, const std::string& /*message*/) {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(NetPlayer& /*newPlayer*/) {}
  virtual void OnPlayerLeftRoom(NetPlayer& /*otherPlayer*/) {}
  virtual void OnMasterClientSwitched(NetPlayer& /*newMasterClient*/) {}
  virtual void OnPlayerPropertiesUpdate(NetPlayer& /*targetPlayer*/, const Properties& /*changedProps*/) {}
  virtual void OnRoomPropertiesUpdate(const Properties& /*changedProps*/) {}
};

}  // namespace rr
