// The server's batched datagram I/O: what is queued leaves in order, what arrives is read in
// order across batches, and a socket outside an open batch behaves as ENet's own. And the reads
// LocalLink skips: never one that would have found a datagram of this process.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "server/LocalLink.h"
#include "server/internal/SocketBatch.h"

namespace rr {
namespace {

struct UdpSocket {
  ENetSocket s = ENET_SOCKET_NULL;
  ENetAddress address{};
  UdpSocket() {
    s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress any{};
    enet_address_set_host_ip(&any, "127.0.0.1");
    EXPECT_EQ(enet_socket_bind(s, &any), 0);
    enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
    enet_socket_set_option(s, ENET_SOCKOPT_RCVBUF, 1 << 20);
    enet_socket_get_address(s, &address);
    address.host = any.host;
  }
  ~UdpSocket() { enet_socket_destroy(s); }

  int Send(const ENetAddress& to, const std::string& text) {
    ENetBuffer b{const_cast<char*>(text.data()), text.size()};
    return enet_socket_send(s, &to, &b, 1);
  }
  // One datagram as text: "" when none waits, "<error>" for a receive that failed.
  std::string ReceiveOne(ENetAddress* from = nullptr) {
    std::vector<char> buf(ENET_PROTOCOL_MAXIMUM_MTU);
    ENetBuffer b{buf.data(), buf.size()};
    ENetAddress a{};
    int n = enet_socket_receive(s, &a, &b, 1);
    if (n > 0 && from) *from = a;
    return n < 0 ? "<error>" : std::string(buf.data(), static_cast<size_t>(n));
  }
  // Every datagram waiting.
  std::vector<std::string> ReceiveAll(ENetAddress* lastFrom = nullptr) {
    std::vector<std::string> got;
    for (std::string d; !(d = ReceiveOne(lastFrom)).empty();) got.push_back(d);
    return got;
  }
};

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("datagram " + std::to_string(i));
  return out;
}

TEST(SocketBatch, QueuedSendsLeaveInOrderWhenABatchFillsOrIsFlushed) {
  UdpSocket server, client;
  SocketBatch batch;
  batch.Add(server.s);
  const auto sent = Numbered(SocketBatch::kBatch + 36);
  {
    SocketBatch::Scope open(batch);
    for (auto& d : sent) EXPECT_EQ(server.Send(client.address, d), static_cast<int>(d.size()));
    // The first full batch went when the next datagram was queued; the rest waits.
    EXPECT_EQ(client.ReceiveAll().size(), static_cast<size_t>(SocketBatch::kBatch));
  }
  EXPECT_EQ(client.ReceiveAll(), std::vector<std::string>(sent.begin() + SocketBatch::kBatch, sent.end()));
  EXPECT_EQ(batch.sent(), sent.size());

  // Outside a scope the socket sends at once.
  server.Send(client.address, "now");
  EXPECT_EQ(client.ReceiveAll(), std::vector<std::string>{"now"});
  EXPECT_EQ(batch.sent(), sent.size());
}

TEST(SocketBatch, ReceivesEveryDatagramInOrderAcrossBatches) {
  UdpSocket server, client;
  SocketBatch batch;
  batch.Add(server.s);
  // More than two batches, with one datagram too large for ENet's receive buffer in the middle.
  auto sent = Numbered(2 * SocketBatch::kBatch + 20);
  sent[70] = std::string(ENET_PROTOCOL_MAXIMUM_MTU + 100, 'x');
  for (auto& d : sent) client.Send(server.address, d);
  auto want = sent;
  want[70] = "<error>";

  SocketBatch::Scope open(batch);
  EXPECT_FALSE(batch.pending());
  ENetAddress from{};
  std::vector<std::string> got;
  for (int i = 0; i <= 70; ++i) got.push_back(server.ReceiveOne(&from));
  // The failed one ends an ENet pass; what was read with it must not be left to select.
  EXPECT_TRUE(batch.pending());
  for (auto& d : server.ReceiveAll(&from)) got.push_back(d);
  EXPECT_EQ(got, want);
  EXPECT_FALSE(batch.pending());
  EXPECT_EQ(from.host, client.address.host);
  EXPECT_EQ(from.port, client.address.port);
  EXPECT_EQ(batch.received(), sent.size());
}

TEST(SocketBatch, APassThatEmptiedTheSocketEndsAndWhatCameSinceWaitsForTheNext) {
  UdpSocket server, client;
  SocketBatch batch;
  batch.Add(server.s);
  SocketBatch::Scope open(batch);
  for (auto& d : Numbered(3)) client.Send(server.address, d);
  EXPECT_EQ(server.ReceiveAll(), Numbered(3));
  // Sent after the pass read the socket empty: not lost, read by the pass after.
  client.Send(server.address, "late");
  EXPECT_EQ(server.ReceiveOne(), "late");
  EXPECT_EQ(server.ReceiveOne(), "");
  EXPECT_FALSE(batch.pending());
  EXPECT_EQ(batch.received(), 4u);
}

TEST(SocketBatch, OnlyTheBatchesOwnSocketsAndOnlyOnTheScopesThread) {
  UdpSocket server, other, client;
  SocketBatch batch;
  batch.Add(server.s);
  SocketBatch::Scope open(batch);
  other.Send(client.address, "other");
  EXPECT_EQ(client.ReceiveAll(), std::vector<std::string>{"other"});
  std::thread([&] { server.Send(client.address, "from another thread"); }).join();
  EXPECT_EQ(client.ReceiveAll(), std::vector<std::string>{"from another thread"});
  EXPECT_EQ(batch.sent(), 0u);
}

// The batch's filter sees every datagram its sockets read, batched or not, before the caller does.
TEST(SocketBatch, TheFilterDropsWhatItRefusesAndKeepsTheOrder) {
  struct DropX : SocketBatch::Filter {
    std::vector<size_t> sockets;
    bool Admit(size_t socket, const ENetAddress&, const uint8_t* data, size_t size) override {
      sockets.push_back(socket);
      return size == 0 || data[0] != 'x';
    }
  };
  for (bool batched : {true, false}) {
    SCOPED_TRACE(batched ? "batched" : "one call per datagram");
    UdpSocket other, server, client;
    SocketBatch batch;
    batch.Add(other.s);
    batch.Add(server.s, batched);
    DropX filter;
    batch.SetFilter(&filter);
    std::vector<std::string> want;
    for (int i = 0; i < 10; ++i) {
      const std::string d = (i % 2 ? "x" : "keep ") + std::to_string(i);
      client.Send(server.address, d);
      if (i % 2 == 0) want.push_back(d);
    }
    SocketBatch::Scope open(batch);
    EXPECT_EQ(server.ReceiveAll(), want);
    EXPECT_EQ(batch.filtered(), 5u);
    EXPECT_EQ(filter.sockets, std::vector<size_t>(10, 1));  // the index of its Add
  }
}

// A read of a watched socket is skipped only while nothing was sent to it since one found it
// empty: through ENet's own calls, one per datagram, and through an open batch alike.
TEST(LocalLink, AWatchedSocketReadsEveryDatagramThisProcessSendsIt) {
  struct Case {
    const char* name;
    bool receiverBatched, senderBatched;
  };
  const Case cases[] = {
      {"one call per datagram both ways", false, false},
      {"a batched receiver", true, false},
      {"a batched sender", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UdpSocket server, client;
    SocketBatch batch;
    batch.Add(c.receiverBatched ? server.s : client.s);
    LocalLink::Watch(server.s);
    auto read = [&] {
      if (!c.receiverBatched) return server.ReceiveAll();
      SocketBatch::Scope open(batch);
      return server.ReceiveAll();
    };
    auto send = [&](const std::string& d) {
      if (!c.senderBatched) return client.Send(server.address, d);
      SocketBatch::Scope open(batch);
      return client.Send(server.address, d);  // leaves when the scope closes
    };
    EXPECT_TRUE(read().empty());
    const uint64_t skipped = LocalLink::skippedReads();
    EXPECT_TRUE(read().empty());
    EXPECT_GT(LocalLink::skippedReads(), skipped);  // nothing was sent: no system call
    for (int round = 0; round < 3; ++round) {
      send("a" + std::to_string(round));
      send("b" + std::to_string(round));
      EXPECT_EQ(read(), (std::vector<std::string>{"a" + std::to_string(round), "b" + std::to_string(round)}));
      EXPECT_TRUE(read().empty());
    }
    LocalLink::Unwatch(server.s);
  }
}

// What does not pass through ENet's calls here (another process) is not counted: it still
// arrives, at the latest once the quiet time since the last real read is over.
TEST(LocalLink, AnUncountedDatagramIsReadOnceTheQuietTimeIsOver) {
  UdpSocket server, client;
  LocalLink::Watch(server.s);
  EXPECT_TRUE(server.ReceiveAll().empty());
  const sockaddr_in to{AF_INET, htons(server.address.port), {server.address.host}, {}};
  ASSERT_EQ(::sendto(client.s, "elsewhere", 9, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 9);
  std::vector<std::string> got;
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20 * LocalLink::kQuietUs);
  while (got.empty() && std::chrono::steady_clock::now() < until) got = server.ReceiveAll();
  EXPECT_EQ(got, std::vector<std::string>{"elsewhere"});
  LocalLink::Unwatch(server.s);
}

// ENet binds no client socket: it has a port only from its first send, and what comes back to
// that port must be counted for it.
TEST(LocalLink, AnUnboundSocketIsCountedFromItsFirstSend) {
  UdpSocket server;
  ENetSocket client = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  enet_socket_set_option(client, ENET_SOCKOPT_NONBLOCK, 1);
  LocalLink::Watch(client);
  auto receive = [&] {
    std::vector<char> buf(64);
    ENetBuffer b{buf.data(), buf.size()};
    ENetAddress from{};
    int n = enet_socket_receive(client, &from, &b, 1);
    return n <= 0 ? std::string() : std::string(buf.data(), static_cast<size_t>(n));
  };
  EXPECT_EQ(receive(), "");
  ENetBuffer hello{const_cast<char*>("hello"), 5};
  ASSERT_EQ(enet_socket_send(client, &server.address, &hello, 1), 5);
  EXPECT_EQ(receive(), "");
  ENetAddress from{};
  EXPECT_EQ(server.ReceiveOne(&from), "hello");
  from.host = server.address.host;
  server.Send(from, "welcome");
  EXPECT_EQ(receive(), "welcome");
  LocalLink::Unwatch(client);
  enet_socket_destroy(client);
}

}  // namespace
}  // namespace rr
