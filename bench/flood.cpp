// Hostile-client floods against one room server, replayed while a legitimate room plays on.
//
// The server runs in a child process (so its CPU and resident memory are its own); a probe room
// of two players streams state at 20 Hz and pings the server every 10 ms. One flood after the
// other, each from loopback addresses of its own: handshake bursts, connections that never
// authenticate, password guessing, a state flood naming no object in a room of 4,096 objects, a
// property flood with a receiver that never reads. Prints, per flood, the server's CPU, the probe's
// p99 round trip and the server's resident memory; the time a new player takes to connect during
// the handshake bursts; and whether the goals hold (p99 <= 20 ms, memory <= 64 MiB and back within
// 10 % of its start afterwards, a player connects within 1 s during a burst).
//
//   bench_flood [--limits 0] [--only TEXT]
//     --limits 0: every limit of the server off, to see what they are for
//     --only TEXT: only the floods whose name holds TEXT
#include <enet/enet.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "bench/BenchFigures.h"
#include "server/Protocol.h"
#include "server/RoomServer.h"

using namespace rr;
using namespace rr::proto;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kPassword = "flood-secret";

double Seconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }
void Sleep(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// ---- the server, in a child process ----

// The server's log lines are counted, not shown: a drop is one line, and a flood must not be one
// line per message.
class CountingSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  uint64_t lines = 0;

 protected:
  void sink_it_(const spdlog::details::log_msg&) override { ++lines; }
  void flush_() override {}
};

struct ServerFigures {
  RoomServerMetrics metrics;
  uint64_t logLines = 0;
};

// Asked for over a pair of pipes: a byte one way, the figures the other.
int g_askMetrics = -1, g_metrics = -1;

ServerFigures Figures() {
  ServerFigures f;
  const char ask = 1;
  if (write(g_askMetrics, &ask, 1) != 1 || read(g_metrics, &f, sizeof f) != sizeof f) return {};
  return f;
}

pid_t StartServer(bool limits, uint16_t& port) {
  int fds[2], ask[2], answer[2];
  if (pipe(fds) != 0 || pipe(ask) != 0 || pipe(answer) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // ends with the bench, however the bench ends
    close(fds[0]);
    close(ask[1]);
    close(answer[0]);
    fcntl(ask[0], F_SETFL, O_NONBLOCK);
    auto sink = std::make_shared<CountingSink>();
    spdlog::default_logger()->sinks() = {sink};
    RoomServerSettings s;
    s.password = kPassword;
    if (!limits) {
      s.authTimeoutMs = s.handshakeTimeoutMs = 0;
      s.handshakeBurstPerSource = s.handshakeBurstPerAddress = s.reservedSlotsPercent = 0;
      s.authFreeFailures = 1 << 30;
      s.messageBurst = s.byteBurst = s.maxObjectsPerPlayer = s.maxQueuedMessages = s.maxQueuedBytes = 0;
    }
    RoomServer server(s);
    uint16_t p = server.Start() ? server.ports().front() : 0;
    if (write(fds[1], &p, sizeof p) != sizeof p) _exit(1);
    close(fds[1]);
    if (p == 0) _exit(1);
    for (;;) {
      server.Poll(5);
      char c;
      while (read(ask[0], &c, 1) == 1) {
        const ServerFigures f{server.metrics(), sink->lines};
        if (write(answer[1], &f, sizeof f) != sizeof f) _exit(1);
      }
    }
  }
  close(ask[0]);
  close(answer[1]);
  g_askMetrics = ask[1];
  g_metrics = answer[0];
  close(fds[1]);
  if (read(fds[0], &port, sizeof port) != sizeof port) port = 0;
  close(fds[0]);
  return pid;
}

double ServerCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ServerRssMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// ---- one ENet client of the protocol ----

struct Client {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  std::string user, pass;
  bool authOnHello = true, connected = false, authed = false, closed = false;
  DisconnectReason reason = DisconnectReason::None;
  int32_t actor = 0;
  std::function<void(Msg, Reader&)> onMessage;

