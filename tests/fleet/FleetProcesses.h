/*
 * Runs servers as child processes and clients as plain objects on the test's own thread. Nothing
 * here moves by itself: Until and WaitExit call Pump, which steps the connected players one by
 * one, and Step services a client, answers its events and records them for tests to count. Servers
 * go by their index in servers_, which is filled only in the constructor, so a killed server keeps
 * its slot and port. Check ready() after construction, before connecting players.
 */
#pragma once
// A fleet for the test: a Redis of its own and several ruckus-server processes that share it,
// plus game-like players: protocol clients in this process that press play the way the menu
// does (join at random, create a room when none is found; a room's host loads the race at ten
// players or after the 12 s wait). Everything on loopback, the servers' clocks ten times faster.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/net/NetClient.h"
#include "server/RedisDirectory.h"
#include "tests/support/RedisProcess.h"

namespace rr::test {

inline constexpr const char* kFleetPassword = "fleet-test-password";
inline constexpr int kClockRate = 10;
// Real milliseconds to the tests: they outwait a ticket by pumping for this long plus a margin.
inline constexpr int kTicketMs = 3000;
inline constexpr int kExpiryMs = 1000;

// A pid of -1 means not started, or already reaped. alive() only looks at pid, so a process that
// ended by itself counts as alive until WaitExit or Kill has collected it.
struct ServerProcess {
  pid_t pid = -1;
  uint16_t port = 0, health = 0;
  std::filesystem::path log;
  bool alive() const { return pid > 0; }
};

struct Player {
  std::unique_ptr<NetClient> client;
  std::vector<NetEvent> events;
  uint32_t joinedAt = 0;
  bool loadRequested = false;
  bool play = true;  // create a room when a join finds none, follow handed-out redirects
  // Lets p->X reach the client while p.X stays the player's own; through a Player* the client is
  // (*p)->X.
  NetClient* operator->() { return client.get(); }
  // Counts over the player's whole life, as events is never cleared. To wait for a new event, take
  // the count first and wait for it to grow.
  size_t Count(NetEvent::Type t) const {
    size_t n = 0;
    for (auto& e : events) n += e.type == t;
    return n;
  }
  // The pointer goes into events, and the next Pump may append and reallocate; copy the event if
  // it is needed after pumping.
  const NetEvent* Last(NetEvent::Type t) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->type == t) return &*it;
    return nullptr;
  }
};

