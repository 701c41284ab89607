// The client's command line as a player types it: each run is the real executable in a process
// of its own, with its own data folder, bounded in time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
  int exitCode = -1;  // -1: killed at the time limit
  std::string output;  // stdout and stderr together
};

// Runs build/bin/ruckus with `args`, killing it after `limit`.
ProcessRun Ruckus(const std::vector<std::string>& args, const fs::path& folder, std::chrono::seconds limit) {
  std::vector<std::string> all = {std::string(RUCKUS_BIN_DIR) + "/ruckus", "--data-dir", (folder / "data").string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = (folder / "output.txt").string();
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ProcessRun run;
  if (rc != 0) return run;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  run.output = ss.str();
  return run;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rr-cli-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
};

// Mistakes in the command line are told at once, with exit status 2, never a blank window or a
// run that writes nothing and says nothing.
TEST_F(CommandLine, MistakesAreToldAtOnce) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--scene", "Nowhere"}, "the scenes are: Menu, 01"},
      {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs a window"},
  };
  for (const Case& c : cases) {
    ProcessRun r = Ruckus(c.args, folder, std::chrono::seconds(30));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  EXPECT_FALSE(fs::exists("shot.png"));
}

// Offline, a headless autoplay run races the bots through the embedded server, as a window does.
TEST_F(CommandLine, HeadlessOfflineAutoplayRacesToTheEnd) {
  const std::string report = (folder / "report.json").string();
  ProcessRun r = Ruckus({"--headless", "--offline", "--autoplay", "--races", "1", "--seed", "7", "--report", report}, folder,
                 std::chrono::seconds(120));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(report);
  const auto j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object()) << r.output;
  ASSERT_EQ(j["races"].size(), 1u) << r.output;
  EXPECT_EQ(j["races"][0]["racers"].size(), 10u);
  int finished = 0;
  for (auto& racer : j["races"][0]["racers"]) finished += racer["place"].get<int>() > 0;
  EXPECT_GT(finished, 0) << "the race ran: somebody crossed the line";
}

// A game server that never answers: the run says so and ends with status 3.
TEST_F(CommandLine, AnUnreachableServerEndsAHeadlessRun) {
  const int silent = ::socket(AF_INET, SOCK_DGRAM, 0);  // a bound port that never answers
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&a), len), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len), 0);
  const std::string server = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  ProcessRun r = Ruckus({"--headless", "--autoplay", "--scene", "01", "--server", server}, folder, std::chrono::seconds(60));
  ::close(silent);
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("Cannot reach the game server (" + server), std::string::npos) << r.output;
}

}  // namespace
