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

  // A socket whose I/O is batched while a Scope of this batch is open on the calling thread.
  void Add(ENetSocket socket);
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

 private:
  std::vector<std::unique_ptr<Socket>> sockets_;
  uint64_t sent_ = 0, received_ = 0;
};

}  // namespace rr
