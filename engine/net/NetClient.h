#pragma once
// One connection to the room server. Thread-free: Service() moves packets in and out of ENet and
// queues what arrived; NextEvent() applies one queued event to the client's view of the room and
// hands it out, so the state game code reads always matches the events it has been given.
// Several clients can live in one process (protocol tests, load generators).
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/NetRoom.h"
#include "server/Protocol.h"

namespace rr {

struct AuthValues {
  std::string user;    // the "user" parameter
  std::string pass;    // the "pass" parameter, checked by the server
  std::string userId;  // the connection's user id; the "user" parameter when empty
};

enum class DisconnectCause {
  None,
  DisconnectByClientLogic,
  ConnectFailed,        // the server could not be reached
  Timeout,              // the connection stopped answering
  AuthenticationFailed,
  ProtocolError,        // the server dropped us for a malformed message
  ServerFull,
  ServerStopping,
};
const char* ToString(DisconnectCause c);

enum class ClientState { Disconnected, Connecting, Authenticating, ConnectedToMaster, Joining, InRoom, Leaving };

struct NetEvent {
  enum class Type {
    ConnectedToMaster,
    Disconnected,
    JoinedRoom,
    JoinRandomFailed,
    CreateRoomFailed,
    LeftRoom,
    PlayerEntered,
    PlayerLeft,
    MasterClientSwitched,
    PlayerPropertiesUpdate,
    RoomPropertiesUpdate,
    Rpc,
    Instantiate,
    Destroy,
    LoadLevel,
    State,
    Refused,
    // Only with followRedirects off: the seat is on another server (text: its address, viewId:
    // its port, ticket: what to hand it).
    Redirected,
  };
  Type type = Type::ConnectedToMaster;
  int actor = 0;          // the player concerned, the sender, the owner or the new host
  short code = 0;         // failures and refusals
  std::string text;       // failure message, scene name, remote call name
  uint32_t sceneGeneration = 0;  // scene loads and joins: the room's count of scene loads
  DisconnectCause cause = DisconnectCause::None;
  Properties changed;     // property updates (removed keys are left out)
  int viewId = 0;
  proto::RpcTarget target = proto::RpcTarget::All;
  std::vector<proto::Value> args;
  proto::InstantiateMsg spawn;
  std::vector<proto::StateEntry> states;
  std::optional<NetPlayer> player;  // a copy of the player who left
  std::vector<uint8_t> ticket;      // Redirected
};

struct NetClientSettings {
  uint32_t timeoutMs = 10000;      // ms without acknowledgement before the connection counts as lost
  // ms for the server to take us in (handshake and password) before the attempt fails with
  // ConnectFailed: a closed port or a silent host answers nothing at all.
  uint32_t connectTimeoutMs = 5000;
  uint32_t pingIntervalMs = 1000;  // ms between clock pings once the clock has settled
  // ms; when set, the local clock the server clock is estimated against (the same source as an
  // embedded server's clock, for a game that steps faster than real time). Timeouts stay on the
  // real clock.
  std::function<double()> clock;
  // A fleet's server may answer a join with the address of another server that holds the seat.
  // The client then goes there by itself and the game sees an ordinary join; off, the redirect
  // is handed out as an event (tests that look at tickets).
  bool followRedirects = true;
  uint32_t hopTimeoutMs = 2000;  // ms to reach the server of a redirect before matchmaking is tried again
  int maxHops = 4;               // redirects followed for one join before it counts as failed
  // The server lives in this process and is polled on this thread between the client's services
  // (the embedded server on the game's clock): the socket is read only once the server sent
  // something (server/LocalLink.h), not on every service.
  bool inProcessServer = false;
};

class NetClient {
 public:
  explicit NetClient(NetClientSettings settings = {});
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  // Starts connecting; ConnectedToMaster follows once the server has accepted the "user"/"pass"
  // parameters. False if the address cannot be resolved.
  bool Connect(const std::string& host, uint16_t port, const AuthValues& auth, const std::string& gameVersion);
  void Disconnect();

  // Sends what is queued and receives what has arrived (never blocks).
  void Service();
  bool HasEvent() const { return !incoming_.empty(); }
  std::optional<NetEvent> NextEvent();

  ClientState state() const { return state_; }
  // Why the connection last ended (None until it has); read when the Disconnected event is handed out.
  DisconnectCause lastDisconnectCause() const { return lastCause_; }
  // Applies from the next Connect.
  NetClientSettings& settings() { return settings_; }
  bool IsConnected() const { return state_ >= ClientState::ConnectedToMaster; }
  bool InRoom() const { return state_ == ClientState::InRoom; }
  NetRoom* CurrentRoom() { return InRoom() ? &room_ : nullptr; }
  NetPlayer* LocalPlayer();
  int LocalActor() const { return InRoom() ? localActor_ : 0; }
  bool IsMasterClient() const { return InRoom() && room_.masterClientId == localActor_; }
  const std::string& userId() const { return userId_; }
  const std::string& gameVersion() const { return gameVersion_; }
  // The server's 32-bit millisecond clock, estimated from the round trip of the best recent ping.
  uint32_t ServerTimestamp() const;
  bool clockSynced() const { return !samples_.empty(); }
  // ms of wall time since anything came from the server (0 before the first message). A live
  // connection hears at least the pong of its clock ping every ping interval; a link that went
  // down is silent long before ENet gives the connection up.
  double SilentForMs() const { return lastHeardMs_ > 0 ? WallMs() - lastHeardMs_ : 0; }

