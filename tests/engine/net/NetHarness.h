#pragma once
// A room server and several clients in one thread: every pump polls the server and services the
// clients, and each client's events are logged in arrival order. Waits are bounded loops.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/NetClient.h"
#include "server/RoomServer.h"

namespace rr::test {

inline const char* kTestPassword = "test-secret";

// A loopback UDP port that is taken but never answers: a game server that cannot be reached.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), len), 0);
    EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len), 0);
    port_ = ntohs(a.sin_port);
  }
  ~SilentPort() { ::close(fd_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

struct LoggedClient {
  std::unique_ptr<NetClient> client = std::make_unique<NetClient>();
  std::vector<NetEvent> events;
  NetClient* operator->() { return client.get(); }

  size_t Count(NetEvent::Type t) const {
    size_t n = 0;
    for (auto& e : events) n += e.type == t;
    return n;
  }
  const NetEvent* Last(NetEvent::Type t) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->type == t) return &*it;
    return nullptr;
  }
};

class NetHarness {
 public:
  explicit NetHarness(RoomServerSettings s = {}) {
    s.password = kTestPassword;
    server_ = std::make_unique<RoomServer>(s);
    EXPECT_TRUE(server_->Start());
  }

  RoomServer& server() { return *server_; }
  uint16_t port() const { return server_->ports().front(); }

  void Pump() {
    server_->Poll(0);
    for (auto& c : clients_) {
      c->client->Service();
      while (auto ev = c->client->NextEvent()) c->events.push_back(std::move(*ev));
    }
    if (extra_) extra_();
  }
  // Pumps until `done` holds; false after the bound (a lost message, not a slow machine).
  bool Until(const std::function<bool()>& done, int maxRounds = 4000) {
    for (int i = 0; i < maxRounds; ++i) {
      Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  // Something else to pump every round (worlds of world-level tests).
  void SetExtraPump(std::function<void()> fn) { extra_ = std::move(fn); }

  LoggedClient& AddClient(const std::string& user, const std::string& version = "v1",
                          const std::string& pass = kTestPassword) {
    clients_.push_back(std::make_unique<LoggedClient>());
    LoggedClient& c = *clients_.back();
    EXPECT_TRUE(c->Connect("127.0.0.1", port(), {user, pass, ""}, version));
    return c;
  }
  LoggedClient& Connected(const std::string& user, const std::string& version = "v1") {
    LoggedClient& c = AddClient(user, version);
    EXPECT_TRUE(Until([&] { return c.Count(NetEvent::Type::ConnectedToMaster) == 1; }));
    return c;
  }
  // Connected and in a room: the first of a fresh server creates it, later ones join at random.
  LoggedClient& InRoom(const std::string& user, bool create) {
    LoggedClient& c = Connected(user);
    if (create) c->CreateRoom("Room", {});
    else c->JoinRandomRoom();
    EXPECT_TRUE(Until([&] { return c->InRoom(); }));
    return c;
  }

 private:
  std::unique_ptr<RoomServer> server_;
  std::vector<std::unique_ptr<LoggedClient>> clients_;
  std::function<void()> extra_;
};

}  // namespace rr::test
