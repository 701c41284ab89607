#include "engine/net/Network.h"

#include <atomic>
#include <memory>
#include <mutex>

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "server/RoomServer.h"

namespace rr {

namespace {
std::mutex g_embeddedMutex;
std::unique_ptr<RoomServer> g_embedded;
std::string g_embeddedPassword;
// Written by the main thread, read by the embedded server's.
std::atomic<bool> g_gameClock{false};
std::atomic<double> g_gameClockMs{0};
double GameClockMs() { return g_gameClockMs.load(std::memory_order_relaxed); }
// Set while the embedded server is polled by the game's frames rather than by its own thread.
std::atomic<RoomServer*> g_polledByGame{nullptr};
bool g_embeddedFailed = false;  // the last start was refused (no loopback port to bind)
}  // namespace

NetworkSystem& Network::System() { return World::Current()->GetOrAddSystem<NetworkSystem>(); }

void Network::RunOnGameClock() { g_gameClock = true; }
void Network::SetGameClockMs(double ms) { g_gameClockMs.store(ms, std::memory_order_relaxed); }

bool Network::StartEmbeddedServer() {
  std::lock_guard lock(g_embeddedMutex);
  if (g_embedded) return true;
  RoomServerSettings s;
  s.bindAddress = "127.0.0.1";
  s.port = 0;
  // Only this process's own clients can authenticate (the password never leaves it): a room's
  // worth and room to spare for connections still closing. ENet walks every slot on each service.
  s.maxPeersPerHost = 16;
  s.clockRate = embeddedClockRate;
  if (g_gameClock) {
    s.clock = GameClockMs;
    s.inProcessClients = true;  // polled by the frames that service the game's client
  }
  g_embeddedPassword = RoomServer::RandomPassword();
  s.password = g_embeddedPassword;
  auto server = std::make_unique<RoomServer>(s);
  g_embeddedFailed = !server->Start();
  if (g_embeddedFailed) return false;
  if (g_gameClock) g_polledByGame = server.get();
  else server->RunOnThread();
  g_embedded = std::move(server);
  return true;
}

void Network::StopEmbeddedServer() {
  std::lock_guard lock(g_embeddedMutex);
  g_polledByGame = nullptr;
  g_embedded.reset();
}

void Network::PollEmbeddedServer() {
  if (!g_polledByGame.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(g_embeddedMutex);
  if (RoomServer* server = g_polledByGame.load(std::memory_order_relaxed)) server->Poll(0);
}

bool Network::embeddedServerRunning() {
  std::lock_guard lock(g_embeddedMutex);
  return g_embedded != nullptr;
}

uint16_t Network::embeddedServerPort() {
  std::lock_guard lock(g_embeddedMutex);
  return g_embedded ? g_embedded->ports().front() : 0;
}

bool Network::ServiceReachable() {
  if (serverSettings.address.empty()) {
    std::lock_guard lock(g_embeddedMutex);
    return g_embedded != nullptr || !g_embeddedFailed;
  }
  // Connected, the server's silence tells: a link that went down keeps the connection open until
  // ENet's timeout while nothing gets through, and a player should see that at once. A clock ping
  // goes out every ping interval, so a live link is never silent for much longer than that.
  if (IsConnected()) return Client().SilentForMs() < Client().settings().pingIntervalMs + 1000.0;
  return Device::IsReachable();
}

bool Network::ConnectUsingSettings(const AuthValues& auth, const std::string& gameVersion) {
  if (serverSettings.address.empty()) {
    if (g_gameClock) Client().settings().clock = GameClockMs;
    Client().settings().inProcessServer = g_gameClock;
    if (!StartEmbeddedServer()) {
      spdlog::error("ConnectUsingSettings: the embedded server did not start");
      return false;
    }
    AuthValues local = auth;
    {
      std::lock_guard lock(g_embeddedMutex);
      local.pass = g_embeddedPassword;
    }
    return Client().Connect("127.0.0.1", embeddedServerPort(), local, gameVersion);
  }
  Client().settings().inProcessServer = false;
  return Client().Connect(serverSettings.address, serverSettings.port, auth, gameVersion);
}

}  // namespace rr
