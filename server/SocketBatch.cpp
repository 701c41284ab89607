#include "server/internal/SocketBatch.h"

#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <spdlog/spdlog.h>

#include "server/LocalLink.h"

namespace rr {

namespace {

// ENet never builds a datagram larger than this, and receives into a buffer of this size.
constexpr size_t kSlot = ENET_PROTOCOL_MAXIMUM_MTU;

thread_local SocketBatch* t_open = nullptr;

using SendFn = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t);
using ReceiveFn = int (*)(ENetSocket, ENetAddress*, ENetBuffer*, size_t);

template <class Fn>
Fn LibraryFunction(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    // Without the library's own function there is no socket I/O at all: stop loudly.
    spdlog::critical("socket batch: {} not found in libenet", name);
    std::abort();
  }
  return reinterpret_cast<Fn>(f);
}

sockaddr_in ToSockaddr(const ENetAddress& a) {
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_port = htons(a.port);
  sin.sin_addr.s_addr = a.host;
  return sin;
}

// The most datagrams one receive call drops for the filter before it says "nothing now": a flood
// of dropped ones must not keep a pass from ending.
constexpr int kMaxFilteredPerCall = 4096;

// ---- LocalLink: the sockets whose senders all live in this process ----

struct Watched {
  std::atomic<ENetSocket> fd{ENET_SOCKET_NULL};
  std::atomic<uint16_t> port{0};  // host order
  std::atomic<uint64_t> arrivals{0};  // datagrams this process sent to the port
  // The reading thread's own: what its last real read saw.
  uint64_t seen = 0;
  bool empty = false;
  int64_t readUs = 0;
};
constexpr size_t kWatchSlots = 16;
std::array<Watched, kWatchSlots> g_watched;
std::atomic<int> g_watching{0};
std::mutex g_watchMutex;
std::atomic<uint64_t> g_skipped{0};

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Watched* WatchedSocket(ENetSocket s) {
  if (g_watching.load(std::memory_order_acquire) == 0) return nullptr;
  for (auto& w : g_watched)
    if (w.fd.load(std::memory_order_relaxed) == s) return &w;
  return nullptr;
}

// After a datagram to host:port (host in network order) has been handed to the kernel, which on
// loopback has queued it at the receiver by then.
void CountArrival(uint32_t host, uint16_t port) {
  if (g_watching.load(std::memory_order_relaxed) == 0 || (ntohl(host) >> 24) != 127) return;
  for (auto& w : g_watched)
    if (w.fd.load(std::memory_order_relaxed) != ENET_SOCKET_NULL && w.port.load(std::memory_order_relaxed) == port)
      w.arrivals.fetch_add(1, std::memory_order_release);
}

// Whether a read now could only find the socket empty, so it need not be made.
bool Quiet(Watched& w) {
  // A socket ENet did not bind has its port from its first send; until it is known, arrivals
  // cannot be counted.
  if (w.port.load(std::memory_order_relaxed) == 0) {
    ENetAddress bound{};
    if (enet_socket_get_address(w.fd.load(std::memory_order_relaxed), &bound) != 0 || bound.port == 0) return false;
    w.port.store(bound.port, std::memory_order_relaxed);
    return false;  // arrivals before now went uncounted
  }
  if (!w.empty || w.arrivals.load(std::memory_order_acquire) != w.seen) return false;
  if (NowUs() - w.readUs >= rr::LocalLink::kQuietUs) return false;
  g_skipped.fetch_add(1, std::memory_order_relaxed);
  return true;
}

// A real read; `before` is the count of arrivals taken before it was made.
void NoteRead(Watched& w, uint64_t before, bool emptied) {
  w.seen = before;
  w.empty = emptied;
  w.readUs = NowUs();
}

}  // namespace

struct SocketBatch::Socket {
  SocketBatch* owner = nullptr;
  ENetSocket fd = ENET_SOCKET_NULL;
  size_t index = 0;
  bool batched = true;

  std::array<mmsghdr, kBatch> outMsgs{};
  std::array<iovec, kBatch> outIov{};
  std::array<sockaddr_in, kBatch> outTo{};
  std::vector<uint8_t> outData = std::vector<uint8_t>(kBatch * kSlot);
  int outCount = 0;

  std::array<mmsghdr, kBatch> inMsgs{};
  std::array<iovec, kBatch> inIov{};
  std::array<sockaddr_in, kBatch> inFrom{};
  std::vector<uint8_t> inData = std::vector<uint8_t>(kBatch * kSlot);
  int inCount = 0, inNext = 0;
  // The last read took fewer than it could: the socket was empty then.
  bool drained = false;