  Client(uint16_t port, const std::string& bindIp, std::string u, std::string p = kPassword, size_t peers = 1)
      : user(std::move(u)), pass(std::move(p)) {
    ENetAddress local{};
    enet_address_set_host_ip(&local, bindIp.c_str());
    host = enet_host_create(&local, peers, kChannelCount, 0, 0);
    ENetAddress server{};
    enet_address_set_host_ip(&server, "127.0.0.1");
    server.port = port;
    if (host) peer = enet_host_connect(host, &server, kChannelCount, 0);
  }
  ~Client() {
    if (host) enet_host_destroy(host);
  }
  void Send(const std::vector<uint8_t>& b, uint8_t channel = kChannelReliable) {
    if (!peer || closed) return;
    ENetPacket* p = enet_packet_create(b.data(), b.size(), channel == kChannelReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(peer, channel, p) != 0) enet_packet_destroy(p);
  }
  void Service() {
    if (!host) return;
    ENetEvent ev;
    while (enet_host_service(host, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
        closed = true;
        reason = static_cast<DisconnectReason>(ev.data);
      }
      if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
      const Msg m = static_cast<Msg>(ev.packet->data[0]);
      Reader r(ev.packet->data + 1, ev.packet->dataLength - 1);
      if (m == Msg::Hello && authOnHello) Send(EncodeAuth({user, pass, "v1"}));
      if (m == Msg::AuthOk) authed = true;
      if (m == Msg::JoinedRoom) {
        Reader j(ev.packet->data + 1, ev.packet->dataLength - 1);
        if (auto head = ReadJoinedRoomHead(j)) actor = head->actor;
      }
      if (onMessage) onMessage(m, r);
      enet_packet_destroy(ev.packet);
    }
    enet_host_flush(host);
  }
  // Services until `done` or the bound; true if done.
  bool Until(const std::function<bool()>& done, double seconds) {
    const double end = Seconds() + seconds;
    while (Seconds() < end) {
      Service();
      if (done()) return true;
      Sleep(0.0002);
    }
    return false;
  }
};

// Objects of the race scene: made after the host's first scene load.
std::vector<uint8_t> Instantiate(int32_t viewId, bool roomOwned) {
  InstantiateMsg m{viewId, roomOwned ? "Spinner" : "Racer", {}, {}, roomOwned};
  m.sceneGeneration = 1;
  return EncodeInstantiate(m);
}

// ---- the probe: a room of two that plays on through every flood ----

class Probe {
 public:
  explicit Probe(uint16_t port) : port_(port) {}
  bool Start() {
    thread_ = std::thread([this] { Run(); });
    while (!ready_ && !failed_) Sleep(0.01);
    return ready_;
  }
  void Stop() {
    stop_ = true;
    thread_.join();
  }
  // The p99 round trip (ms) of the pings sent between the two times, and how many got none.
  double P99(double from, double to, int* lost = nullptr) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<double> rtts;
    int missing = 0;
    for (auto& [sent, rtt] : samples_)
      if (sent >= from && sent < to) {
        if (rtt < 0) ++missing;
        else rtts.push_back(rtt);
      }
    if (lost) *lost = missing;
    if (rtts.empty()) return 0;
    std::sort(rtts.begin(), rtts.end());
    return rtts[std::min(rtts.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(rtts.size())))];
  }

 private:
  void Run() {
    Client a(port_, "127.0.0.1", "probe"), b(port_, "127.0.0.1", "mate");
    bool ok = a.Until([&] { b.Service(); return a.authed && b.authed; }, 10);
    a.Send(EncodeCreateRoom({"Room", 10, true, true, true}));
    ok = ok && a.Until([&] { return a.actor != 0; }, 5);
    b.Send(Writer(Msg::JoinRandom).data());
    ok = ok && b.Until([&] { return b.actor != 0; }, 5);
    if (!ok) {
      failed_ = true;
      return;
    }
    // The probe's race is on: random joins go to rooms still waiting for theirs.
    a.Send(Writer(Msg::LoadLevel).Str("01").data());
    a.Send(Instantiate(a.actor * kViewIdsPerActor + 1, false));
    b.Send(Instantiate(b.actor * kViewIdsPerActor + 1, false));
    a.onMessage = [&](Msg m, Reader& r) {
      if (m != Msg::Pong) return;
      const uint32_t index = r.U32();
      std::lock_guard<std::mutex> lock(mutex_);
      if (index < samples_.size()) samples_[index].second = (Seconds() - samples_[index].first) * 1000;
    };
    ready_ = true;
    double nextPing = Seconds(), nextState = Seconds();
    while (!stop_) {
      const double now = Seconds();
      if (now >= nextPing) {
        nextPing += 0.01;
        uint32_t index;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          index = static_cast<uint32_t>(samples_.size());
          samples_.emplace_back(now, -1);
        }
        a.Send(Writer(Msg::Ping).U32(index).data());
      }
      if (now >= nextState) {
        nextState += 0.05;
        for (Client* c : {&a, &b}) c->Send(EncodeState({{c->actor * kViewIdsPerActor + 1, std::vector<uint8_t>(36)}}), kChannelState);
      }
      a.Service();
      b.Service();
      Sleep(0.0002);
    }
  }

  uint16_t port_;
  std::thread thread_;
  std::atomic<bool> ready_{false}, failed_{false}, stop_{false};
  std::mutex mutex_;
  std::vector<std::pair<double, double>> samples_;  // (sent at, round trip ms or -1)
};

