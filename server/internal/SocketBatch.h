#pragma once
// ENet sends and receives one datagram per system call, and on a busy room server those system
// calls are most of the CPU. While a server polls, its own sockets' datagrams are therefore
// queued and sent with one sendmmsg per batch, and read with recvmmsg, up to kBatch at a time.
//
// How ENet's protocol code gets here: SocketBatch.cpp defines ENet's two socket I/O functions,
// enet_socket_send and enet_socket_receive. A definition in the executable takes precedence over
// the shared library's, and libenet reaches both through its PLT, so its own calls land in ours.
// Every other socket, and a server's sockets outside its poll, are handed to libenet's own
// functions unchanged. Should a build ever bind those calls inside libenet, nothing breaks: the
// server just makes one call per datagram again, which `sent()` would show as zero.
//
// Since every datagram a server reads passes through here, this is also where a filter sees each
// one before ENet does (the handshake limits). A socket can be added unbatched: it then reads and
// sends one datagram per call, as ENet does, and only the filter applies.
#include <enet/enet.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace rr {

class SocketBatch {
 public:
  static constexpr int kBatch = 64;

  SocketBatch();
  ~SocketBatch();
  SocketBatch(const SocketBatch&) = delete;
  SocketBatch& operator=(const SocketBatch&) = delete;

  // Sees every datagram read from the batch's sockets before ENet does; false drops it.
  class Filter {
   public:
    virtual ~Filter() = default;
    // `socket` is the index of the socket in the order of Add.
    virtual bool Admit(size_t socket, const ENetAddress& from, const uint8_t* data, size_t size) = 0;
  };

  // A socket whose I/O goes through this batch while a Scope of it is open on the calling thread:
  // batched, or one datagram per call (then only for the filter).
  void Add(ENetSocket socket, bool batched = true);
  void SetFilter(Filter* filter) { filter_ = filter; }
  // Forgets every socket (their queued sends are sent first).
  void Clear();
  // Sends every queued datagram.
  void Flush();

  // Whether datagrams already read from a socket wait in the batch: the socket itself then looks
  // empty to select/poll, so a caller must not wait on it.
  bool pending() const;

  // Datagrams that went out in or came in through a batch, since construction.
  uint64_t sent() const { return sent_; }
  uint64_t received() const { return received_; }
  // Datagrams the filter dropped.
  uint64_t filtered() const { return filtered_; }

  // Batching is on for this batch's sockets on this thread while the scope is open; closing it
  // sends what is queued. Scopes do not nest.
  class Scope {
   public:
    explicit Scope(SocketBatch& batch);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  struct Socket;
  // The batched socket `s` of the batch open on this thread, or null.
  static Socket* Current(ENetSocket s);
  static int Send(Socket& s, const ENetAddress& to, const ENetBuffer* buffers, size_t count);
  static int Receive(Socket& s, ENetAddress* from, ENetBuffer* buffers, size_t count);
  // ENet's own read of one datagram, skipped when LocalLink knows the socket is empty.
  static int ReceiveUnbatched(ENetSocket socket, ENetAddress* from, ENetBuffer* buffers, size_t count);

 private:
  static int ReceiveBatched(Socket& s, ENetAddress* from, ENetBuffer* buffers, size_t count);

  std::vector<std::unique_ptr<Socket>> sockets_;
  Filter* filter_ = nullptr;
  uint64_t sent_ = 0, received_ = 0, filtered_ = 0;
};

}  // namespace rr
