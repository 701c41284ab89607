#pragma once
// The room server: authentication, matchmaking, rooms and the relay of operations, events and
// state streams between the players of a room. Runs standalone (server/main.cpp) or embedded in
// the client for local play, either polled by its owner or on its own thread.
//
// One process may listen on several ENet hosts (ports): ENet caps a host at 4,095 peers, and all
// hosts share the same rooms, so players on different ports still meet in one room.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace rr {

struct RoomServerSettings {
  std::string bindAddress = "127.0.0.1";  // listening address
  uint16_t port = 0;                      // first port; 0 = a free port for each host
  int hosts = 1;                          // ENet hosts (ports port, port+1, ...)
  int maxPeersPerHost = 4000;             // connections per host (ENet allows up to 4,095)
  int maxRooms = 10000;                   // rooms open at once
  std::string password;                   // the "pass" every client must present; required
  double clockRate = 1;                   // server clock speed-up (headless clients running N× faster)
  // ms; when set it is the server's clock (read on the server's thread, clockRate not applied):
  // an embedded server in a game that steps as fast as it can, without pacing to real time.
  std::function<double()> clock;
  uint32_t peerTimeoutMs = 10000;         // ms without acknowledgement before a peer is dropped
  float metricsInterval = 0;              // s between metrics log lines; 0 = none
  // µs: least time between two I/O passes of a host. Every ENet pass walks all peer slots, so with
  // thousands of peers passes per arrival cost more than the messages; 0 = a pass per arrival.
  int minPassIntervalUs = 0;
  // µs a relayed state may wait for the other states its receiver is due in the same tick. Every
  // datagram costs the server a send, so a receiver gets one batch once each other player of its
  // room has sent, or when its oldest waiting state is this old; 0 = a batch at the end of each poll.
  int stateBatchUs = 3000;
  // Bytes of each host's socket receive buffer (the kernel caps it at net.core.rmem_max). Between
  // two passes the arrivals of thousands of peers wait there; ENet's own 256 KiB holds ~1 ms of them.
  int receiveBufferBytes = 4 * 1024 * 1024;
  // Send and receive up to 64 datagrams per system call while polling, instead of ENet's one.
  bool batchedIo = true;
  // Every client lives in this process and sends on the thread that polls the server between its
  // own services (the embedded server on the game's clock): a poll reads a socket only once
  // something was sent to it (LocalLink.h). Anybody else's datagrams wait at most about a ms.
  bool inProcessClients = false;

  // ---- fleet ----
  // Where join-random and create look for seats: "" = this server's own rooms; "redis://host:port"
  // = the room directory that a fleet of servers shares.
  std::string directory;
  std::string directoryPassword;   // Redis AUTH; never logged
  std::string directoryPrefix = "rr:";  // of the directory's keys (one Redis may hold several fleets)
  // Signs the seat tickets of redirects; the same on every server of a fleet. Required with a
  // directory; never logged.
  std::string fleetSecret;
  std::string publicAddress;       // where other servers send players to reach this one ("" = bind address)
  int capacity = 0;                // players this server takes (0 = hosts × maxPeersPerHost)
  int heartbeatMs = 1000;          // ms between refreshes of this server's directory entries
  int directoryExpiryMs = 3000;    // ms after which entries that were not refreshed leave the directory
  int ticketMs = 10000;            // ms a reserved seat waits for its player
  // ---- what one client may cost the others (each limit has a flag in main.cpp; 0 = no limit) ----
  int authTimeoutMs = 5000;       // ms a connection has to authenticate before it is dropped
  int handshakeTimeoutMs = 3000;  // ms an ENet handshake may take before its peer slot is freed
  // ENet connect datagrams from one source (ip:port): this many at once, then this many per second.
  // A client sends one, and resends it with back-off while unanswered.
  int handshakeBurstPerSource = 8;
  double handshakesPerSourcePerSecond = 2;
  // The same for one IP address, whatever its ports: a whole NAT's players connect through it.
  int handshakeBurstPerAddress = 64;
  double handshakesPerAddressPerSecond = 32;
  int reservedSlotsPercent = 25;  // % of each host's peer slots kept for addresses that authenticated before
  // Wrong passwords from one address: this many are free, then the address waits authDelayMs
  // before its next attempt is looked at, twice that after the next failure, up to authDelayMaxMs.
  int authFreeFailures = 3;
  int authDelayMs = 1000;
  int authDelayMaxMs = 60000;
  // Each peer's budget of messages and bytes: a burst, then a rate per second of the server's clock
  // (so scaled by clockRate). A race sends ~20 state messages a second per player, and a host a few
  // hundred messages at once when it builds the course.
  int messageBurst = 2000;
  double messagesPerSecond = 400;
  int byteBurst = 1024 * 1024;        // at least one largest message
  double bytesPerSecond = 256 * 1024;
  int maxObjectsPerPlayer = 64;       // live objects a player owns (its racer; room objects are the host's)
  // A peer's outgoing queue (sent and not yet acknowledged, or waiting to be sent): past either
  // bound it is not reading, and it is dropped before it holds the server's memory.
  int maxQueuedMessages = 8192;
  int maxQueuedBytes = 4 * 1024 * 1024;
};

