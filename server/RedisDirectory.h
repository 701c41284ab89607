#pragma once
// The fleet's directory in Redis: every server lists itself and its rooms there, refreshed by a
// heartbeat and expiring without it, and seats are reserved by scripts that run atomically in
// Redis, so two servers never hand out the last place of a room twice.
//
// All Redis traffic runs on a worker thread of its own: the polling thread only queues requests
// and, in Poll(), runs the callbacks of the answered ones. While Redis cannot be reached every
// request is answered Unavailable at once (the server then matches among its own rooms), the
// worker retries with growing pauses, and once Redis answers again it lists the server and every
// room it holds anew.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/RoomDirectory.h"

namespace rr {

struct RedisDirectorySettings {
  std::string host = "127.0.0.1";
  uint16_t port = 6379;
  std::string password;          // AUTH, when Redis asks for one; never logged
  std::string prefix = "rr:";    // of every key, so fleets (or tests) can share one Redis
  int heartbeatMs = 1000;        // between refreshes of this server's entries
  int expiryMs = 3000;           // an entry not refreshed for this long leaves the directory
  int ticketMs = 10000;          // how long a reserved seat waits for its player
  int timeoutMs = 300;           // connecting and each command
  int maxBackoffMs = 1000;       // longest pause between attempts while Redis is away

  // "redis://host:port" (port 6379 when left out); nullopt for anything else.
  static std::optional<RedisDirectorySettings> FromUrl(const std::string& url);
};

// A room as the directory lists it, for tests and tools.
struct ListedRoom {
  std::string key, serverId, name, gameVersion;
  int places = 0, seated = 0, reserved = 0;
  bool raceLoaded = false;
};
struct ListedServer {
  std::string id, address;
  int port = 0, capacity = 0, players = 0;
  bool draining = false;
};

class RedisDirectory final : public RoomDirectory {
 public:
  RedisDirectory(RedisDirectorySettings settings, DirectoryServer self);
  ~RedisDirectory() override;
  RedisDirectory(const RedisDirectory&) = delete;
  RedisDirectory& operator=(const RedisDirectory&) = delete;

  void FindSeat(const SeatRequest& req, std::function<void(Seat)> done) override;
  void PlaceRoom(const SeatRequest& req, const proto::CreateRoomMsg& options, std::function<void(Seat)> done) override;
  void Publish(const DirectoryRoom& room, const std::string& claimedNonce = {}) override;
  void Withdraw(const DirectoryRoom& room) override;
  void Release(const std::string& roomKey, const std::string& nonce) override;
  void UpdateServer(const DirectoryServer& self) override;
  void Poll() override;
  int wakeFd() const override { return wakeFd_; }
  bool available() const override { return up_; }

  // Removes this server and its rooms from the directory and waits until that is sent (or
  // the timeout has passed); used on the way out of a drain.
  void Unregister();

  // Requests sent and failed since start (for metrics).
  uint64_t errors() const { return errors_; }

  // What the directory lists now (one connection, synchronous; for tests and tools).
  static bool List(const RedisDirectorySettings& s, std::vector<ListedServer>* servers, std::vector<ListedRoom>* rooms);

 private:
  struct Conn;
  struct Job {
    std::vector<std::string> args;                     // EVALSHA arguments after the script's sha
    int script = 0;                                    // which script
    std::function<void(const std::vector<std::string>*)> reply;  // on the worker: null = failed
    std::function<void()> onWorker;                    // on the worker, before it is sent
  };
  void Queue(Job job);
  void Deliver(std::function<void()> fn);  // runs fn on the polling thread
  void Run();
  bool Connect(Conn& c);
  void Heartbeat(Conn& c);
  std::vector<std::string> RoomArgs(const DirectoryRoom& r, const std::string& claimedNonce) const;
  std::function<void(const std::vector<std::string>*)> SeatReply(const SeatRequest& req, const std::string& nonce,
                                                                 std::function<void(Seat)> done);

  RedisDirectorySettings settings_;
  const std::string selfId_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<std::function<void()>> results_;
  DirectoryServer self_;           // guarded by mutex_
  bool stop_ = false;
  bool beatNow_ = false;
  bool loggedDown_ = false;
  bool listedOnce_ = false;  // worker only
  bool unregister_ = false, unregistered_ = false;
  std::atomic<bool> up_{false};
  std::atomic<uint64_t> errors_{0};
  int wakeFd_ = -1;
  // The worker's own copy of what this server lists, to list it all again after an outage.
  std::map<std::string, DirectoryRoom> rooms_;
  std::thread worker_;
};

}  // namespace rr
