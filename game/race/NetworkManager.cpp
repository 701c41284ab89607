/*
 * Runs matchmaking as a chain of service callbacks: Start opens the connection, JoinRoom asks for
 * a random room, and a refusal leads to creating one. A join asked for too early is remembered in
 * joinWhenConnected_ and sent by OnConnectedToMaster. Once in a room, FixedUpdate counts the wait
 * and requests the race scene, with isLoadingLevel keeping that to one request. Failures end up as
 * text in connectionError, which JoinRoom clears before each new try.
 */
#include "game/race/NetworkManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "game/race/NetVocabulary.h"

namespace rr {

// Only the settings and the three callable methods are registered; userId, connectionError,
// isLoadingLevel and the wait counter are run-time state and stay out.
void NetworkManager::Register() {
  Registry::Register<NetworkManager>("NetworkManager")
      .Field("maxWaitTimeForPlayers", &NetworkManager::maxWaitTimeForPlayers)
      .Field("secondsWaitAferEsceneLoad", &NetworkManager::secondsWaitAferEsceneLoad)
      .Field("pass", &NetworkManager::pass)
      .Method("JoinRoom", &NetworkManager::JoinRoom)
      .Method("ConnectToService", &NetworkManager::ConnectToService)
      .Method("LoadLevel", &NetworkManager::LoadLevel);
}

// Set in Awake, ahead of the connection that Start opens, so it is in force before a room can be
// joined.
void NetworkManager::Awake() { Network::SetAutomaticallySyncScene(true); }

void NetworkManager::Start() {
  if (Network::IsConnected()) return;  // back from a race: still connected, outside any room
  // Must come before ConnectToService, which sends this id both as the user name and as the user
  // id.
  userId = NetVocabulary::RandomUserId();
  ConnectToService();
}

void NetworkManager::ConnectToService() {
  AuthValues auth;
  auth.user = userId;
  auth.pass = pass.empty() ? Network::serverSettings.password : pass;
  auth.userId = userId;
  // A false return alone is not an error: it counts only if the client is also idle, so a call
  // made while an attempt is under way leaves connectionError alone.
  if (!Network::ConnectUsingSettings(auth, NetVocabulary::kGameVersion) && !Network::IsConnected() &&
      Network::Client().state() == ClientState::Disconnected)
    connectionError = "Cannot reach the game server: its address is not valid.";
}

void NetworkManager::JoinRoom() {
  connectionError.clear();
  if (!Network::IsConnected()) {
    // Connects again only from the Disconnected state; an attempt already in progress is left to
    // finish. If the new attempt fails at once, connectionError is set and no join stays pending.
    if (Network::Client().state() == ClientState::Disconnected) ConnectToService();
    // The service refuses a join before the connection is up: join as soon as it is, or say
    // why not, rather than leave the player waiting for nothing.
    joinWhenConnected_ = connectionError.empty();
    return;
  }
  Network::JoinRandomRoom();
}

void NetworkManager::LoadLevel() { Network::LoadLevel(NetVocabulary::kRaceScene); }

// With the default 12 s, a room that fills at 4 s loads on that step; otherwise the first step
// that finds the counter at 12 or more loads with whoever is there. The counter runs on after an
// early load, and isLoadingLevel then blocks the second branch.
void NetworkManager::FixedUpdate() {
  if (!Network::InRoom()) return;
  if (currentWaitTime < static_cast<float>(maxWaitTimeForPlayers)) {
    NetRoom* room = Network::CurrentRoom();
    if (room && room->PlayerCount() == PLAYERS && !isLoadingLevel) {
      isLoadingLevel = true;
      LoadLevel();
    }
    currentWaitTime += Time::deltaTime;
  } else if (!isLoadingLevel) {
    isLoadingLevel = true;
    LoadLevel();
  }
}

void NetworkManager::OnConnectedToMaster() {
  spdlog::info("connected to the networking service as {}", userId);
  if (joinWhenConnected_) {
    // Cleared before joining, so one press of Play gives one join.
    joinWhenConnected_ = false;
    Network::JoinRandomRoom();
  }
}

// The normal path for the first device to arrive, so it is logged as information and sets no
// error.
void NetworkManager::OnJoinRandomFailed(short returnCode, const std::string& message) {
  spdlog::info("no room to join ({} {}); creating one", returnCode, message);
  RoomOptions options;
  options.maxPlayers = PLAYERS;
  options.isVisible = true;
  options.isOpen = true;
  options.publishUserId = true;
  Network::CreateRoom(NetVocabulary::kRoomName, options);
}

// Matchmaking that the server turns down ends the wait: the player is told and can try again.
void NetworkManager::OnCreateRoomFailed(short returnCode, const std::string& message) {
  spdlog::warn("room creation refused ({} {})", returnCode, message);
  connectionError = "The game server could not make a room (" + message + ").";
}

void NetworkManager::OnOperationRefused(int operation, short returnCode, const std::string& message) {
  // Refusals of other operations are ignored here, since they don't end the wait for a room.
  if (operation != static_cast<int>(proto::Msg::JoinRandom) && operation != static_cast<int>(proto::Msg::CreateRoom))
    return;
  spdlog::warn("matchmaking refused ({} {})", returnCode, message);
  connectionError = "The game server did not let us into a room (" + message + ").";
}

void NetworkManager::OnJoinedRoom() {
  if (!Network::IsMasterClient()) return;  // only the creator writes the room's set-up
  Properties props;
  props[NetVocabulary::kStageConfig] = stageOverride.empty() ? NetVocabulary::RandomStageConfig() : stageOverride;
  // With the default waits of 12 s and 18 s, the race starts 30 s after the creator's current
  // server time. Both properties go out in one call, so the stage and the start time travel
  // together.
  props[NetVocabulary::kRaceTimeStartMs] =
      NetVocabulary::RaceStartTime(Network::ServerTimestamp(), maxWaitTimeForPlayers, secondsWaitAferEsceneLoad);
  Network::CurrentRoom()->SetCustomProperties(props);
}

void NetworkManager::OnPlayerEnteredRoom(NetPlayer& newPlayer) {
  spdlog::info("player {} entered the room", newPlayer.actorNumber);
}

void NetworkManager::OnDisconnected(DisconnectCause cause) {
  spdlog::warn("disconnected from the networking service: {}", ToString(cause));
  // Drops a pending join, so a later connection doesn't enter a room without a new press of Play.
  joinWhenConnected_ = false;
  connectionError = ConnectionErrorText(cause);
}

std::string NetworkManager::ConnectionErrorText(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::None:
    case DisconnectCause::DisconnectByClientLogic: return "";
    case DisconnectCause::ConnectFailed: return "Cannot reach the game server.";
    case DisconnectCause::Timeout: return "Lost the connection to the game server.";
    case DisconnectCause::AuthenticationFailed: return "The game server did not accept our password.";
    case DisconnectCause::ProtocolError: return "The game server closed the connection.";
    case DisconnectCause::ServerFull: return "The game server is full. Try again later.";
    case DisconnectCause::ServerStopping: return "The game server is shutting down. Try again later.";
  }
  // Reached only by a value outside the cases above.
  return "Cannot reach the game server.";
}

}  // namespace rr
