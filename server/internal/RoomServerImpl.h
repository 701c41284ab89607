#pragma once
// The server's insides, shared by RoomServer.cpp (hosts, polling, sending) and
// RoomServerHandlers.cpp (one handler per message). ENet stays in here.
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/InProcessDirectory.h"
#include "server/Protocol.h"
#include "server/Room.h"
#include "server/RedisDirectory.h"
#include "server/RoomServer.h"
#include "server/internal/AuthThrottle.h"
#include "server/internal/HandshakeGuard.h"
#include "server/internal/RateBudget.h"
#include "server/internal/SocketBatch.h"

namespace rr {

struct ServerSession {
  uint32_t id = 0;
  ENetPeer* peer = nullptr;
  bool authenticated = false;
  bool dropping = false;  // disconnect sent; nothing more is handled for it
  std::string userId;
  std::string gameVersion;
  uint32_t roomId = 0;
  int32_t actor = 0;
  // Relayed state entries waiting for the end of the server tick (see FlushStates).
  std::vector<uint8_t> stateOut;
  uint16_t stateOutCount = 0;
  uint64_t stateFrom = 0;     // room slots (bit per player) whose state the waiting batch holds
  int64_t stateSinceUs = 0;   // when the oldest waiting entry arrived
  bool stateQueued = false;   // listed in stateWaiting
  bool seeking = false;       // a join or create waits for the room directory
  // What it may still send, and how many of its refusals may still be logged.
  RateBudget messageBudget, byteBudget, refusalLog;
  bool refusalsMuted = false;  // "not logged any more" has been said
};

struct RoomServer::Impl {
  explicit Impl(const RoomServerSettings& s);

  const RoomServerSettings& settings;
  std::vector<ENetHost*> hosts;
  SocketBatch io;  // the hosts' sockets, when settings.batchedIo
  std::unordered_map<uint32_t, ServerSession> sessions;
  std::map<uint32_t, std::unique_ptr<Room>> rooms;
  uint32_t nextSession = 1;
  uint32_t nextRoom = 1;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::minstd_rand rng{std::random_device{}()};

  std::atomic<uint64_t> messagesIn{0}, messagesOut{0};
  std::atomic<uint64_t> bytesIn{0}, bytesOut{0};  // copied from the hosts after each poll
  std::atomic<uint64_t> datagramsIn{0}, datagramsOut{0}, datagramsBatched{0};
  std::atomic<int> roomCount{0}, peerCount{0};
  std::atomic<uint64_t> handshakesRefused{0}, handshakesTimedOut{0}, authTimeouts{0}, authFailures{0}, authThrottled{0}, budgetDrops{0},
      refusals{0};
  std::vector<uint32_t> stateWaiting;  // sessions with relayed state not yet sent
  std::vector<proto::StateEntryView> stateViews;  // the state message in hand, kept for its capacity

  // The limits (RoomServerGuard.cpp).
  HandshakeGuard guard;
  AuthThrottle authThrottle;
  std::deque<std::pair<int64_t, uint32_t>> awaitingAuth;  // (deadline µs, session), in connect order
  // Per host and peer slot: since when a handshake has been in it, and which (ENet's connect id).
  struct HandshakeWatch {
    std::vector<int64_t> sinceUs;
    std::vector<uint32_t> connectId;
  };
  std::vector<HandshakeWatch> handshakes;
  int64_t lastSweepUs = 0;
  bool shedSinceTrim = false;  // a session has ended since memory was last handed back
  int64_t passUs = 0;  // the clock at the start of the current I/O pass, for per-message budgets
  std::chrono::steady_clock::time_point lastMetrics = start;
  uint64_t lastMessagesIn = 0, lastMessagesOut = 0, lastBytes = 0;
  uint64_t lastKept[6] = {};  // the limits' counters at the last metrics line

  // ---- fleet (RoomServerFleet.cpp) ----
  std::string serverId;
  std::unique_ptr<InProcessDirectory> local;  // always: this server's own rooms
  std::unique_ptr<RedisDirectory> fleet;      // with a directory setting
  bool draining = false;
  std::unordered_map<std::string, uint32_t> roomByKey;
  std::unordered_map<std::string, uint64_t> takenNonces;  // tickets used here, until they expire
  std::atomic<uint64_t> reservations{0}, redirects{0}, ticketsRefused{0};
  std::atomic<bool> drainingFlag{false};
  std::atomic<int> playerCount{0};
  std::atomic<uint64_t> relayWaits[RoomServerMetrics::kRelayBuckets] = {};  // per bucket, not cumulative
  std::atomic<uint64_t> relayWaitUsSum{0};
  std::chrono::steady_clock::time_point lastServerUpdate{}, lastNonceSweep{};

