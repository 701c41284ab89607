// The soak (`make soak`, not part of `make test`): 100 headless autoplay clients in ten rooms race
// against one room server in real time for 10 minutes. The server's resident memory must stay
// flat, it must hold no room and no peer once everybody has gone, and no client may log an error.
//
// RUCKUS_SOAK_CLIENTS (100) and RUCKUS_SOAK_MINUTES (10) change the size. The figures are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/integration/GameRun.h"

namespace {

using namespace rr::test;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

double RssMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The largest resident size sampled between two moments (s since the start).
double PeakBetween(const std::vector<std::pair<double, double>>& rss, double from, double to) {
  double peak = 0;
  for (auto [t, mib] : rss)
    if (t >= from && t <= to) peak = std::max(peak, mib);
  return peak;
}

TEST(Soak, AHundredPlayersInTenRoomsForTenMinutes) {
  const int clients = EnvInt("RUCKUS_SOAK_CLIENTS", 100), minutes = EnvInt("RUCKUS_SOAK_MINUTES", 10);
  const double length = minutes * 60.0;
  GameRun run("soak");
  run.rate = "1";
  ASSERT_TRUE(run.StartServer({}, "127.0.0.1", {"--metrics-interval", "5"}));
  const double serverStart = RssMiB(run.server);
  // A room at a time: ten who press play together fill one room, which starts at once. Each
  // client stops by itself after the soak's length of game time (real time here).
  const auto start = Clock::now();
  for (int i = 0; i < clients; ++i) {
    run.StartClient(0, {}, "", {"--max-seconds", std::to_string(static_cast<int>(length))});
    std::this_thread::sleep_for(std::chrono::milliseconds(i % 10 == 9 ? 2000 : 100));
  }
  std::printf("soak: %d clients started, running %d minutes\n", clients, minutes);
  std::fflush(stdout);

  std::vector<std::pair<double, double>> rss;  // (s since start, MiB)
  std::vector<int> status(run.clients.size(), -1);
  std::vector<bool> done(run.clients.size(), false);
  const auto end = start + std::chrono::duration<double>(length + 180);
  size_t left = run.clients.size();
  double nextPrint = 60;
  while (left > 0 && Clock::now() < end) {
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    rss.push_back({t, RssMiB(run.server)});
    if (t >= nextPrint) {
      std::printf("soak: %.0f s, server %.1f MiB, %zu clients running\n", t, rss.back().second, left);
      std::fflush(stdout);
      nextPrint += 60;
    }
    for (size_t i = 0; i < run.clients.size(); ++i)
      if (!done[i] && waitpid(run.clients[i], &status[i], WNOHANG) == run.clients[i]) {
        done[i] = true;
        run.clients[i] = -1;
        --left;
      }
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  EXPECT_EQ(left, 0u) << "clients still running after the soak's end";
  // Everybody has left: after the last peers' links are gone, the server must hold nothing.
  std::this_thread::sleep_for(std::chrono::seconds(12));
  const double serverEnd = RssMiB(run.server);
  const std::string serverLog = run.ServerLog();
  run.StopServer();

  int races = 0, cleanExits = 0, joinedRunning = 0, lateJoiners = 0;
  for (size_t i = 0; i < status.size(); ++i) {
    const bool clean = done[i] && WIFEXITED(status[i]) && WEXITSTATUS(status[i]) == 0;
    cleanExits += clean;
    EXPECT_TRUE(clean) << "client " << i << " (status " << status[i] << "):\n" << run.ClientLog(i).substr(0, 4000);
    EXPECT_EQ(GameRun::ErrorLines(run.ClientLog(i)), std::vector<std::string>{}) << "client " << i;
    const Json rep = run.Report(i);
    if (rep.contains("races")) races += static_cast<int>(rep["races"].size());
    // Rooms stay open while their race runs, so a player who presses play may be taken into a race
    // under way, in a place that one who finished left. Never more than ten at once; a race this
    // client came to before its start had ten racers at "GO!".
    for (const Json& race : rep.value("races", Json::array())) {
      EXPECT_LE(race["mostRacersAtOnce"].get<int>(), 10) << "client " << i;
      int atStart = 0;
      for (const Json& r : race["racers"]) {
        atStart += !r["late"].get<bool>();
        lateJoiners += r["late"].get<bool>();
      }
      if (race["joinedRunningRace"].get<bool>()) {
        ++joinedRunning;
        EXPECT_LE(atStart, 10) << "client " << i;
      } else {
        EXPECT_EQ(atStart, 10) << "client " << i;
      }
    }
  }
  EXPECT_EQ(GameRun::ErrorLines(serverLog), std::vector<std::string>{});

  // The last metrics line: no room and no peer left behind.
  std::smatch m, last;
  std::string rest = serverLog;
  const std::regex line(R"(rooms (\d+) peers (\d+))");
  while (std::regex_search(rest, m, line)) {
    last = m;
    rest = m.suffix();
  }
  ASSERT_FALSE(last.empty()) << "no metrics line in the server log";
  EXPECT_EQ(last[1].str(), "0") << "rooms left on the server";
  EXPECT_EQ(last[2].str(), "0") << "peers left on the server";

  // Flat: the peak of the last third is no higher than the middle third's, give or take 10 %.
  const double middle = PeakBetween(rss, length / 3, 2 * length / 3), lastThird = PeakBetween(rss, 2 * length / 3, length);
  const double peak = PeakBetween(rss, 0, 1e9);
  std::printf("soak: %d clients, %d races in all, %d clean exits, %d races joined under way (%d late racers seen); "
              "server resident memory %.1f MiB at start, peak %.1f MiB, middle-third peak %.1f MiB, last-third peak "
              "%.1f MiB, %.1f MiB after everybody left\n",
              clients, races, cleanExits, joinedRunning, lateJoiners, serverStart, peak, middle, lastThird, serverEnd);
  EXPECT_LE(lastThird, middle * 1.1 + 1.0) << "the server's memory grows";
  EXPECT_GE(races, clients * minutes / 5) << "too few races";  // a round takes about 2.5 minutes
}

}  // namespace