// Services a client on a thread of its own until Stop, so that the server keeps it while the
// bench does something else.
class Keeper {
 public:
  explicit Keeper(Client& c) : thread_([this, &c] {
    while (!stop_) {
      c.Service();
      Sleep(0.001);
    }
  }) {}
  ~Keeper() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// ---- floods ----

// ENet's connect datagram, from a socket that never goes on with the handshake.
void SendConnects(ENetSocket s, const ENetAddress& to, int count, uint32_t& connectId) {
  struct {
    enet_uint16 peerId;
    enet_uint16 sentTime;
    ENetProtocolConnect connect;
  } ENET_PACKED d{};
  for (int i = 0; i < count; ++i) {
    d = {};
    d.peerId = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                   static_cast<enet_uint16>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
    d.connect.header.command = static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_CONNECT) |
                               static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    d.connect.header.channelID = 0xff;
    d.connect.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
    d.connect.mtu = ENET_HOST_TO_NET_32(ENET_HOST_DEFAULT_MTU);
    d.connect.windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    d.connect.channelCount = ENET_HOST_TO_NET_32(kChannelCount);
    d.connect.connectID = connectId++;
    ENetBuffer b{&d, sizeof d};
    enet_socket_send(s, &to, &b, 1);
  }
}

ENetSocket BoundSocket(const std::string& ip) {
  ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  ENetAddress a{};
  enet_address_set_host_ip(&a, ip.c_str());
  enet_socket_bind(s, &a);
  enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
  return s;
}

std::string Address(int a, int b, int c) { return "127." + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c); }

// 5,000 connects in 73 ms, from one socket or from one socket on each of 5,000 addresses, while a
// player who has never been here and one who has (the probe's address) connect. Says how long each
// took to authenticate.
// The longest a player that the goal covers took to connect during a burst (ms; 10 s: never).
double g_slowestConnectMs = 0;

std::string HandshakeBurst(uint16_t port, bool spread, bool& within1s) {
  ENetAddress server{};
  enet_address_set_host_ip(&server, "127.0.0.1");
  server.port = port;
  uint32_t connectId = 1;
  struct Player {
    const char* who;
    std::unique_ptr<Client> client;
    double ms = -1;
  };
  Player players[] = {{"a new player", nullptr}, {"a returning one", nullptr}};
  double start = 0;
  auto service = [&] {
    if (!players[0].client) return;
    for (Player& p : players) {
      p.client->Service();
      if (p.client->authed && p.ms < 0) p.ms = (Seconds() - start) * 1000;
    }
  };
  std::vector<ENetSocket> sockets;
  if (!spread) sockets.push_back(BoundSocket(Address(10, 0, 1)));
  constexpr int kTotal = 5000, kSlices = 73, kPerSlice = kTotal / kSlices + 1;
  for (int n = 0, slice = 0; n < kTotal; ++slice) {
    if (slice == kSlices - 1) {
      // The players press play as the burst ends, when it holds every slot it is going to get.
      players[0].client = std::make_unique<Client>(port, Address(1, 0, spread ? 2 : 1), "newcomer");
      players[1].client = std::make_unique<Client>(port, "127.0.0.1", "returning");
      start = Seconds();
    }
    for (int i = 0; i < kPerSlice && n < kTotal; ++i, ++n) {
      if (spread) {
        sockets.push_back(BoundSocket(Address(11 + n / 65536, (n / 256) % 256, n % 256)));
        SendConnects(sockets.back(), server, 1, connectId);
      } else {
        SendConnects(sockets.front(), server, 1, connectId);
      }
    }
    service();
    Sleep(0.001);
  }
  const double end = Seconds() + 10;
  while (Seconds() < end && (players[0].ms < 0 || players[1].ms < 0)) {
    service();
    Sleep(0.0002);
  }
  for (ENetSocket sock : sockets) enet_socket_destroy(sock);
  std::string out;
  for (Player& p : players) {
    char line[80];
    if (p.ms < 0) std::snprintf(line, sizeof line, "%s did not connect within 10 s", p.who);
    else std::snprintf(line, sizeof line, "%s connected in %.0f ms", p.who, p.ms);
    out += (out.empty() ? "" : ", ") + std::string(line);
  }
  within1s = players[1].ms >= 0 && players[1].ms <= 1000 && (spread || (players[0].ms >= 0 && players[0].ms <= 1000));
  for (int i = spread ? 1 : 0; i < 2; ++i)
    g_slowestConnectMs = std::max(g_slowestConnectMs, players[i].ms < 0 ? 10000.0 : players[i].ms);
  return out;
}