  bool StartDirectory(uint16_t port);
  void PollDirectory();
  DirectoryServer Self() const;
  DirectoryRoom Listing(const Room& room) const;
  void Publish(Room& room, const std::string& claimedNonce = {});
  Room* OpenRoom(const proto::CreateRoomMsg& options, const std::string& version, const std::string& key);
  void CloseRoom(Room& room);
  // Acts on the directory's answer to a join (op JoinRandom) or create (op CreateRoom).
  void OnSeat(uint32_t session, proto::Msg op, proto::CreateRoomMsg options, Seat seat);
  void NoSeat(ServerSession& s, proto::Msg op, const char* why);
  void RecordRelayWait(int64_t us);

  uint32_t Now() const;
  void DestroyHosts();  // every host, its socket no longer watched
  uint64_t TotalBytes() const;
  void LogMetrics();

  // Events from ENet.
  void OnConnect(ENetPeer* peer);
  void OnReceive(ENetPeer* peer, uint8_t channel, const uint8_t* data, size_t size);
  void OnDisconnect(ENetPeer* peer);

  // Sending.
  void Send(ServerSession& s, const std::vector<uint8_t>& bytes, uint8_t channel = proto::kChannelReliable);
  // To every player of the room but `exceptActor` (0 = nobody is left out); one shared packet.
  void SendToRoom(Room& room, const uint8_t* data, size_t size, int32_t exceptActor,
                  uint8_t channel = proto::kChannelReliable);
  void SendToRoom(Room& room, const std::vector<uint8_t>& bytes, int32_t exceptActor) {
    SendToRoom(room, bytes.data(), bytes.size(), exceptActor);
  }
  // Queues one sender's state entries (encoded as in a state message) for every other player of
  // the room; FlushStates sends each receiver what it has collected as one message.
  void QueueState(Room& room, const uint8_t* entries, const std::vector<proto::StateEntryView>& decoded,
                  int32_t exceptActor);
  void SendStateBatch(ServerSession& s);
  // Sends the batches whose wait is over (all of them when `all`); returns µs until the next is due
  // (-1: none waits).
  int64_t FlushStates(bool all);
  static int64_t NowUs();
  // How a peer is named in log lines: session, user id (escaped) and address.
  static std::string Who(const ServerSession& s);
  // Disconnects a peer that broke the protocol, with the reason in the log.
  void Drop(ServerSession& s, proto::DisconnectReason reason, const std::string& why);
  // Whether a refusal to this peer may still take a log line.
  bool MayLogRefusal(ServerSession& s);
  // An operation that is well formed but not allowed: logged and answered, nothing changes.
  void Refuse(ServerSession& s, proto::Msg op, proto::ErrorCode code, const std::string& why);

  Room* RoomOf(ServerSession& s);
  ServerSession* SessionOf(uint32_t id);
  void Join(ServerSession& s, Room& room);
  void Leave(ServerSession& s);

  // The limits' periodic work: auth deadlines, stale handshakes, queues of peers that do not read.
  void Sweep(int64_t nowUs);
  void CountSlots(size_t host);
  // Frees the slots of handshakes that have not finished in time, and counts the slots in use.
  void TimeOutHandshakes(size_t host, int64_t nowUs);
  // Whether the message fits the peer's budgets; drops the peer when it does not.
  bool WithinBudget(ServerSession& s, size_t size);
  // Whether the peer's outgoing queue is within bounds; drops the peer when it is not.
  bool CheckQueue(ServerSession& s);
  // Ends a connection: nothing more is handled for it, and a peer that does not acknowledge the
  // disconnect is let go within two seconds.
  void Close(ServerSession& s, proto::DisconnectReason reason);
  static uint32_t AddressOf(const ServerSession& s) { return s.peer ? s.peer->address.host : 0; }

  // One handler per message; each validates before it acts.
  void HandleAuth(ServerSession& s, proto::Reader& r);
  void HandleJoinRandom(ServerSession& s, proto::Reader& r);
  void HandleCreateRoom(ServerSession& s, proto::Reader& r);
  void HandleLeaveRoom(ServerSession& s, proto::Reader& r);
  void HandleSetPlayerProps(ServerSession& s, proto::Reader& r);
  void HandleSetRoomProps(ServerSession& s, proto::Reader& r);
  void HandleRpc(ServerSession& s, proto::Reader& r);
  void HandleInstantiate(ServerSession& s, proto::Reader& r);
  void HandleDestroy(ServerSession& s, proto::Reader& r);
  void HandleLoadLevel(ServerSession& s, proto::Reader& r);
  void HandleState(ServerSession& s, const uint8_t* data, size_t size);
  void HandlePing(ServerSession& s, proto::Reader& r);
  void HandleJoinTicket(ServerSession& s, proto::Reader& r);
};

}  // namespace rr
