// Room server load: N headless protocol clients in rooms of ten on loopback, each streaming its
// racer's state at 20 Hz, the host of each room also streaming 10 room objects. The server runs
// on one thread (one core) with as many ENet hosts as the peer count needs; the clients run on
// driver threads. Reports, per load level: server CPU per CCU, messages/s, p50/p99 relay latency
// (send → receipt at another client of the room), delivery ratio, and the largest CCU the one
// server core held with p99 ≤ 5 ms, the bound the kernel's own cost per datagram sets on it, and
// the server's CPU per CCU divided by that batched kernel floor (the one number to watch).
//
//   bench_netload [--ccu 1000,2000,3000,3500,4000] [--seconds 5] [--threads 10] [--pass-us 1000] [--batch-us 3000]
//                 [--aligned 1] [--batched-io 1]
#include <enet/enet.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFigures.h"
#include "server/Protocol.h"
#include "server/RoomServer.h"

using namespace rr;
using namespace rr::proto;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRoomSize = 10;
int g_passUs = 1000;   // server's least interval between I/O passes
int g_batchUs = 3000;  // server's longest wait of a relayed state for its batch
bool g_aligned = true;  // a room's clients send on the same clock tick
bool g_batchedIo = true;  // the server sends and receives several datagrams per system call
constexpr int kRoomObjects = 10;
constexpr double kSendInterval = 0.05;  // s (20 Hz)
constexpr int kPeersPerClientHost = 100;
constexpr int kBucketUs = 10;
constexpr int kBuckets = 20000;  // 200 ms of 10 µs buckets

int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

int64_t ThreadCpuNs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The calling thread's time in the kernel (sampled by the scheduler's tick, so coarse but unbiased).
int64_t ThreadKernelNs() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return static_cast<int64_t>(u.ru_stime.tv_sec) * 1000000000 + static_cast<int64_t>(u.ru_stime.tv_usec) * 1000;
}

struct BenchClient {
  ENetPeer* peer = nullptr;
  int index = 0;
  bool connected = false, authed = false, joined = false, ponged = false;
  int actor = 0;
  bool isHost = false;
  int64_t nextSend = 0;
};

struct Stats {
  std::vector<uint64_t> hist = std::vector<uint64_t>(kBuckets + 1, 0);
  uint64_t received = 0;
  uint64_t sent = 0;
  void Merge(const Stats& o) {
    for (size_t i = 0; i < hist.size(); ++i) hist[i] += o.hist[i];
    received += o.received;
    sent += o.sent;
  }
  double Percentile(double p) const {
    uint64_t total = 0;
    for (auto v : hist) total += v;
    if (total == 0) return 0;
    uint64_t want = static_cast<uint64_t>(p * static_cast<double>(total)), acc = 0;
    for (size_t i = 0; i < hist.size(); ++i) {
      acc += hist[i];
      if (acc > want) return (static_cast<double>(i) + 0.5) * kBucketUs / 1000.0;
    }
    return kBuckets * kBucketUs / 1000.0;
  }
};

void Send(ENetPeer* peer, const std::vector<uint8_t>& bytes, uint8_t channel) {
  ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == kChannelReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(peer, channel, p) != 0) enet_packet_destroy(p);
}

// Reads only what the load generator needs from the server's messages.
void OnReceive(BenchClient& c, const uint8_t* data, size_t size, Stats* stats, bool measuring) {
  if (size == 0) return;
  Reader r(data + 1, size - 1);
  switch (static_cast<Msg>(data[0])) {
    case Msg::Hello: Send(c.peer, EncodeAuth({"load" + std::to_string(c.index), "bench-secret", "v1"}), kChannelReliable); break;
    case Msg::AuthOk: c.authed = true; break;
    case Msg::JoinedRoom:
      if (auto head = ReadJoinedRoomHead(r)) {
        c.actor = head->actor;
        c.joined = true;
      }
      break;
    case Msg::Pong: c.ponged = true; break;
    case Msg::StateEvent:
    case Msg::StateBatch: {
      if (!stats) break;
      size_t n = static_cast<Msg>(data[0]) == Msg::StateBatch ? r.U16() : r.U8();
      const int64_t now = NowNs();
      for (size_t i = 0; i < n && r.ok(); ++i) {
        r.I32();
        auto blob = r.Bytes(kMaxStateBlob);
        if (blob.size() < 8 || !measuring) continue;
        int64_t sentAt;
        std::memcpy(&sentAt, blob.data(), 8);
        int64_t us = (now - sentAt) / 1000;
        stats->hist[static_cast<size_t>(std::clamp<int64_t>(us / kBucketUs, 0, kBuckets))]++;
        stats->received++;
      }
      break;
    }
    default: break;
  }
}

