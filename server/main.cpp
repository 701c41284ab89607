// ruckus-server: the stand-alone room server. Every setting is a flag and, as container images
// expect, an environment variable too (the flag wins). Secrets (the client password, the fleet's
// Redis password and ticket secret) come from a file or the environment, never a flag's value.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "server/HealthServer.h"
#include "server/RoomServer.h"

namespace {
// The one type the C++ standard lets a signal handler write to portably; volatile makes the main
// loop read it afresh on each pass. It only ever goes from 0 to 1.
volatile std::sig_atomic_t g_stop = 0;
// Kept apart from g_stop so that a SIGINT during a drain still ends the loop at once.
volatile std::sig_atomic_t g_drain = 0;
// Only sets a flag: logging, locking or stopping the server is not allowed inside a signal
// handler, so the main loop does that work between two polls.
void OnInterrupt(int) { g_stop = 1; }
void OnTerminate(int) { g_drain = 1; }

// Returns the first line without trailing spaces, tabs or carriage returns, so "abc \r" from a
// file with Windows line ends gives "abc". Leading spaces stay part of the secret. An unreadable
// file, an empty one and a blank first line all give "", which callers treat as an error.
std::string ReadSecretFile(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

// A secret from its file when one is named, else from its environment variable; "" when neither.
// False (logged) when a named file is missing or empty.
bool ReadSecret(const std::string& file, const char* env, const char* what, std::string* out) {
  // A named file settles the matter: if it cannot be used, the environment variable is not tried,
  // so a mistyped path cannot silently start the server with another secret.
  if (!file.empty()) {
    *out = ReadSecretFile(file);
    if (out->empty()) {
      // Logs the path and never the content.
      spdlog::error("{} file '{}' is missing or empty", what, file);
      return false;
    }
    return true;
  }
  // A variable that is set but empty counts as not set, and `out` then keeps what it held. That is
  // still a success, because the secrets read this way are optional.
  if (const char* v = std::getenv(env); v && *v) *out = v;
  return true;
}
}  // namespace

// Exit status: 2 when a secret is missing or unreadable, 1 when the server or the health port
// cannot start, 0 after a normal stop. A parse error ends with CLI11's own status.
int main(int argc, char** argv) {
  rr::RoomServerSettings s;
  std::string passwordFile, directoryPasswordFile, fleetSecretFile, healthBind;
  // The total over all hosts. The settings hold a number per host, which can only be worked out
  // once --hosts is parsed too.
  int maxPeers = 4000;
  int healthPort = -1;
  double drainSeconds = 150;
  CLI::App app{"Ruckus Run room server"};
  // capture_default_str puts the variable's present value into --help, so the defaults must be in
  // place before the options are registered.
  app.add_option("--port,-p", s.port, "UDP port of the first host (0 = any free port)")
      ->capture_default_str()->envname("RUCKUS_PORT");
  app.add_option("--bind", s.bindAddress, "address to listen on")->capture_default_str()->envname("RUCKUS_BIND");
  // The lower bound also keeps the division by s.hosts below from dividing by zero.
  app.add_option("--hosts", s.hosts, "ENet hosts on consecutive ports (each holds up to 4,095 peers)")
      ->capture_default_str()->check(CLI::Range(1, 64))->envname("RUCKUS_HOSTS");
  app.add_option("--password-file", passwordFile, "file whose first line is the client password")
      ->envname("RUCKUS_SERVER_PASSWORD_FILE");
  app.add_option("--max-rooms", s.maxRooms, "rooms open at once")
      ->capture_default_str()->check(CLI::PositiveNumber)->envname("RUCKUS_MAX_ROOMS");
  app.add_option("--max-peers", maxPeers, "connections in total, spread over the hosts")
      ->capture_default_str()->check(CLI::PositiveNumber)->envname("RUCKUS_MAX_PEERS");
  app.add_option("--metrics-interval", s.metricsInterval, "seconds between metrics log lines (0 = off)")
      ->capture_default_str()->envname("RUCKUS_METRICS_INTERVAL");
  // Must be above zero because the drain limit is divided by it.
  app.add_option("--clock-rate", s.clockRate, "server clock speed-up, for headless clients running N times faster")
      ->capture_default_str()->check(CLI::PositiveNumber)->envname("RUCKUS_CLOCK_RATE");
  app.add_option("--peer-timeout", s.peerTimeoutMs, "ms without acknowledgement before a peer is dropped")
      ->capture_default_str()->envname("RUCKUS_PEER_TIMEOUT");
  app.add_option("--min-pass-us", s.minPassIntervalUs,
                 "least µs between I/O passes; 1000 suits thousands of peers, 0 answers every arrival at once")
      ->capture_default_str()->envname("RUCKUS_MIN_PASS_US");
  app.add_option("--state-batch-us", s.stateBatchUs,
                 "most µs a relayed state waits to share a datagram with its receiver's other states (0 = none)")
      ->capture_default_str()->envname("RUCKUS_STATE_BATCH_US");
  app.add_option("--batched-io", s.batchedIo,
                 "send and receive up to 64 datagrams per system call (false: one call per datagram)")
      ->capture_default_str()->envname("RUCKUS_BATCHED_IO");
  // Fleet.
  app.add_option("--directory", s.directory,
                 "room directory shared by a fleet of servers, as redis://host:port (default: this server's own rooms)")
      ->envname("RUCKUS_DIRECTORY");
  // The environment variable named here holds the file's path; the password's own variable is read
  // later by ReadSecret.
  app.add_option("--directory-password-file", directoryPasswordFile,
                 "file whose first line is the directory's Redis password (or set RUCKUS_DIRECTORY_PASSWORD)")
      ->envname("RUCKUS_DIRECTORY_PASSWORD_FILE");
  app.add_option("--fleet-secret-file", fleetSecretFile,
                 "file whose first line signs the fleet's seat tickets, the same on every server (or set "
                 "RUCKUS_FLEET_SECRET)")
      ->envname("RUCKUS_FLEET_SECRET_FILE");
  app.add_option("--public-address", s.publicAddress, "address other servers send players to (default: --bind)")
      ->envname("RUCKUS_PUBLIC_ADDRESS");
  // Shows no default in --help because the default depends on --max-peers, which is not known
  // until parsing is done.
  app.add_option("--capacity", s.capacity, "players this server takes (default: --max-peers)")
      ->envname("RUCKUS_CAPACITY");
  app.add_option("--heartbeat-ms", s.heartbeatMs, "ms between refreshes of this server's directory entries")
      ->capture_default_str()->check(CLI::Range(50, 60000))->envname("RUCKUS_HEARTBEAT_MS");
  app.add_option("--directory-expiry-ms", s.directoryExpiryMs,
                 "ms after which a server's entries that were not refreshed leave the directory")
      ->capture_default_str()->check(CLI::Range(200, 600000))->envname("RUCKUS_DIRECTORY_EXPIRY_MS");
  app.add_option("--ticket-ms", s.ticketMs, "ms a reserved seat waits for its player")
      ->capture_default_str()->check(CLI::Range(100, 600000))->envname("RUCKUS_TICKET_MS");
  app.add_option("--drain-seconds", drainSeconds,
                 "longest wait for running races after SIGTERM, in seconds of the server's clock")
      ->capture_default_str()->check(CLI::NonNegativeNumber)->envname("RUCKUS_DRAIN_SECONDS");
  app.add_option("--health-port", healthPort, "TCP port of /healthz and /metrics (0 = any free port; -1 = none)")
      ->capture_default_str()->envname("RUCKUS_HEALTH_PORT");
  app.add_option("--health-bind", healthBind, "address of the health port (default: --bind)")
      ->envname("RUCKUS_HEALTH_BIND");
  // What one client may cost the others.
  app.add_option("--auth-timeout-ms", s.authTimeoutMs, "ms a connection has to authenticate (0 = no limit)")
      ->capture_default_str()->envname("RUCKUS_AUTH_TIMEOUT_MS");
  app.add_option("--handshake-timeout-ms", s.handshakeTimeoutMs,
                 "ms an unfinished ENet handshake may hold a peer slot (0 = ENet's own, about 30 s)")
      ->capture_default_str()->envname("RUCKUS_HANDSHAKE_TIMEOUT_MS");
  app.add_option("--handshake-burst-per-source", s.handshakeBurstPerSource,
                 "connect datagrams one ip:port may send at once (0 = no limit)")->capture_default_str()->envname("RUCKUS_HANDSHAKE_BURST_PER_SOURCE");
  app.add_option("--handshakes-per-source", s.handshakesPerSourcePerSecond,
                 "connect datagrams per second one ip:port may send after its burst")->capture_default_str()->envname("RUCKUS_HANDSHAKES_PER_SOURCE");
  app.add_option("--handshake-burst-per-address", s.handshakeBurstPerAddress,
                 "connect datagrams one IP address may send at once, over all its ports (0 = no limit)")
      ->capture_default_str()->envname("RUCKUS_HANDSHAKE_BURST_PER_ADDRESS");
  app.add_option("--handshakes-per-address", s.handshakesPerAddressPerSecond,
                 "connect datagrams per second one IP address may send after its burst")->capture_default_str()->envname("RUCKUS_HANDSHAKES_PER_ADDRESS");
  app.add_option("--reserved-slots-percent", s.reservedSlotsPercent,
                 "% of each host's peer slots kept for addresses that have authenticated before")
      ->capture_default_str()->check(CLI::Range(0, 100))->envname("RUCKUS_RESERVED_SLOTS_PERCENT");
  app.add_option("--auth-free-failures", s.authFreeFailures,
                 "wrong passwords from one address before it has to wait between attempts")->capture_default_str()->envname("RUCKUS_AUTH_FREE_FAILURES");
  app.add_option("--auth-delay-ms", s.authDelayMs, "first wait after too many wrong passwords; doubles with each more")
      ->capture_default_str()->envname("RUCKUS_AUTH_DELAY_MS");
  app.add_option("--auth-delay-max-ms", s.authDelayMaxMs, "longest wait between attempts of one address")
      ->capture_default_str()->envname("RUCKUS_AUTH_DELAY_MAX_MS");
  app.add_option("--message-burst", s.messageBurst, "messages one peer may send at once (0 = no limit)")
      ->capture_default_str()->envname("RUCKUS_MESSAGE_BURST");
  // Burst and rate work as in RateBudget: with a burst of 60 and a rate of 30, a peer that has
  // spent everything can send 15 messages after half a second and 60 again after two.
  app.add_option("--messages-per-second", s.messagesPerSecond, "messages per second one peer may send after its burst")
      ->capture_default_str()->envname("RUCKUS_MESSAGES_PER_SECOND");
  app.add_option("--byte-burst", s.byteBurst, "bytes one peer may send at once (0 = no limit)")->capture_default_str()->envname("RUCKUS_BYTE_BURST");
  app.add_option("--bytes-per-second", s.bytesPerSecond, "bytes per second one peer may send after its burst")
      ->capture_default_str()->envname("RUCKUS_BYTES_PER_SECOND");
  app.add_option("--max-objects-per-player", s.maxObjectsPerPlayer, "live objects one player may own (0 = no limit)")
      ->capture_default_str()->envname("RUCKUS_MAX_OBJECTS_PER_PLAYER");
  app.add_option("--max-queued-messages", s.maxQueuedMessages,
                 "messages waiting to reach one peer before it counts as not reading (0 = no limit)")
      ->capture_default_str()->envname("RUCKUS_MAX_QUEUED_MESSAGES");
  app.add_option("--max-queued-bytes", s.maxQueuedBytes,
                 "bytes waiting to reach one peer before it counts as not reading (0 = no limit)")
      ->capture_default_str()->envname("RUCKUS_MAX_QUEUED_BYTES");
  // This macro returns from main on a bad option and also for --help. The values bound above are
  // the user's only after it.
  CLI11_PARSE(app, argc, argv);

  // Not done through ReadSecret because this password is required: having neither source is an
  // error here, while the two fleet secrets may stay empty.
  if (!passwordFile.empty()) {
    s.password = ReadSecretFile(passwordFile);
    if (s.password.empty()) {
      spdlog::error("password file '{}' is missing or empty", passwordFile);
      return 2;
    }
  } else if (const char* env = std::getenv("RUCKUS_SERVER_PASSWORD"); env && *env) {
    s.password = env;
  } else {
    spdlog::error("no password: use --password-file or RUCKUS_SERVER_PASSWORD");
    return 2;
  }
  // Stops at the first failure, so with two bad files only the directory password's is logged.
  if (!ReadSecret(directoryPasswordFile, "RUCKUS_DIRECTORY_PASSWORD", "directory password", &s.directoryPassword) ||
      !ReadSecret(fleetSecretFile, "RUCKUS_FLEET_SECRET", "fleet secret", &s.fleetSecret))
    return 2;
  // Rounds up so that the hosts together hold at least --max-peers: 4000 over 3 hosts gives 4002 /
  // 3 = 1334 each. The cap is ENet's limit for one host, so 5000 on a single host becomes 4095.
  s.maxPeersPerHost = std::min(4095, (maxPeers + s.hosts - 1) / s.hosts);
  if (s.capacity <= 0) s.capacity = maxPeers;

  rr::RoomServer server(s);
  if (!server.Start()) return 1;
  // Until here both signals keep their default action and end the process; from now on they take
  // effect in the loop below.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnTerminate);

  using Clock = std::chrono::steady_clock;
  // The steady clock's raw tick count, atomic so that another thread can read it while this one
  // polls. It starts at the present time so that a health check before the first poll finds the
  // server alive.
  std::atomic<int64_t> lastPoll{Clock::now().time_since_epoch().count()};
  // Declared after `server` and `lastPoll`, which its sources hold by reference, so it is
  // destroyed before them on every way out of main.
  rr::HealthServer health;
  if (healthPort >= 0) {
    rr::HealthServer::Sources sources;
    sources.metrics = [&server] { return server.metrics(); };
    sources.alive = [&lastPoll] {
      // Turns the ticks back into a time point of the same clock. A poll that hangs for five
      // seconds makes this false, since the time is stored only after Poll returns.
      return Clock::now() - Clock::time_point(Clock::duration(lastPoll.load())) < std::chrono::seconds(5);
    };
    if (!health.Start(healthBind.empty() ? s.bindAddress : healthBind, static_cast<uint16_t>(healthPort), sources))
      return 1;
  }
  std::string ports;
  // Joins the ports with commas and no spaces, so 7000 and 7001 print as "7000,7001" and stay one
  // field of the line.
  for (auto p : server.ports()) ports += (ports.empty() ? "" : ",") + std::to_string(p);
  // Scripts that start us on port 0 read the real ports from these lines.
  std::printf("listening %s %s\n", s.bindAddress.c_str(), ports.c_str());
  // Prints the port actually in use, since the option may have been 0.
  if (healthPort >= 0) std::printf("health %u\n", health.port());
  // Output to a pipe or file is buffered in blocks, so without the flush a waiting script would
  // not see these lines while the server runs.
  std::fflush(stdout);

  // SIGTERM drains: no new rooms or joins here, running races finish (within the limit), then
  // the server leaves the fleet and exits. SIGINT stops at once.
  const auto drainLimit = std::chrono::duration<double>(drainSeconds / s.clockRate);
  // Means nothing until the drain begins, and is read only while draining.
  Clock::time_point drainStart{};
  while (!g_stop) {
    server.Poll(5);
    lastPoll = Clock::now().time_since_epoch().count();
    // g_drain stays 1, so the second condition is what makes the drain begin once. Without it each
    // pass would reset drainStart and the limit would never be reached.
    if (g_drain && !server.draining()) {
      server.BeginDrain();
      drainStart = Clock::now();
    }
    // Checked in the same pass that began the drain, so a server without rooms leaves at once.
    if (server.draining()) {
      const int rooms = server.metrics().rooms;
      if (rooms == 0) break;
      // The limit was converted to real time: 150 seconds at a clock rate of 10 are 15 real
      // seconds.
      if (Clock::now() - drainStart > drainLimit) {
        spdlog::warn("drain: {} rooms still running at the limit; stopping", rooms);
        break;
      }
    }
  }
  // Stopped before the server because its metrics source calls into the server.
  health.Stop();
  server.Stop();
  spdlog::info("room server stopped");
  // Also reached when the drain limit cut races short; only the warning in the log tells the two
  // apart.
  return 0;
}