struct RoomServerMetrics {
  uint64_t messagesIn = 0;   // messages handled since start
  uint64_t messagesOut = 0;  // messages sent (one per receiving peer; a relayed state batch is one)
  uint64_t bytesIn = 0;
  uint64_t bytesOut = 0;
  uint64_t datagramsIn = 0;  // UDP datagrams; ENet packs several messages to one peer into one
  uint64_t datagramsOut = 0;
  uint64_t datagramsBatched = 0;  // of those in and out, the ones that went through a batched call
  int rooms = 0;
  int peers = 0;
  int players = 0;  // peers in a room
  // Fleet: seats the directory reserved for joins made here, players sent to another server,
  // tickets refused, directory requests that failed.
  uint64_t reservations = 0, redirects = 0, ticketsRefused = 0, directoryErrors = 0;
  bool directoryUp = false;  // false as well when the server has no fleet directory
  bool draining = false;
  // How long relayed states waited in the server before going out (ms; cumulative counts below
  // each bound of kRelayBucketsMs, the last one counting everything).
  static constexpr double kRelayBucketsMs[] = {0.1, 0.25, 0.5, 1, 2, 3, 4, 5, 7.5, 10, 20, 50, 1e30};
  static constexpr size_t kRelayBuckets = std::size(kRelayBucketsMs);
  uint64_t relayWaits[kRelayBuckets] = {};
  uint64_t relayWaitUsSum = 0;
  double relayP99Ms() const;  // the bucket bound the 99th percentile falls under (0 with no data)
  // What the limits kept out, since start.
  uint64_t handshakesRefused = 0;   // connect datagrams dropped by the per-source limits or the reserve
  uint64_t handshakesTimedOut = 0;  // peer slots freed from handshakes that did not finish in time
  uint64_t authTimeouts = 0;        // connections dropped for not authenticating in time
  uint64_t authFailures = 0;        // wrong passwords
  uint64_t authThrottled = 0;       // attempts refused unchecked while their address waited
  uint64_t budgetDrops = 0;         // peers dropped over a budget: messages, bytes, objects, queue
  uint64_t refusals = 0;            // operations refused (not allowed, not in a room, ...)
};

class RoomServer {
 public:
  explicit RoomServer(RoomServerSettings settings);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Opens the hosts; false (logged) if a port cannot be bound or no password is set.
  bool Start();
  // Handles everything that has arrived, waiting up to timeoutMs for the first event.
  void Poll(int timeoutMs = 0);
  // Polls on a thread of its own until Stop().
  void RunOnThread();
  void Stop();
  bool running() const { return started_; }

  // The ports the hosts listen on (known after Start).
  const std::vector<uint16_t>& ports() const { return ports_; }
  // Milliseconds since start, scaled by the clock rate, wrapping at 2^32. Safe from any thread.
  uint32_t ServerTime() const;
  // A snapshot; from the polling thread, or any thread while running on the server's own thread.
  RoomServerMetrics metrics() const;

  // Fleet: stops taking new rooms and joins (players are still sent to other servers), and says
  // so in the directory. Running races go on.
  void BeginDrain();
  bool draining() const;
  // This server's id in the fleet's directory (unique per process).
  const std::string& serverId() const;

  // Constant-time comparison, so the time a refusal takes does not reveal the password.
  static bool SecretEquals(const std::string& given, const std::string& expected);
  // A random password for an embedded server (hex, from the system's random source).
  static std::string RandomPassword();

 private:
  struct Impl;
  RoomServerSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::vector<uint16_t> ports_;
  bool started_ = false;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  int64_t lastPassUs_ = 0;
};

}  // namespace rr