// Returns whether anything arrived.
bool ServiceHost(ENetHost* h, std::vector<BenchClient>& clients, Stats* stats, bool measuring) {
  ENetEvent ev;
  const uint32_t before = h->totalReceivedPackets;
  // One I/O pass, then the events it produced (see RoomServer::Poll for why).
  enet_host_service(h, nullptr, 0);
  while (enet_host_check_events(h, &ev) > 0) {
    auto* c = static_cast<BenchClient*>(ev.peer->data);
    if (ev.type == ENET_EVENT_TYPE_CONNECT) {
      c->connected = true;
    } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      OnReceive(*c, ev.packet->data, ev.packet->dataLength, stats, measuring);
      enet_packet_destroy(ev.packet);
    } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
      c->connected = false;
    }
  }
  (void)clients;
  return h->totalReceivedPackets != before;
}

template <class Pred>
bool PumpUntil(std::vector<ENetHost*>& hosts, std::vector<BenchClient>& clients, Pred done, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    for (ENetHost* h : hosts) ServiceHost(h, clients, nullptr, false);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

std::vector<uint8_t> StateFor(const BenchClient& c) {
  std::vector<StateEntry> entries;
  const int64_t now = NowNs();
  auto entry = [&](int viewId) {
    StateEntry e;
    e.viewId = viewId;
    e.blob.resize(8 + 28);  // send time + position and rotation
    std::memcpy(e.blob.data(), &now, 8);
    entries.push_back(std::move(e));
  };
  entry(c.actor * kViewIdsPerActor + 1);
  if (c.isHost)
    for (int k = 0; k < kRoomObjects; ++k) entry(c.actor * kViewIdsPerActor + 2 + k);
  return EncodeState(entries);
}

struct Result {
  int ccu = 0;
  double serverCpu = 0;  // cores
  double serverKernel = 0;  // cores, of serverCpu
  double batched = 0;       // share of the server's datagrams that went through batched calls
  double msgIn = 0, msgOut = 0, bytesPerSec = 0, datagramsIn = 0, datagramsOut = 0;
  double p50 = 0, p99 = 0, delivery = 0;
  bool ok = false;
};

Result RunLevel(int ccu, double seconds, int threads) {
  Result res;
  res.ccu = ccu;
  RoomServerSettings s;
  s.password = "bench-secret";
  s.hosts = (ccu + 3999) / 4000;
  s.maxPeersPerHost = (ccu + s.hosts - 1) / s.hosts + 16;
  s.minPassIntervalUs = g_passUs;
  s.stateBatchUs = g_batchUs;
  s.maxRooms = ccu / kRoomSize + 10;
  s.batchedIo = g_batchedIo;
  // The load generator multiplexes 100 clients over each of its sockets, all on one address and
  // connecting at once: to the handshake limits that is one flooding source.
  s.handshakeBurstPerSource = 0;
  s.handshakeBurstPerAddress = 0;
  s.reservedSlotsPercent = 0;
  RoomServer server(s);
  if (!server.Start()) return res;
  std::atomic<bool> stop{false};
  std::atomic<int64_t> serverCpu{0}, serverKernel{0};
  std::thread serverThread([&] {
    pthread_setname_np(pthread_self(), "server");
    while (!stop) {
      server.Poll(1);
      serverCpu = ThreadCpuNs();
      serverKernel = ThreadKernelNs();
    }
  });

  // Clients on client hosts of up to kPeersPerClientHost peers, spread over the server's ports.
  std::vector<BenchClient> clients(static_cast<size_t>(ccu));
  std::vector<ENetHost*> hosts;
  std::mt19937 pingRng(11);
  for (int i = 0; i < ccu; i += kPeersPerClientHost)
    hosts.push_back(enet_host_create(nullptr, kPeersPerClientHost, kChannelCount, 0, 0));
  for (int i = 0; i < ccu; ++i) {
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = server.ports()[static_cast<size_t>(i) % server.ports().size()];
    BenchClient& c = clients[static_cast<size_t>(i)];
    c.index = i;
    c.isHost = i % kRoomSize == 0;
    c.peer = enet_host_connect(hosts[static_cast<size_t>(i / kPeersPerClientHost)], &a, kChannelCount, 0);
    c.peer->data = &c;
    enet_peer_timeout(c.peer, 0, 30000, 30000);
    enet_peer_ping_interval(c.peer, std::uniform_int_distribution<uint32_t>(kKeepAliveMinMs, kKeepAliveMaxMs)(pingRng));  // as the game's client does
  }
  auto all = [&](auto field) {
    return [&, field] { return std::all_of(clients.begin(), clients.end(), [&](auto& c) { return c.*field; }); };
  };
  bool ok = PumpUntil(hosts, clients, all(&BenchClient::authed), 30);
  // Every host makes its room first; the others then fill them: join-random takes the fullest.
  for (auto& c : clients)
    if (c.isHost) Send(c.peer, EncodeCreateRoom({"Room", kRoomSize, true, true, true}), kChannelReliable);
  ok = ok && PumpUntil(hosts, clients, [&] {
         for (auto& c : clients) if (c.isHost && !c.joined) return false;
         return true;
       }, 30);
  for (auto& c : clients)
    if (!c.isHost) Send(c.peer, Writer(Msg::JoinRandom).data(), kChannelReliable);
  ok = ok && PumpUntil(hosts, clients, all(&BenchClient::joined), 30);
  for (auto& c : clients) {
    Send(c.peer, EncodeInstantiate({c.actor * kViewIdsPerActor + 1, "Racer", {}, {}, false}), kChannelReliable);
    if (c.isHost)
      for (int k = 0; k < kRoomObjects; ++k)
        Send(c.peer, EncodeInstantiate({c.actor * kViewIdsPerActor + 2 + k, "Spinner", {}, {}, true}), kChannelReliable);
    Send(c.peer, Writer(Msg::Ping).U32(0).data(), kChannelReliable);  // its pong means the objects exist
  }
  ok = ok && PumpUntil(hosts, clients, all(&BenchClient::ponged), 30);
  if (!ok) {
    std::fprintf(stderr, "ccu %d: set-up did not finish\n", ccu);
    stop = true;
    serverThread.join();
    for (ENetHost* h : hosts) enet_host_destroy(h);
    return res;
  }

  // Streaming: each driver thread owns some client hosts; send phases are spread over 50 ms.
  std::mt19937 rng(7);
  const int64_t start = NowNs();
  // Aligned: a room's clients send on the same tick of the shared clock (as NetworkSystem does),
  // with up to 1 ms of jitter each; rooms are spread over the interval. Otherwise every client
  // has a phase of its own.
  std::vector<double> roomPhase(clients.size() / kRoomSize + 1);
  for (auto& p : roomPhase) p = std::uniform_real_distribution<double>(0, kSendInterval)(rng);
  for (auto& c : clients) {
    double phase = g_aligned ? roomPhase[static_cast<size_t>(c.index / kRoomSize)] + std::uniform_real_distribution<double>(0, 0.001)(rng)
                             : std::uniform_real_distribution<double>(0, kSendInterval)(rng);
    c.nextSend = start + static_cast<int64_t>(phase * 1e9);
  }
  const int64_t warmEnd = start + 1000000000LL;
  const int64_t end = warmEnd + static_cast<int64_t>(seconds * 1e9);
  threads = std::max(1, std::min<int>(threads, static_cast<int>(hosts.size())));
  std::vector<Stats> stats(static_cast<size_t>(threads));
  std::atomic<bool> measuring{false};
  std::vector<std::thread> drivers;
  for (int t = 0; t < threads; ++t)
    drivers.emplace_back([&, t] {
      const int64_t step = static_cast<int64_t>(kSendInterval * 1e9);
      while (NowNs() < end) {
        const bool m = measuring;
        bool busy = false;
        for (size_t hi = static_cast<size_t>(t); hi < hosts.size(); hi += static_cast<size_t>(threads)) {
          busy |= ServiceHost(hosts[hi], clients, &stats[static_cast<size_t>(t)], m);
          const int64_t now = NowNs();
          size_t first = hi * kPeersPerClientHost, last = std::min(clients.size(), first + kPeersPerClientHost);
          for (size_t i = first; i < last; ++i) {
            BenchClient& c = clients[i];
            if (now < c.nextSend) continue;
            c.nextSend += step;
            Send(c.peer, StateFor(c), kChannelState);
            busy = true;
            if (m) stats[static_cast<size_t>(t)].sent += (c.isHost ? 1 + kRoomObjects : 1) * (kRoomSize - 1);
          }
          enet_host_flush(hosts[hi]);
        }
        // Idle drivers yield the core: the server thread is what is being measured.
        if (!busy) std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    });
  while (NowNs() < warmEnd) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  RoomServerMetrics m0 = server.metrics();
  int64_t cpu0 = serverCpu, kernel0 = serverKernel, wall0 = NowNs();
  measuring = true;
  while (NowNs() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  RoomServerMetrics m1 = server.metrics();
  int64_t cpu1 = serverCpu, kernel1 = serverKernel, wall1 = NowNs();
  for (auto& d : drivers) d.join();
  stop = true;
  serverThread.join();

  Stats total;
  for (auto& st : stats) total.Merge(st);
  const double wall = static_cast<double>(wall1 - wall0) / 1e9;
  res.serverCpu = static_cast<double>(cpu1 - cpu0) / 1e9 / wall;
  res.serverKernel = static_cast<double>(kernel1 - kernel0) / 1e9 / wall;
  const uint64_t datagrams = (m1.datagramsIn + m1.datagramsOut) - (m0.datagramsIn + m0.datagramsOut);
  res.batched = datagrams ? static_cast<double>(m1.datagramsBatched - m0.datagramsBatched) / static_cast<double>(datagrams) : 0;
  res.msgIn = static_cast<double>(m1.messagesIn - m0.messagesIn) / wall;
  res.msgOut = static_cast<double>(m1.messagesOut - m0.messagesOut) / wall;
  res.datagramsIn = static_cast<double>(m1.datagramsIn - m0.datagramsIn) / wall;
  res.datagramsOut = static_cast<double>(m1.datagramsOut - m0.datagramsOut) / wall;
  res.bytesPerSec = static_cast<double>((m1.bytesIn + m1.bytesOut) - (m0.bytesIn + m0.bytesOut)) / wall;
  res.p50 = total.Percentile(0.50);
  res.p99 = total.Percentile(0.99);
  res.delivery = total.sent ? static_cast<double>(total.received) / static_cast<double>(total.sent) : 0;
  res.ok = true;
  for (ENetHost* h : hosts) enet_host_destroy(h);
  return res;
}

// What the kernel alone charges per datagram here: one thread sends bursts of datagrams of the
// relay's size to a loopback socket and reads them back, either one system call each (as ENet
// does) or a burst per sendmmsg/recvmmsg (as the server does). On loopback the sender's call also
// runs the receiving socket's side of the stack, so a send costs what a send and a delivery cost
// together.
struct KernelCost {
  double sendUs = 0, receiveUs = 0;
};

KernelCost MeasureKernelCost(size_t bytes, bool batched) {
  KernelCost k;
  ENetAddress any{};
  enet_address_set_host_ip(&any, "127.0.0.1");
  ENetSocket tx = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM), rx = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (tx == ENET_SOCKET_NULL || rx == ENET_SOCKET_NULL || enet_socket_bind(rx, &any) != 0) {
    if (tx != ENET_SOCKET_NULL) enet_socket_destroy(tx);
    if (rx != ENET_SOCKET_NULL) enet_socket_destroy(rx);
    return k;
  }
  ENetAddress to{};
  enet_socket_get_address(rx, &to);
  enet_socket_set_option(rx, ENET_SOCKOPT_NONBLOCK, 1);
  enet_socket_set_option(rx, ENET_SOCKOPT_RCVBUF, 4 * 1024 * 1024);
  constexpr int kBurst = 64, kBursts = 3000;
  std::vector<uint8_t> out(bytes, 1), in(2048 * kBurst);
  ENetBuffer ob{out.data(), out.size()}, ib{in.data(), 2048};
  sockaddr_in dest{};
  dest.sin_family = AF_INET;
  dest.sin_port = htons(to.port);
  dest.sin_addr.s_addr = to.host;
  std::vector<mmsghdr> outMsgs(kBurst), inMsgs(kBurst);
  std::vector<iovec> outIov(kBurst, iovec{out.data(), out.size()}), inIov(kBurst);
  for (int i = 0; i < kBurst; ++i) {
    outMsgs[static_cast<size_t>(i)].msg_hdr.msg_name = &dest;
    outMsgs[static_cast<size_t>(i)].msg_hdr.msg_namelen = sizeof dest;
    outMsgs[static_cast<size_t>(i)].msg_hdr.msg_iov = &outIov[static_cast<size_t>(i)];
    outMsgs[static_cast<size_t>(i)].msg_hdr.msg_iovlen = 1;
    inIov[static_cast<size_t>(i)] = {in.data() + 2048 * i, 2048};
    inMsgs[static_cast<size_t>(i)].msg_hdr.msg_iov = &inIov[static_cast<size_t>(i)];
    inMsgs[static_cast<size_t>(i)].msg_hdr.msg_iovlen = 1;
  }
  int64_t sendNs = 0, receiveNs = 0, received = 0;
  for (int b = 0; b < kBursts; ++b) {
    int64_t t0 = ThreadCpuNs();
    if (batched) {
      for (int sent = 0; sent < kBurst;) {
        int n = sendmmsg(tx, outMsgs.data() + sent, static_cast<unsigned>(kBurst - sent), 0);
        if (n <= 0) break;
        sent += n;
      }
    } else {
      for (int i = 0; i < kBurst; ++i) enet_socket_send(tx, &to, &ob, 1);
    }
    int64_t t1 = ThreadCpuNs();
    int got = 0;
    if (batched) {
      while (got < kBurst) {
        int n = recvmmsg(rx, inMsgs.data(), static_cast<unsigned>(kBurst - got), MSG_DONTWAIT, nullptr);
        if (n <= 0) break;
        got += n;
      }
    } else {
      ENetAddress from;
      while (got < kBurst && enet_socket_receive(rx, &from, &ib, 1) > 0) ++got;
    }
    receiveNs += ThreadCpuNs() - t1;
    sendNs += t1 - t0;
    received += got;
  }
  enet_socket_destroy(tx);
  enet_socket_destroy(rx);
  k.sendUs = static_cast<double>(sendNs) / 1000.0 / (kBurst * kBursts);
  k.receiveUs = received ? static_cast<double>(receiveNs) / 1000.0 / static_cast<double>(received) : 0;
  return k;
}

std::vector<int> ParseList(const std::string& s) {
  std::vector<int> out;
  size_t p = 0;
  while (p < s.size()) {
    size_t q = s.find(',', p);
    out.push_back(std::stoi(s.substr(p, q - p)));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels = {1000, 2000, 3000, 3500, 4000};
  double seconds = 5;
  int threads = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    if (k == "--ccu") levels = ParseList(argv[i + 1]);
    else if (k == "--seconds") seconds = std::stod(argv[i + 1]);
    else if (k == "--threads") threads = std::stoi(argv[i + 1]);
    else if (k == "--pass-us") g_passUs = std::stoi(argv[i + 1]);
    else if (k == "--batch-us") g_batchUs = std::stoi(argv[i + 1]);
    else if (k == "--aligned") g_aligned = std::stoi(argv[i + 1]) != 0;
    else if (k == "--batched-io") g_batchedIo = std::stoi(argv[i + 1]) != 0;
  }
  if (enet_initialize() != 0) return 1;
  std::printf("server I/O: %s\n", g_batchedIo ? "batched (sendmmsg/recvmmsg)" : "one system call per datagram");
  std::printf("%7s %9s %13s %14s %10s %10s %10s %10s %8s %8s %8s %9s %8s\n", "ccu", "cpu(core)", "cpu/ccu(us/s)",
              "kernel/ccu(us/s)", "msg/s in", "msg/s out", "dgram/s in", "dgram/s out", "MB/s", "p50(ms)", "p99(ms)",
              "delivered", "batched");
  int best = 0;
  double bestP99 = -1, firstP99 = -1;
  Result last;
  for (int ccu : levels) {
    ccu = std::max(kRoomSize, ccu / kRoomSize * kRoomSize);
    Result r = RunLevel(ccu, seconds, threads);
    if (!r.ok) continue;
    std::printf("%7d %9.3f %13.1f %14.1f %10.0f %10.0f %10.0f %10.0f %10.2f %8.2f %8.2f %8.1f%% %7.0f%%\n", r.ccu,
                r.serverCpu, r.serverCpu * 1e6 / r.ccu, r.serverKernel * 1e6 / r.ccu, r.msgIn, r.msgOut, r.datagramsIn,
                r.datagramsOut, r.bytesPerSec / 1e6, r.p50, r.p99, r.delivery * 100, r.batched * 100);
    if (r.delivery > 0.95) last = r;  // a saturated level's datagram rates say nothing of a CCU's
    std::fflush(stdout);
    if (firstP99 < 0) firstP99 = r.p99;
    if (r.p99 <= 5.0 && r.serverCpu < 0.95 && r.delivery > 0.95 && r.ccu > best) {
      best = r.ccu;
      bestP99 = r.p99;
    }
  }
  std::printf("largest CCU held by one server core with p99 <= 5 ms: %d\n", best);
  bench::Figure("server CCU per core (p99 <= 5 ms)", best, "CCU", bench::Goal::AtLeast, 10000);
  // At the load the core held (or, when none held, the lightest one): what a player's state costs
  // in time from its sender to the others of its room.
  bench::Figure("server relay latency p99, at the CCU held", bestP99 >= 0 ? bestP99 : firstP99, "ms", bench::Goal::AtMost, 5);
  if (last.ok) {
    // The kernel's share alone bounds what one core can hold, whatever the server's own code does.
    const double in = last.datagramsIn / last.ccu, out = last.datagramsOut / last.ccu;
    const double bytes = last.bytesPerSec / (last.datagramsIn + last.datagramsOut);
    std::printf("server's kernel time at %d CCU: %.1f us/s per CCU, so one core holds at most %.0f CCU even if the "
                "server's own code took no time\n",
                last.ccu, last.serverKernel * 1e6 / last.ccu, last.serverKernel > 0 ? last.ccu / last.serverKernel : 0);
    double batchedFloor = 0;
    for (bool batched : {false, true}) {
      KernelCost k = MeasureKernelCost(static_cast<size_t>(bytes), batched);
      const double perCcu = in * k.receiveUs + out * k.sendUs;
      if (batched) batchedFloor = perCcu;
      std::printf("kernel floor, %s: loopback UDP send %.2f us, receive %.2f us per %.0f-byte datagram; at %.1f in + "
                  "%.1f out datagrams/s per CCU that is %.1f us/s per CCU, so one core holds at most %.0f CCU on system "
                  "calls alone\n",
                  batched ? "64 datagrams per call" : "one call per datagram", k.sendUs, k.receiveUs, bytes, in, out,
                  perCcu, perCcu > 0 ? 1e6 / perCcu : 0);
    }
    // The one number to watch: how far the server is from what the kernel alone costs (1.0 would
    // be a server whose own code took no time at all).
    const double cpuPerCcu = last.serverCpu * 1e6 / last.ccu;
    std::printf("server CPU per CCU over the batched kernel floor at %d CCU: %.1f / %.1f us/s = %.2f\n", last.ccu,
                cpuPerCcu, batchedFloor, batchedFloor > 0 ? cpuPerCcu / batchedFloor : 0);
    bench::Figure("server CPU per CCU over the batched kernel floor", batchedFloor > 0 ? cpuPerCcu / batchedFloor : 0,
                  "ratio");
  }
  enet_deinitialize();
  return 0;
}
