/*
 * Answers questions about the host machine from one process-wide State, the environment and a few
 * system calls. Overrides set by callers stay in that State and are looked up again on later
 * calls, so they take effect without a setup step. The data folder is resolved from the override,
 * then the environment, then the home folder, and is created on the way out. An address to open is
 * recorded, checked and held back in headless runs before a handler process is started.
 */
#include "engine/device/Device.h"

#include <chrono>

#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/device/FileIO.h"

extern char** environ;

namespace rr {

namespace {

struct State {
  std::string dataDirOverride;
  std::string createdDir;  // the folder DataDir made sure of last
  bool offline = false;
  bool keepAwake = false;
  // Empty until SetDevelopment is called, and then the environment decides. A stored false is a
  // real override and wins over RUCKUS_DEV=1.
  std::optional<bool> development;
  std::string urlHandler = "xdg-open";
  std::vector<std::string> openedUrls;
};

State& state() {
  // Built on the first call, so it is ready even for code that runs while other statics are still
  // being set up.
  static State s;
  return s;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  // Callers therefore see unset and empty as the same.
  return v ? std::string(v) : std::string();
}

std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // Without HOME the password database names the user's folder. If that has none either, the
  // current folder is the last resort.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

std::string Device::DefaultDataDir() {
  std::string dir = Env("RUCKUS_DATA_DIR");
  if (!dir.empty()) return dir;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return (std::filesystem::path(xdg) / "ruckus").string();
  return (std::filesystem::path(HomeDir()) / ".local" / "share" / "ruckus").string();
}

std::string Device::DataDir() {
  State& s = state();
  std::string dir = s.dataDirOverride.empty() ? DefaultDataDir() : s.dataDirOverride;
  // Creation is tried only when the folder differs from the last one made, which keeps repeated
  // calls cheap. A failure leaves createdDir alone, so the next call tries again, and the path is
  // returned either way.
  if (dir != s.createdDir) {
    if (IoResult r = FileIO::CreateFolders(dir); !r) spdlog::error("Device: {}", r.error);
    else s.createdDir = dir;
  }
  return dir;
}

void Device::SetDataDir(const std::string& path) {
  std::error_code ec;
  // Made absolute now, so a later change of the working directory does not move the folder.
  state().dataDirOverride = path.empty() ? std::string() : std::filesystem::absolute(path, ec).string();
}

NetworkReachability Device::InternetReachability() {
  if (state().offline) return NetworkReachability::NotReachable;
  // The race asks every frame; interfaces come and go far more slowly than that, and asking the
  // kernel costs a netlink round trip. One real look per second of wall time is plenty.
  using Clock = std::chrono::steady_clock;
  static Clock::time_point lastLook{};
  static NetworkReachability last = NetworkReachability::NotReachable;
  auto now = Clock::now();
  // A default time_point means no look has happened yet. After a look at 10.0 s, a call at 10.6 s
  // gets the stored answer and one at 11.0 s asks again.
  if (lastLook != Clock::time_point{} && now - lastLook < std::chrono::seconds(1)) return last;
  lastLook = now;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return last = NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // getifaddrs may list an interface without an address, and its family could not be read
    // through null.
    if (!a->ifa_addr) continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  last = up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  return last;
}

void Device::SetOffline(bool offline) { state().offline = offline; }
bool Device::offline() { return state().offline; }

std::string Device::Version() {
#ifdef RUCKUS_VERSION
  return RUCKUS_VERSION;
#else
  return "0.0.0";
#endif
}

void Device::Quit() { Application::Quit(); }

std::vector<std::string> Device::UrlCommand(const std::string& url) { return {state().urlHandler, url}; }

bool Device::OpenURL(const std::string& url) {
  State& s = state();
  // Recorded ahead of the checks, so refused addresses and headless runs show up in OpenedURLs
  // too.
  s.openedUrls.push_back(url);
  // A leading dash would reach the handler as an option rather than an address.
  if (url.empty() || url.front() == '-') {
    spdlog::warn("Device: refusing to open '{}'", url);
    return false;
  }
  if (Application::isHeadless) {
    spdlog::info("Device: open {} (headless, not started)", url);
    return true;
  }
  std::vector<std::string> cmd = UrlCommand(url);
  std::vector<char*> argv;
  // argv points into the strings of cmd, so cmd must stay alive and unchanged until the spawn call
  // returns.
  for (auto& a : cmd) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so rc is used for the text and not errno.
  int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    spdlog::error("Device: cannot start {} for {}: {}", cmd[0], url, std::strerror(rc));
    return false;
  }
  spdlog::info("Device: opened {} with {}", url, cmd[0]);
  // Reap the handler when it ends so no zombie is left behind; the frame never waits for it.
  std::thread([pid] {
    int status = 0;
    // Only a wait broken off by a signal is repeated; another error ends the thread.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

const std::vector<std::string>& Device::OpenedURLs() { return state().openedUrls; }
void Device::ClearOpenedURLs() { state().openedUrls.clear(); }
void Device::SetUrlHandler(const std::string& program) {
  state().urlHandler = program.empty() ? std::string("xdg-open") : program;
}

void Device::SetKeepScreenAwake(bool on) { state().keepAwake = on; }
bool Device::keepScreenAwake() { return state().keepAwake; }

bool Device::IsDevelopment() {
  if (state().development) return *state().development;
  return Env("RUCKUS_DEV") == "1";
}
void Device::SetDevelopment(bool on) { state().development = on; }

}  // namespace rr