  // Operations; false (logged) when the client is not in a state to send them.
  bool JoinRandomRoom();
  bool CreateRoom(const std::string& name, const RoomOptions& options);
  bool LeaveRoom();
  bool SetPlayerProperties(int actor, const Properties& props);
  bool SetRoomProperties(const Properties& props);
  // `keep`: the server gives the object's last such call to players who join later.
  bool SendRpc(int viewId, const std::string& method, proto::RpcTarget target, const std::vector<proto::Value>& args,
               bool keep = false);
  bool SendInstantiate(const proto::InstantiateMsg& spawn);
  bool SendDestroy(int viewId);
  bool SendLoadLevel(const std::string& scene);
  bool SendState(const std::vector<proto::StateEntry>& entries);
  // Takes up a seat ticket of the fleet on the server this client is connected to.
  bool JoinWithTicket(const std::vector<uint8_t>& ticket);
  // Goes to the server of a redirect and takes up its ticket there (what followRedirects does);
  // should that server be out of reach, the join is tried again where the client was.
  bool FollowRedirect(const std::string& host, uint16_t port, const std::vector<uint8_t>& ticket);
  // The server this client talks to now (it changes with redirects).
  const std::string& serverHost() const { return host_; }
  uint16_t serverPort() const { return port_; }
  // A fresh view id from this player's block, valid for the current room.
  int AllocateViewId();
  // Any bytes on any channel: for tests that play a misbehaving client.
  void SendRaw(const std::vector<uint8_t>& bytes, uint8_t channel);
  // Takes bytes as if the server had sent them on `channel`: the real decoding and room view,
  // without a socket (tests and the message fuzzer play a misbehaving server this way).
  void ReceiveForTesting(const std::vector<uint8_t>& bytes, uint8_t channel);

 private:
  struct Impl;
  static constexpr uint8_t kLocalChannel = 255;  // queued disconnects, in order with the server's events
  struct Incoming {
    uint8_t channel;
    std::vector<uint8_t> bytes;
  };
  bool Ready(const char* op) const;
  bool OpenTransport(const std::string& host, uint16_t port, uint32_t connectTimeoutMs);
  // Redirects (NetClientRedirect.cpp). Each returns true when it took the message or event over.
  bool OnRedirect(const uint8_t* data, size_t size);
  bool OnHopAuthenticated();
  bool OnHopRefused(const uint8_t* data, size_t size);
  bool OnHopLost();
  void Hop(const std::string& host, uint16_t port, bool retry);
  void SendPendingJoin();
  void FailPendingJoin(const char* why);
  bool Send(const std::vector<uint8_t>& bytes, uint8_t channel = proto::kChannelReliable);
  void Received(const uint8_t* data, size_t size, uint8_t channel);
  void Lost(DisconnectCause cause);
  std::optional<NetEvent> Apply(const Incoming& in);
  void ApplyJoined(proto::Reader& r, NetEvent& ev);
  void ClearRoom();
  void Ping();
  double LocalMs() const;
  double WallMs() const;

  NetClientSettings settings_;
  std::unique_ptr<Impl> impl_;
  ClientState state_ = ClientState::Disconnected;
  DisconnectCause lastCause_ = DisconnectCause::None;
  double connectStartedMs_ = 0;
  std::deque<Incoming> incoming_;
  NetRoom room_{this};
  int localActor_ = 0;
  int nextViewId_ = 1;
  AuthValues auth_;
  std::string host_;
  uint16_t port_ = 0;
  std::string userId_;
  // The join under way, for retries after a redirect that led nowhere.
  struct PendingJoin {
    proto::Msg op = proto::Msg::JoinRandom;
    proto::CreateRoomMsg create;
  } pending_;
  struct HopState {
    bool active = false;          // between a redirect and the join it leads to
    bool retry = false;           // going back to where the join started, to ask again
    std::string originHost;
    uint16_t originPort = 0;
    std::vector<uint8_t> ticket;
    int hops = 0;
    // A reconnection decided while ENet hands out events, made once it is done.
    bool due = false;
    std::string dueHost;
    uint16_t duePort = 0;
  } hop_;
  double authSentMs_ = 0;
  double lastHeardMs_ = 0;  // wall ms of the last message from the server
  std::string gameVersion_;

  // Clock estimate.
  struct ClockSample {
    double rtt;
    int64_t offset;  // server ms − clockRate × local ms
  };
  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
  std::vector<ClockSample> samples_;
  float clockRate_ = 1;
  double lastPingMs_ = -1e9;
  int64_t bestOffset_ = 0;
};

}  // namespace rr
