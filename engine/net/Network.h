#pragma once
// The networking service as the game calls it: static functions acting on the current world's
// NetworkSystem, plus the embedded room server for play on one machine.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetworkSystem.h"

namespace rr {

class GameObject;

// Where ConnectUsingSettings goes: the app's stored service settings.
struct ServerSettings {
  std::string address;  // host name or IP of a room server; empty = start the embedded one
  uint16_t port = 0;    // its UDP port
  std::string password; // the "pass" a real server expects when the game's own setting is empty
};

class Network {
 public:
  static inline ServerSettings serverSettings;
  // Speed of the embedded server's clock: a headless client running N times faster than real
  // time sets N so that the room's waits pass N times faster too.
  static inline double embeddedClockRate = 1;

  static NetworkSystem& System();
  static NetClient& Client() { return System().client(); }

  static bool IsConnected() { return Client().IsConnected(); }
  static bool IsConnectedAndReady() { return Client().state() == ClientState::ConnectedToMaster || InRoom(); }
  // Connects with the stored settings; the embedded server (started when no address is set)
  // replaces the "pass" parameter with its own per-process secret.
  static bool ConnectUsingSettings(const AuthValues& auth, const std::string& gameVersion);
  static bool JoinRandomRoom() { return Client().JoinRandomRoom(); }
  static bool CreateRoom(const std::string& name, const RoomOptions& options) { return Client().CreateRoom(name, options); }
  static bool LeaveRoom() { return Client().LeaveRoom(); }
  static void Disconnect() { Client().Disconnect(); }

  // Whether the room server in use can be reached, which is what a "no internet" notice means to
  // a player. The embedded server runs inside this process on loopback: it is reachable unless it
  // could not be started, so a device without any network still races bots. A real server is
  // reachable while a connection to it is up, or while the device has a network to reach it by.
  static bool ServiceReachable();

  static bool InRoom() { return Client().InRoom(); }
  static NetRoom* CurrentRoom() { return Client().CurrentRoom(); }
  static NetPlayer* LocalPlayer() { return Client().LocalPlayer(); }
  static bool IsMasterClient() { return Client().IsMasterClient(); }
  static uint32_t ServerTimestamp() { return Client().ServerTimestamp(); }
  static std::string NickName() { return Client().userId(); }

  static bool automaticallySyncScene() { return System().settings.automaticallySyncScene; }
  static void SetAutomaticallySyncScene(bool on) { System().settings.automaticallySyncScene = on; }
  static void LoadLevel(const std::string& scene) { System().LoadLevel(scene); }

  static GameObject* Instantiate(const std::string& templateName, const Vector3& pos, const Quaternion& rot) {
    return System().Instantiate(templateName, pos, rot, false);
  }
  static GameObject* InstantiateRoomObject(const std::string& templateName, const Vector3& pos, const Quaternion& rot) {
    return System().Instantiate(templateName, pos, rot, true);
  }
  static bool Destroy(GameObject* obj) { return System().Destroy(obj); }

  // Runs the embedded server's clock and this process's estimate of it on the game's own time
  // rather than real time, for a game that steps as fast as it can (headless and offline): the
  // room's waits then pass in game time. Call before connecting; the app sets the time each frame.
  // The embedded server then has no thread of its own either: the frame's network phase polls it
  // (PollEmbeddedServer), so on one core a datagram does not cost two thread switches.
  static void RunOnGameClock();
  static void SetGameClockMs(double ms);
  // Handles what has reached an embedded server that runs on the game's clock; nothing otherwise.
  static void PollEmbeddedServer();

  // The in-process room server on a free loopback port (started once per process).
  static bool StartEmbeddedServer();
  static void StopEmbeddedServer();
  static bool embeddedServerRunning();
  static uint16_t embeddedServerPort();
};

}  // namespace rr