// Connections that finish their handshake and never authenticate: `hosts` sockets of 8 each, on
// addresses of their own. Says when the server had let the last of them go.
std::string SilentConnections(uint16_t port, int hosts) {
  std::vector<std::unique_ptr<Client>> silent;
  for (int i = 0; i < hosts; ++i) {
    silent.push_back(std::make_unique<Client>(port, Address(20, i / 256, i % 256), "", kPassword, 8));
    silent.back()->authOnHello = false;
    for (int k = 1; k < 8; ++k) {
      ENetAddress server = silent.back()->peer->address;
      enet_host_connect(silent.back()->host, &server, kChannelCount, 0);
    }
  }
  const double start = Seconds();
  int connected = 0, everConnected = 0;
  std::vector<bool> seen(static_cast<size_t>(hosts) * 8);
  while (Seconds() - start < 12) {
    connected = 0;
    for (size_t h = 0; h < silent.size(); ++h) {
      ENetEvent ev;
      while (enet_host_service(silent[h]->host, &ev, 0) > 0)
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
      for (size_t p = 0; p < 8; ++p) {
        const bool up = silent[h]->host->peers[p].state == ENET_PEER_STATE_CONNECTED;
        connected += up;
        if (up && !seen[h * 8 + p]) seen[h * 8 + p] = true, ++everConnected;
      }
    }
    if (everConnected > 0 && connected == 0) break;
    Sleep(0.002);
  }
  char out[120];
  std::snprintf(out, sizeof out, "%d of %d connected; %d still connected after %.1f s", everConnected, hosts * 8,
                connected, Seconds() - start);
  return out;
}

// One address guessing passwords as fast as the server answers, 16 connections at a time.
std::string PasswordGuessing(uint16_t port, double seconds) {
  std::vector<std::pair<std::unique_ptr<Client>, double>> open;  // with when it was opened
  int checked = 0, refusedUnchecked = 0, n = 0;
  const double end = Seconds() + seconds;
  while (Seconds() < end) {
    while (open.size() < 16)
      open.emplace_back(std::make_unique<Client>(port, Address(30, 0, 1), "guesser", "guess" + std::to_string(n++)), Seconds());
    for (auto& [c, born] : open) {
      c->Service();
      checked += c->closed && c->reason == DisconnectReason::AuthFailed;
      refusedUnchecked += c->closed && c->reason == DisconnectReason::TooManyAttempts;
    }
    // A guess whose handshake is not answered (the address's handshake budget) is given up.
    std::erase_if(open, [](auto& e) { return e.first->closed || Seconds() - e.second > 1; });
    Sleep(0.0005);
  }
  char out[120];
  std::snprintf(out, sizeof out, "%d attempts: %.1f guesses/s checked, %.1f/s refused unchecked", n, checked / seconds,
                refusedUnchecked / seconds);
  return out;
}

// A host of its own room with 4,096 room objects, made as fast as its message budget lets it.
std::unique_ptr<Client> RoomOfObjects(uint16_t port) {
  auto c = std::make_unique<Client>(port, Address(40, 0, 1), "builder");
  if (!c->Until([&] { return c->authed; }, 5)) return c;
  c->Send(EncodeCreateRoom({"Room", 10, true, true, true}));
  c->Until([&] { return c->actor != 0; }, 5);
  c->Send(Writer(Msg::LoadLevel).Str("01").data());
  int made = 0;
  const double start = Seconds();
  while (made < 4096 && !c->closed && Seconds() - start < 30) {
    // 1,800 at once, then 350 a second: within a budget of 2,000 messages at once and 400 a second.
    const int due = std::min(4096, 1800 + static_cast<int>((Seconds() - start) * 350));
    for (; made < due; ++made) c->Send(Instantiate(c->actor * kViewIdsPerActor + 1 + made, true));
    c->Service();
    Sleep(0.005);
  }
  c->Send(Writer(Msg::Ping).U32(0).data());
  bool ponged = false;
  c->onMessage = [&](Msg m, Reader&) { ponged |= m == Msg::Pong; };
  c->Until([&] { return ponged || c->closed; }, 10);  // the pong comes after the last object
  c->onMessage = nullptr;
  return c;
}