  Socket() {
    for (size_t i = 0; i < kBatch; ++i) {
      inIov[i] = {inData.data() + i * kSlot, kSlot};
      msghdr& h = inMsgs[i].msg_hdr;
      h.msg_name = &inFrom[i];
      h.msg_namelen = sizeof(sockaddr_in);
      h.msg_iov = &inIov[i];
      h.msg_iovlen = 1;
    }
  }

  void FlushOut() {
    int done = 0;
    while (done < outCount) {
      int n = sendmmsg(fd, outMsgs.data() + done, static_cast<unsigned>(outCount - done), MSG_NOSIGNAL);
      if (n > 0) {
        done += n;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // A full send buffer loses the rest, as ENet's own send would; any other error is about
      // the one destination, so the datagrams after it still go.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      ++done;
    }
    for (size_t i = 0; i < static_cast<size_t>(outCount); ++i)
      CountArrival(outTo[i].sin_addr.s_addr, ntohs(outTo[i].sin_port));
    owner->sent_ += static_cast<uint64_t>(outCount);
    outCount = 0;
  }
};

int SocketBatch::ReceiveUnbatched(ENetSocket socket, ENetAddress* from, ENetBuffer* buffers, size_t count) {
  Watched* w = WatchedSocket(socket);
  if (w && Quiet(*w)) return 0;
  const uint64_t before = w ? w->arrivals.load(std::memory_order_acquire) : 0;
  static const ReceiveFn library = LibraryFunction<ReceiveFn>("enet_socket_receive");
  const int n = library(socket, from, buffers, count);
  if (w) NoteRead(*w, before, n == 0);  // ENet's own receive says 0 for "nothing waits"
  return n;
}

SocketBatch::SocketBatch() = default;

SocketBatch::~SocketBatch() { Clear(); }

void SocketBatch::Add(ENetSocket socket, bool batched) {
  auto s = std::make_unique<Socket>();
  s->owner = this;
  s->fd = socket;
  s->index = sockets_.size();
  s->batched = batched;
  sockets_.push_back(std::move(s));
}

void SocketBatch::Clear() {
  Flush();
  sockets_.clear();
}

void SocketBatch::Flush() {
  for (auto& s : sockets_)
    if (s->outCount > 0) s->FlushOut();
}

bool SocketBatch::pending() const {
  for (auto& s : sockets_)
    if (s->inNext < s->inCount) return true;
  return false;
}

SocketBatch::Scope::Scope(SocketBatch& batch) { t_open = &batch; }

SocketBatch::Scope::~Scope() {
  SocketBatch* b = t_open;
  t_open = nullptr;
  if (b) b->Flush();
}

SocketBatch::Socket* SocketBatch::Current(ENetSocket s) {
  if (!t_open) return nullptr;
  for (auto& sock : t_open->sockets_)
    if (sock->fd == s) return sock.get();
  return nullptr;
}

int SocketBatch::Send(Socket& s, const ENetAddress& to, const ENetBuffer* buffers, size_t count) {
  size_t length = 0;
  for (size_t i = 0; i < count; ++i) length += buffers[i].dataLength;
  if (length > kSlot || !s.batched) {
    // Not something ENet builds; sent on its own, after what is queued, to keep the order.
    s.FlushOut();
    static const SendFn library = LibraryFunction<SendFn>("enet_socket_send");
    const int n = library(s.fd, &to, buffers, count);
    if (n > 0) CountArrival(to.host, to.port);
    return n;
  }
  if (s.outCount == kBatch) s.FlushOut();
  const int i = s.outCount++;
  uint8_t* slot = s.outData.data() + static_cast<size_t>(i) * kSlot;
  size_t at = 0;
  for (size_t k = 0; k < count; ++k) {
    std::memcpy(slot + at, buffers[k].data, buffers[k].dataLength);
    at += buffers[k].dataLength;
  }
  s.outTo[static_cast<size_t>(i)] = ToSockaddr(to);
  s.outIov[static_cast<size_t>(i)] = {slot, length};
  msghdr& h = s.outMsgs[static_cast<size_t>(i)].msg_hdr;
  h = msghdr{};
  h.msg_name = &s.outTo[static_cast<size_t>(i)];
  h.msg_namelen = sizeof(sockaddr_in);
  h.msg_iov = &s.outIov[static_cast<size_t>(i)];
  h.msg_iovlen = 1;
  return static_cast<int>(length);
}

int SocketBatch::Receive(Socket& s, ENetAddress* from, ENetBuffer* buffers, size_t count) {
  ENetAddress sender{};
  for (int dropped = 0; dropped < kMaxFilteredPerCall; ++dropped) {
    int n;
    if (s.batched) {
      n = ReceiveBatched(s, &sender, buffers, count);
    } else {
      n = ReceiveUnbatched(s.fd, &sender, buffers, count);
    }
    Filter* filter = s.owner->filter_;
    if (n <= 0 || !filter || count == 0 ||
        filter->Admit(s.index, sender, static_cast<const uint8_t*>(buffers[0].data),
                      std::min(static_cast<size_t>(n), buffers[0].dataLength))) {
      if (from && n > 0) *from = sender;
      return n;
    }
    ++s.owner->filtered_;
  }
  return 0;
}

int SocketBatch::ReceiveBatched(Socket& s, ENetAddress* from, ENetBuffer* buffers, size_t count) {
  if (s.inNext >= s.inCount) {
    // The pass that emptied the socket ends here rather than with a call that would only find it
    // empty again; the next pass reads it.
    if (s.drained) {
      s.drained = false;
      return 0;
    }
    // The kernel rewrote the address lengths of the ones it filled last time.
    for (size_t i = 0; i < static_cast<size_t>(s.inCount); ++i) s.inMsgs[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
    s.inCount = s.inNext = 0;
    Watched* w = WatchedSocket(s.fd);
    if (w && Quiet(*w)) return 0;
    const uint64_t before = w ? w->arrivals.load(std::memory_order_acquire) : 0;
    int n = recvmmsg(s.fd, s.inMsgs.data(), kBatch, MSG_DONTWAIT, nullptr);
    // Found empty only when the read said so: an interrupted read looked at nothing.
    const bool empty = n >= 0 ? n < static_cast<int>(kBatch) : errno == EAGAIN || errno == EWOULDBLOCK;
    if (w) NoteRead(*w, before, empty);
    if (n <= 0) return n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR ? -1 : 0;
    s.inCount = n;
    s.drained = n < static_cast<int>(kBatch);
    s.owner->received_ += static_cast<uint64_t>(n);
  }
  const size_t i = static_cast<size_t>(s.inNext++);
  const mmsghdr& m = s.inMsgs[i];
  size_t room = 0;
  for (size_t k = 0; k < count; ++k) room += buffers[k].dataLength;
  // A datagram that does not fit is an error, as with ENet's own receive; the next one is fine.
  if ((m.msg_hdr.msg_flags & MSG_TRUNC) || m.msg_len > room) return -1;
  const uint8_t* data = s.inData.data() + i * kSlot;
  size_t at = 0;
  for (size_t k = 0; k < count && at < m.msg_len; ++k) {
    const size_t n = std::min(m.msg_len - at, buffers[k].dataLength);
    std::memcpy(buffers[k].data, data + at, n);
    at += n;
  }
  if (from) {
    from->host = s.inFrom[i].sin_addr.s_addr;
    from->port = ntohs(s.inFrom[i].sin_port);
  }
  return static_cast<int>(m.msg_len);
}

namespace LocalLink {

void Watch(ENetSocket socket) {
  std::lock_guard lock(g_watchMutex);
  ENetAddress bound{};
  if (WatchedSocket(socket) || enet_socket_get_address(socket, &bound) != 0) return;
  for (auto& w : g_watched) {
    if (w.fd.load(std::memory_order_relaxed) != ENET_SOCKET_NULL) continue;
    w.port.store(bound.port, std::memory_order_relaxed);
    w.arrivals.store(0, std::memory_order_relaxed);
    w.seen = 0;
    w.empty = false;  // the first read is a real one
    w.fd.store(socket, std::memory_order_release);
    g_watching.fetch_add(1, std::memory_order_release);
    return;
  }
  // No slot: the socket is read as any other.
}

void Unwatch(ENetSocket socket) {
  std::lock_guard lock(g_watchMutex);
  for (auto& w : g_watched)
    if (w.fd.load(std::memory_order_relaxed) == socket) {
      w.fd.store(ENET_SOCKET_NULL, std::memory_order_release);
      w.port.store(0, std::memory_order_relaxed);
      g_watching.fetch_sub(1, std::memory_order_release);
    }
}

uint64_t skippedReads() { return g_skipped.load(std::memory_order_relaxed); }

}  // namespace LocalLink

}  // namespace rr

// ENet's socket I/O, taken over for the batched sockets (see SocketBatch.h).
extern "C" {

int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers, size_t bufferCount) {
  if (address)
    if (rr::SocketBatch::Socket* s = rr::SocketBatch::Current(socket))
      return rr::SocketBatch::Send(*s, *address, buffers, bufferCount);
  static const rr::SendFn library = rr::LibraryFunction<rr::SendFn>("enet_socket_send");
  const int n = library(socket, address, buffers, bufferCount);
  if (n > 0 && address) rr::CountArrival(address->host, address->port);
  return n;
}

int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, size_t bufferCount) {
  if (rr::SocketBatch::Socket* s = rr::SocketBatch::Current(socket))
    return rr::SocketBatch::Receive(*s, address, buffers, bufferCount);
  return rr::SocketBatch::ReceiveUnbatched(socket, address, buffers, bufferCount);
}

}  // extern "C"
