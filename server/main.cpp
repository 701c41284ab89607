// ruckus-server: the stand-alone room server.
#include <csignal>
#include <cstdlib>
#include <fstream>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "server/RoomServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

std::string ReadPasswordFile(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}
}  // namespace

int main(int argc, char** argv) {
  rr::RoomServerSettings s;
  std::string passwordFile, passwordFlag;
  int maxPeers = 4000;
  CLI::App app{"Ruckus Run room server"};
  app.add_option("--port,-p", s.port, "UDP port of the first host (0 = any free port)")->capture_default_str();
  app.add_option("--bind", s.bindAddress, "address to listen on")->capture_default_str();
  app.add_option("--hosts", s.hosts, "ENet hosts on consecutive ports (each holds up to 4,095 peers)")
      ->capture_default_str()->check(CLI::Range(1, 64));
  app.add_option("--password-file", passwordFile, "file whose first line is the client password");
  app.add_option("--password", passwordFlag, "client password (visible in the process list; prefer the file or "
                                             "RUCKUS_SERVER_PASSWORD)");
  app.add_option("--max-rooms", s.maxRooms, "rooms open at once")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--max-peers", maxPeers, "connections in total, spread over the hosts")
      ->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--metrics-interval", s.metricsInterval, "seconds between metrics log lines (0 = off)")
      ->capture_default_str();
  app.add_option("--clock-rate", s.clockRate, "server clock speed-up, for headless clients running N times faster")
      ->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--peer-timeout", s.peerTimeoutMs, "ms without acknowledgement before a peer is dropped")
      ->capture_default_str();
  app.add_option("--min-pass-us", s.minPassIntervalUs,
                 "least µs between I/O passes; 1000 suits thousands of peers, 0 answers every arrival at once")
      ->capture_default_str();
  app.add_option("--state-batch-us", s.stateBatchUs,
                 "most µs a relayed state waits to share a datagram with its receiver's other states (0 = none)")
      ->capture_default_str();
  app.add_option("--batched-io", s.batchedIo,
                 "send and receive up to 64 datagrams per system call (false: one call per datagram)")
      ->capture_default_str();
  // What one client may cost the others.
  app.add_option("--auth-timeout-ms", s.authTimeoutMs, "ms a connection has to authenticate (0 = no limit)")
      ->capture_default_str();
  app.add_option("--handshake-timeout-ms", s.handshakeTimeoutMs,
                 "ms an unfinished ENet handshake may hold a peer slot (0 = ENet's own, about 30 s)")
      ->capture_default_str();
  app.add_option("--handshake-burst-per-source", s.handshakeBurstPerSource,
                 "connect datagrams one ip:port may send at once (0 = no limit)")->capture_default_str();
  app.add_option("--handshakes-per-source", s.handshakesPerSourcePerSecond,
                 "connect datagrams per second one ip:port may send after its burst")->capture_default_str();
  app.add_option("--handshake-burst-per-address", s.handshakeBurstPerAddress,
                 "connect datagrams one IP address may send at once, over all its ports (0 = no limit)")
      ->capture_default_str();
  app.add_option("--handshakes-per-address", s.handshakesPerAddressPerSecond,
                 "connect datagrams per second one IP address may send after its burst")->capture_default_str();
  app.add_option("--reserved-slots-percent", s.reservedSlotsPercent,
                 "% of each host's peer slots kept for addresses that have authenticated before")
      ->capture_default_str()->check(CLI::Range(0, 100));
  app.add_option("--auth-free-failures", s.authFreeFailures,
                 "wrong passwords from one address before it has to wait between attempts")->capture_default_str();
  app.add_option("--auth-delay-ms", s.authDelayMs, "first wait after too many wrong passwords; doubles with each more")
      ->capture_default_str();
  app.add_option("--auth-delay-max-ms", s.authDelayMaxMs, "longest wait between attempts of one address")
      ->capture_default_str();
  app.add_option("--message-burst", s.messageBurst, "messages one peer may send at once (0 = no limit)")
      ->capture_default_str();
  app.add_option("--messages-per-second", s.messagesPerSecond, "messages per second one peer may send after its burst")
      ->capture_default_str();
  app.add_option("--byte-burst", s.byteBurst, "bytes one peer may send at once (0 = no limit)")->capture_default_str();
  app.add_option("--bytes-per-second", s.bytesPerSecond, "bytes per second one peer may send after its burst")
      ->capture_default_str();
  app.add_option("--max-objects-per-player", s.maxObjectsPerPlayer, "live objects one player may own (0 = no limit)")
      ->capture_default_str();
  app.add_option("--max-queued-messages", s.maxQueuedMessages,
                 "messages waiting to reach one peer before it counts as not reading (0 = no limit)")
      ->capture_default_str();
  app.add_option("--max-queued-bytes", s.maxQueuedBytes,
                 "bytes waiting to reach one peer before it counts as not reading (0 = no limit)")
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  if (!passwordFile.empty()) {
    s.password = ReadPasswordFile(passwordFile);
    if (s.password.empty()) {
      spdlog::error("password file '{}' is missing or empty", passwordFile);
      return 2;
    }
  } else if (!passwordFlag.empty()) {
    s.password = passwordFlag;
  } else if (const char* env = std::getenv("RUCKUS_SERVER_PASSWORD"); env && *env) {
    s.password = env;
  } else {
    spdlog::error("no password: use --password-file, RUCKUS_SERVER_PASSWORD or --password");
    return 2;
  }
  s.maxPeersPerHost = std::min(4095, (maxPeers + s.hosts - 1) / s.hosts);

  rr::RoomServer server(s);
  if (!server.Start()) return 1;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::string ports;
  for (auto p : server.ports()) ports += (ports.empty() ? "" : ",") + std::to_string(p);
  // Scripts that start us on port 0 read the real ports from this line.
  std::printf("listening %s %s\n", s.bindAddress.c_str(), ports.c_str());
  std::fflush(stdout);
  while (!g_stop) server.Poll(5);
  server.Stop();
  return 0;
}
