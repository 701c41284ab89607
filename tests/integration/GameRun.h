#pragma once
// A whole game on one machine for the acceptance runs: a real room server and headless autoplay
// clients, each its own process with its own data folder, log and report, in a folder of the
// run's own. Clients may be started through a prefix (`ip netns exec NS`) to put them behind a
// link of the test's making.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/integration/ProcessHarness.h"

namespace rr::test {

struct GameRun {
  using Json = nlohmann::json;
  std::filesystem::path dir;
  std::string rate = "10";  // the server clock's speed, and every client's
  std::string password = "acceptance-secret";
  std::string serverAddress = "127.0.0.1";
  std::string port;
  pid_t server = -1;
  std::vector<pid_t> clients;

  explicit GameRun(const std::string& name) {
    dir = std::filesystem::temp_directory_path() / ("rr_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("RUCKUS_SERVER_PASSWORD", password.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~GameRun() {
    for (pid_t c : clients)
      if (c > 0) kill(c, SIGKILL);
    if (server > 0) kill(server, SIGKILL);
    for (pid_t c : clients)
      if (c > 0) waitpid(c, nullptr, 0);
    if (server > 0) waitpid(server, nullptr, 0);
    // RUCKUS_KEEP_RUNS keeps the logs and reports of a run that passed, to read them.
    if (!::testing::Test::HasFailure() && !std::getenv("RUCKUS_KEEP_RUNS")) std::filesystem::remove_all(dir);
  }

  std::filesystem::path ClientDir(size_t i) const { return dir / ("client" + std::to_string(i)); }
  std::string ClientLog(size_t i) const { return ReadFile(ClientDir(i) / "client.log"); }
  std::string ServerLog() const { return ReadFile(dir / "server.log"); }

  // `prefix` runs the server inside something (a network namespace); `bind` is its address there.
  bool StartServer(const std::vector<std::string>& prefix = {}, const std::string& bind = "127.0.0.1",
                   const std::vector<std::string>& extra = {}) {
    port = std::to_string(FreeUdpPort());
    std::vector<std::string> args = prefix;
    for (const std::string& a : {BinDir() + "/ruckus-server", std::string("--bind"), bind, std::string("--port"), port,
                                 std::string("--clock-rate"), rate})
      args.push_back(a);
    args.insert(args.end(), extra.begin(), extra.end());
    server = Spawn(args, (dir / "server.log").string());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return server > 0;
  }

  // Client i plays `races` rounds from the menu, through `prefix`, reaching the server at
  // `address` (default: serverAddress); returns its index.
  size_t StartClient(int races, const std::vector<std::string>& prefix = {}, const std::string& address = "",
                     const std::vector<std::string>& extra = {}) {
    const size_t i = clients.size();
    std::filesystem::create_directories(ClientDir(i));
    std::vector<std::string> args = prefix;
    for (const std::string& a :
         {BinDir() + "/ruckus", std::string("--headless"), std::string("--autoplay"), std::string("--races"),
          std::to_string(races), std::string("--speed"), rate, std::string("--server"), (address.empty() ? serverAddress : address) + ":" + port,
          std::string("--seed"), std::to_string(300 + i), std::string("--data-dir"), ClientDir(i).string(),
          std::string("--report"), (ClientDir(i) / "report.json").string()})
      args.push_back(a);
    args.insert(args.end(), extra.begin(), extra.end());
    clients.push_back(Spawn(args, (ClientDir(i) / "client.log").string()));
    return i;
  }

  // Waits for every client still running; true when all ended with status 0. Failures say why.
  bool WaitClients(std::chrono::steady_clock::time_point deadline, const std::set<size_t>& skip = {}) {
    bool ok = true;
    for (size_t i = 0; i < clients.size(); ++i) {
      if (skip.count(i) || clients[i] <= 0) continue;
      const int status = WaitUntil(clients[i], deadline);
      clients[i] = -1;
      const bool clean = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      EXPECT_TRUE(clean) << "client " << i << " did not end cleanly (status " << status << "):\n" << ClientLog(i);
      ok = ok && clean;
    }
    return ok;
  }

  void StopServer() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    WaitUntil(server, std::chrono::steady_clock::now() + std::chrono::seconds(5));
    server = -1;
  }

  Json Report(size_t i) const {
    Json j = Json::parse(ReadFile(ClientDir(i) / "report.json"), nullptr, false);
    return j.is_discarded() ? Json::object() : j;
  }
  Json Profile(size_t i) const {
    Json j = Json::parse(ReadFile(ClientDir(i) / "Variables.json"), nullptr, false);
    return j.is_discarded() ? Json::object() : j;
  }

  // Lines of a log at error level or worse, and crash reports: a whole game should have none.
  static std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
      for (const char* bad : {"[error]", "[critical]", "AddressSanitizer", "runtime error:", "terminate called"})
        if (line.find(bad) != std::string::npos) {
          out.push_back(line);
          break;
        }
    return out;
  }

  // Blocks until `text` shows in client i's log (true) or the deadline passes.
  bool WaitForLog(size_t i, const std::string& text, std::chrono::steady_clock::time_point deadline) const {
    while (std::chrono::steady_clock::now() < deadline) {
      if (ClientLog(i).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
};

// The place payout of the results popup: coins, stars.
inline std::pair<int, int> Payout(int place) {
  if (place < 1) return {0, 0};
  return {100 / place, place <= 3 ? 4 - place : 0};
}

}  // namespace rr::test