std::string StateFlood(Client& builder) {
  if (builder.closed) return "the builder was dropped while it built its room";
  const auto state = EncodeState(std::vector<StateEntry>(kMaxStateEntries, StateEntry{7, std::vector<uint8_t>(8)}));
  // 100 every millisecond: as fast as the server's socket takes them without the kernel dropping
  // any, so that the server sees the whole flood.
  for (int i = 0; i < 10000 && !builder.closed; ++i) {
    builder.Send(state, kChannelState);
    if (i % 100 == 99) {
      builder.Service();
      Sleep(0.001);
    }
  }
  builder.Until([&] { return builder.closed; }, 3);
  return builder.closed ? "the flooder was dropped" : "the flooder is still connected";
}

std::string PropertyFlood(uint16_t port) {
  Client sender(port, Address(50, 0, 1), "sender"), deaf(port, Address(50, 0, 2), "deaf");
  if (!sender.Until([&] { deaf.Service(); return sender.authed && deaf.authed; }, 5)) return "set-up failed";
  sender.Send(EncodeCreateRoom({"Room", 10, true, true, true}));
  sender.Until([&] { return sender.actor != 0; }, 5);
  deaf.Send(Writer(Msg::JoinRandom).data());
  deaf.Until([&] { return deaf.actor != 0; }, 5);
  PropUpdate u{{"A", Value{std::string(500, 'a')}}, {"B", Value{std::string(500, 'b')}}};
  const auto props = Writer(Msg::SetPlayerProps).I32(sender.actor).Update(u).data();
  // The deaf one never services its host again: it reads nothing and acknowledges nothing.
  const double end = Seconds() + 10;
  for (int i = 0; i < 100000 && !sender.closed && Seconds() < end; ++i) {
    sender.Send(props);
    if (i % 20 == 0) sender.Service();
  }
  sender.Until([&] { return sender.closed; }, 3);
  return sender.closed ? "the flooder was dropped" : "the flooder is still connected";
}

}  // namespace

