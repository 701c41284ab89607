#pragma once
// Matchmaking from the menu: connects when the menu starts, joins a random room (or creates one
// when none is free), has the room's creator write the stage and the race start time, and takes
// the whole room into the race scene after 12 s in the room or as soon as it holds ten players.
#include <string>

#include "engine/core/Component.h"
#include "engine/net/NetworkCallbacks.h"

namespace rr {

class NetworkManager : public Component, public NetworkCallbacks {
 public:
  static constexpr int PLAYERS = 10;  // room capacity, and the count at which a room is full
  // The stage configuration a room this device creates races on ("2|7|10"), instead of a random
  // one; empty for random. Set from the command line (--stage) to race chosen sections; the course
  // also takes it when it runs without a room.
  static inline std::string stageOverride;
  // Registers the type, its scene fields and its methods (called from the race types' list).
  static void Register();

  int maxWaitTimeForPlayers = 12;      // s in a room before the race scene is loaded
  int secondsWaitAferEsceneLoad = 18;  // s allowed for loading the race scene (scene setting)
  std::string userId;                  // this device's user id for the current connection
  std::string pass;                    // the "pass" parameter (configuration setting)
  bool isLoadingLevel = false;         // the race scene has been requested
  float currentWaitTime = 0;           // s spent in the current room
  // Why the game server could not be reached or joined, for the menu to show; empty while all
  // is well (cleared by the next JoinRoom).
  std::string connectionError;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void JoinRoom();
  void ConnectToService();
  void LoadLevel();

  void OnConnectedToMaster() override;
  void OnJoinRandomFailed(short returnCode, const std::string& message) override;
  void OnCreateRoomFailed(short returnCode, const std::string& message) override;
  void OnOperationRefused(int operation, short returnCode, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnPlayerEnteredRoom(NetPlayer& newPlayer) override;
  void OnDisconnected(DisconnectCause cause) override;

  // What a player is told when the connection ends for `cause` ("" for a disconnect of our own).
  static std::string ConnectionErrorText(DisconnectCause cause);

 private:
  bool joinWhenConnected_ = false;  // Play was pressed while the connection was still being made
};

}  // namespace rr
