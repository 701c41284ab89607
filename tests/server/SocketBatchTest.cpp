// The server's batched datagram I/O: what is queued leaves in order, what arrives is read in
// order across batches, and a socket outside an open batch behaves as ENet's own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace
}  // namespace rr