int main(int argc, char** argv) {
  bool limits = true;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--limits") limits = std::stoi(argv[i + 1]) != 0;
    if (std::string(argv[i]) == "--only") only = argv[i + 1];
  }
  uint16_t port = 0;
  const pid_t server = StartServer(limits, port);
  if (server <= 0 || port == 0) return 1;
  if (enet_initialize() != 0) return 1;
  std::printf("room server (pid %d) with its limits %s\n", server, limits ? "on" : "off");

  Probe probe(port);
  if (!probe.Start()) {
    std::fprintf(stderr, "probe room did not start\n");
    kill(server, SIGTERM);
    return 1;
  }
  const int probePeers = Figures().metrics.peers;
  auto builder = RoomOfObjects(port);
  auto keeper = std::make_unique<Keeper>(*builder);
  Sleep(5);  // the builder's budget refills; the probe plays on
  const double rssStart = ServerRssMiB(server);
  std::atomic<double> rssPeak{rssStart};
  std::atomic<bool> sampling{true};
  std::thread sampler([&] {
    while (sampling) {
      rssPeak = std::max(rssPeak.load(), ServerRssMiB(server));
      Sleep(0.02);
    }
  });

  std::printf("%-54s %7s %8s %5s %8s %9s %9s  %s\n", "flood", "cpu(s)", "p99(ms)", "lost", "msg in", "log lines",
              "rss(MiB)", "what happened");
  bool p99Ok = true, connectOk = true;
  double worstP99 = 0;
  int worstLost = 0;
  auto phase = [&](const char* name, const std::function<std::string()>& flood, double settle) {
    if (!only.empty() && std::string(name).find(only) == std::string::npos) return;
    const ServerFigures f0 = Figures();
    const RoomServerMetrics& m0 = f0.metrics;
    const double cpu0 = ServerCpuSeconds(server), t0 = Seconds();
    std::string note = flood();
    Sleep(settle);  // what the flood leaves behind counts too
    const double t1 = Seconds();
    const ServerFigures f1 = Figures();
    const RoomServerMetrics& m1 = f1.metrics;
    int lost = 0;
    const double p99 = probe.P99(t0, t1 - 0.5, &lost);
    p99Ok = p99Ok && p99 <= 20 && lost == 0;
    worstP99 = std::max(worstP99, p99);
    worstLost = std::max(worstLost, lost);
    auto add = [&](uint64_t n, const char* what) {
      if (n > 0) note += (note.empty() ? "" : "; ") + std::to_string(n) + " " + what;
    };
    add(m1.handshakesRefused - m0.handshakesRefused, "handshakes refused");
    add(m1.handshakesTimedOut - m0.handshakesTimedOut, "handshakes timed out");
    add(m1.authTimeouts - m0.authTimeouts, "dropped for no authentication");
    add(m1.budgetDrops - m0.budgetDrops, "dropped over a budget");
    std::printf("%-54s %7.3f %8.2f %5d %8llu %9llu %9.1f  %s\n", name, ServerCpuSeconds(server) - cpu0, p99, lost,
                static_cast<unsigned long long>(m1.messagesIn - m0.messagesIn),
                static_cast<unsigned long long>(f1.logLines - f0.logLines), ServerRssMiB(server), note.c_str());
    std::fflush(stdout);
  };
  bool within = false;
  phase("none (the probe room alone)", [] { Sleep(2); return std::string(); }, 0);
  // Each burst leaves handshakes behind for the server to time out: the next flood starts after.
  phase("5,000 connects in 73 ms from one socket", [&] {
    std::string r = HandshakeBurst(port, false, within);
    connectOk = connectOk && within;
    return r;
  }, 4);
  phase("5,000 connects in 73 ms from 5,000 addresses", [&] {
    std::string r = HandshakeBurst(port, true, within);
    connectOk = connectOk && within;
    return r;
  }, 4);
  phase("1,000 connections that never authenticate", [&] { return SilentConnections(port, 125); }, 1);
  phase("password guessing from one address for 3 s", [&] { return PasswordGuessing(port, 3); }, 1);
  phase("10,000 state messages naming no object, 4,096 objects", [&] {
    keeper.reset();
    return StateFlood(*builder);
  }, 1);
  phase("property flood with a receiver that never reads", [&] { return PropertyFlood(port); }, 1);
  builder.reset();
  // After the flood: once the server has let go of every flooder (one that stopped acknowledging
  // is kept until its link times out) and handed their memory back.
  const double settleStart = Seconds();
  while (Figures().metrics.peers > probePeers && Seconds() - settleStart < 30) Sleep(0.1);
  Sleep(1.5);
  std::printf("the server held only the probe room again %.1f s after the last flood\n", Seconds() - settleStart);
  sampling = false;
  sampler.join();
  const double rssEnd = ServerRssMiB(server);
  probe.Stop();
  const double back = (rssEnd - rssStart) / rssStart * 100;
  std::printf("server resident memory: %.1f MiB at the start, %.1f MiB at the peak, %.1f MiB after (%+.0f %%)\n",
              rssStart, rssPeak.load(), rssEnd, back);
  std::printf("goals: probe p99 <= 20 ms with no ping lost in every flood: %s; a player connects within 1 s during "
              "a burst: %s; peak memory <= 64 MiB: %s; back within 10 %%: %s\n",
              p99Ok ? "yes" : "NO", connectOk ? "yes" : "NO", rssPeak.load() <= 64 ? "yes" : "NO",
              back <= 10 ? "yes" : "NO");
  bench::Figure("flood: probe room's p99 round trip, worst flood", worstP99, "ms", bench::Goal::AtMost, 20);
  bench::Figure("flood: probe pings lost, worst flood", worstLost, "pings", bench::Goal::AtMost, 0);
  if (only.empty())
    bench::Figure("flood: a player connects during a handshake burst", g_slowestConnectMs, "ms", bench::Goal::AtMost,
                  1000);
  bench::Figure("flood: server resident memory at the peak", rssPeak.load(), "MiB", bench::Goal::AtMost, 64);
  bench::Figure("flood: server memory after the floods, over the start", back, "%", bench::Goal::AtMost, 10);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  enet_deinitialize();
  return 0;
}