class Fleet {
 public:
  explicit Fleet(int servers) {
    dir_ = std::filesystem::temp_directory_path() / ("rr_fleet_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // Children get this process's environment when they are spawned, so both variables must be set
    // before the first StartServer.
    setenv("RUCKUS_SERVER_PASSWORD", kFleetPassword, 1);
    setenv("RUCKUS_FLEET_SECRET", "fleet-test-ticket-secret", 1);
    directory_ = *RedisDirectorySettings::FromUrl(redis_.url());
    for (int i = 0; i < servers; ++i) servers_.push_back(StartServer(i));
  }
  ~Fleet() {
    players_.clear();
    for (auto& s : servers_) Kill(s);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  bool ready() const { return redis_.running() && ready_; }
  RedisProcess& redis() { return redis_; }
  const RedisDirectorySettings& directory() const { return directory_; }
  ServerProcess& server(size_t i) { return servers_[i]; }
  size_t serverCount() const { return servers_.size(); }
  // Also finds a killed server, since Kill leaves its port in place; -1 if no server has that
  // port.
  int ServerIndexOf(uint16_t port) const {
    for (size_t i = 0; i < servers_.size(); ++i)
      if (servers_[i].port == port) return static_cast<int>(i);
    return -1;
  }

  Player& Connect(size_t server, const std::string& user, NetClientSettings cs = {}) {
    auto p = std::make_unique<Player>();
    p->client = std::make_unique<NetClient>(cs);
    EXPECT_TRUE(p->client->Connect("127.0.0.1", servers_[server].port, {user, kFleetPassword, ""}, "v1"));
    // The player must be in players_ before the wait below, because Pump services only those. The
    // unique_ptr keeps the returned reference valid when later calls grow the vector.
    players_.push_back(std::move(p));
    Player& ref = *players_.back();
    EXPECT_TRUE(Until([&] { return ref.Count(NetEvent::Type::ConnectedToMaster) == 1; })) << user;
    return ref;
  }
  Player& Press(size_t server, const std::string& user, NetClientSettings cs = {}) {
    Player& p = Connect(server, user, cs);
    p->JoinRandomRoom();
    return p;
  }

  void Pump() {
    for (auto& p : players_) Step(*p);
    // Runs after the players have been stepped, so the hook sees their new state. It must not call
    // Pump or Until itself, as that would recurse.
    if (onPump_) onPump_();
  }
  // Tests `done` after each pump, on fresh state. A predicate that is always false makes this a
  // plain wait that still services the clients, which a bare sleep would not.
  bool Until(const std::function<bool()>& done, int ms = 15000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
  }
  void OnPump(std::function<void()> fn) { onPump_ = std::move(fn); }

  std::vector<ListedServer> Servers() {
    std::vector<ListedServer> s;
    RedisDirectory::List(directory_, &s, nullptr);
    return s;
  }
  std::vector<ListedRoom> Rooms() {
    std::vector<ListedRoom> r;
    RedisDirectory::List(directory_, nullptr, &r);
    return r;
  }

  void Kill(ServerProcess& s) {
    // Makes a second Kill harmless, and matters for -1: kill() with that pid signals every process
    // the user may signal.
    if (s.pid <= 0) return;
    kill(s.pid, SIGKILL);
    // Reaps the child so that no zombie stays; pid is then cleared because the system may give the
    // number to another process.
    waitpid(s.pid, nullptr, 0);
    s.pid = -1;
  }
  // Only sends the signal: pid stays set until WaitExit or Kill reaps the process.
  void Terminate(ServerProcess& s) { kill(s.pid, SIGTERM); }
  // The exit status once it has ended by itself within `ms`; -1 if it had to be killed.
  int WaitExit(ServerProcess& s, int ms) {
    int status = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // With WNOHANG, 0 means still running. Pumping meanwhile matters for a drain, where the server
    // exits only after clients have got their leave requests through.
    while (waitpid(s.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        Kill(s);
        return -1;
      }
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    s.pid = -1;
    // This is the raw wait status, to be read with WIFEXITED and WEXITSTATUS; the -1 of a killed
    // process fails WIFEXITED.
    return status;
  }
  std::string Get(ServerProcess& s, const std::string& path) {
    httplib::Client http("127.0.0.1", s.health);
    auto res = http.Get(path.c_str());
    return res ? std::to_string(res->status) + " " + res->body : "no answer";
  }
  // One value of a server's /metrics (-1 if it is not there).
  double Metric(ServerProcess& s, const std::string& name) {
    const std::string text = Get(s, "/metrics");
    // The newline before and the space after match a whole name at a line's start, not a longer
    // name or a comment line. They also make the 2 below: a name of 28 characters has its value 30
    // past `at`.
    const size_t at = text.find("\n" + name + " ");
    return at == std::string::npos ? -1 : std::stod(text.substr(at + name.size() + 2));
  }
  std::string Log(const ServerProcess& s) const {
    std::ifstream in(s.log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A folder of the test's own, removed with the fleet.
  const std::filesystem::path& scratch() const { return dir_; }
  // Another process of the test (a game), its output to `log`.
  pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
    // posix_spawn wants mutable char pointers, so argv points into this copy, which must not
    // change until the call is done. args[0] must be a path, as PATH is not searched.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, so that stderr follows stdout into the log.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
  }
  // Its exit status once it ends by itself within `ms`; -1 after killing it.
  int WaitChild(pid_t pid, int ms) {
    // The wrapper lets WaitExit do the work; the caller's own pid is left as it was and must not
    // be waited for again.
    ServerProcess p;
    p.pid = pid;
    return WaitExit(p, ms);
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Where every player stands, for failure messages.
  std::string Describe() {
    std::string out;
    for (auto& p : players_) {
      NetClient& c = *p->client;
      out += c.userId() + " state " + std::to_string(static_cast<int>(c.state())) + " port " +
             std::to_string(c.serverPort());
      if (c.InRoom())
        out += " room " + std::to_string(c.CurrentRoom()->id) + " (" + std::to_string(c.CurrentRoom()->PlayerCount()) + ")";
      out += " events";
      for (auto& e : p->events) out += " " + std::to_string(static_cast<int>(e.type));
      out += "\n";
    }
    for (auto& r : Rooms())
      out += "listed " + r.key + " seated " + std::to_string(r.seated) + " reserved " + std::to_string(r.reserved) +
             (r.raceLoaded ? " loaded" : "") + "\n";
    return out;
  }
  // The players in rooms, grouped by server port and room id.
  std::map<std::pair<uint16_t, int>, std::vector<Player*>> RoomsOfPlayers() {
    // Port and id together make the key, so rooms with the same id on two servers stay apart.
    std::map<std::pair<uint16_t, int>, std::vector<Player*>> out;
    for (auto& p : players_)
      if (p->client->InRoom()) out[{p->client->serverPort(), p->client->CurrentRoom()->id}].push_back(p.get());
    return out;
  }

 private:
  void Step(Player& p) {
    using T = NetEvent::Type;
    p.client->Service();
    while (auto ev = p.client->NextEvent()) {
      if (p.play && ev->type == T::JoinRandomFailed) p.client->CreateRoom("Room", {});
      // A redirect event carries the host in text and the port in viewId.
      if (p.play && ev->type == T::Redirected) p.client->FollowRedirect(ev->text, static_cast<uint16_t>(ev->viewId), ev->ticket);
      if (ev->type == T::JoinedRoom) {
        p.joinedAt = p.client->ServerTimestamp();
        // Text in the event counts as a race already asked for, so this player will not ask again
        // if it becomes host.
        p.loadRequested = !ev->text.empty();
      }
      // Set for guests too: whoever takes over as host later does not load the race a second time.
      if (ev->type == T::LoadLevel) p.loadRequested = true;
      // Last, because the move empties the event read above.
      p.events.push_back(std::move(*ev));
    }
    // The room's host takes the room into the race at ten players or after the 12 s wait.
    NetRoom* room = p.client->CurrentRoom();
    // The 12000 is in server time, about 1.2 s of real time at a clock rate of 10.
    if (room && p.client->IsMasterClient() && !p.loadRequested &&
        (room->PlayerCount() == 10 || p.client->ServerTimestamp() - p.joinedAt >= 12000)) {
      // Set at once, or the next Step would send the request again before the answer arrives.
      p.loadRequested = true;
      p.client->SendLoadLevel("01");
    }
  }

  ServerProcess StartServer(int i) {
    ServerProcess s;
    s.log = dir_ / ("server" + std::to_string(i) + ".log");
    // Port 0 lets the system pick free ports, so they are known only once the server has logged
    // them.
    std::vector<std::string> args = {std::string(RUCKUS_BIN_DIR) + "/ruckus-server", "--port", "0", "--health-port", "0",
                                     "--clock-rate", std::to_string(kClockRate), "--directory", redis_.url(),
                                     "--heartbeat-ms", "200", "--directory-expiry-ms", std::to_string(kExpiryMs),
                                     "--ticket-ms", std::to_string(kTicketMs),
                                     // Every player of the test connects from the one loopback address.
                                     "--handshake-burst-per-address", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, s.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    if (posix_spawn(&s.pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) s.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    // The ports come from its first lines.
    for (int k = 0; k < 500 && s.pid > 0 && (s.port == 0 || s.health == 0); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Reads the log from the top each round, up to 500 rounds 10 ms apart, so a server gets at
      // least 5 s to report both ports.
      std::ifstream in(s.log);
      std::string line;
      while (std::getline(in, line)) {
        char bind[64];
        int port = 0;
        if (std::sscanf(line.c_str(), "listening %63s %d", bind, &port) == 2) s.port = static_cast<uint16_t>(port);
        if (std::sscanf(line.c_str(), "health %d", &port) == 1) s.health = static_cast<uint16_t>(port);
      }
    }
    // One failed server keeps this false, whatever the later ones do.
    ready_ = ready_ && s.port != 0 && s.health != 0;
    return s;
  }

  // Declared first, so Redis is up before the constructor's body asks for its URL and is destroyed
  // after the other members.
  RedisProcess redis_;
  RedisDirectorySettings directory_;
  std::filesystem::path dir_;
  std::vector<ServerProcess> servers_;
  std::vector<std::unique_ptr<Player>> players_;
  std::function<void()> onPump_;
  bool ready_ = true;
};

}  // namespace rr::test
