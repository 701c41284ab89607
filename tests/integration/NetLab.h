#pragma once
// Links of the test's own making between network namespaces, for the network fault runs: the
// server in one namespace, each client in another, joined to it by
//   - a veth pair (optionally losing a share of the datagrams both ways, by nftables), which the
//     test can also take down and up again: the network gone;
//   - a virtual switch port through wirefilter, which delays every frame both ways
//     (vde_switch on a tap in each namespace, one wirefilter between the two switches).
// Everything it makes is named after the test process and removed again at the end; processes it
// starts are stopped by their own pids. Needs root: Available() says why not.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rr::test {

class NetLab {
 public:
  explicit NetLab(std::filesystem::path dir) : dir_(std::move(dir)) {
    tag_ = "rr" + std::to_string(getpid() % 100000);
    if (geteuid() != 0) {
      why_ = "network namespaces need root";
      return;
    }
    server_ = tag_ + "s";
    if (!Run("ip netns add " + server_) || !Run("ip -n " + server_ + " link set lo up")) {
      why_ = "cannot make a network namespace here (ip netns add failed)";
      server_.clear();
      return;
    }
    spaces_.push_back(server_);
  }
  ~NetLab() {
    for (pid_t p : daemons_) kill(p, SIGTERM);
    for (const std::string& ns : spaces_) Run("ip netns del " + ns);
  }
  NetLab(const NetLab&) = delete;
  NetLab& operator=(const NetLab&) = delete;

  bool Available() const { return why_.empty(); }
  const std::string& why() const { return why_; }

  // Runs a command in the server's namespace: the prefix for Spawn.
  std::vector<std::string> InServer() const { return {IpPath(), "netns", "exec", server_}; }

  struct Client {
    std::string ns, device, address, serverAddress;
    std::vector<std::string> Prefix() const { return {IpPath(), "netns", "exec", ns}; }
  };

  // A client namespace on a veth pair; `lossPercent` > 0 drops that share of datagrams each way.
  bool AddVethClient(int k, int lossPercent, Client& out) {
    out.ns = tag_ + "c" + std::to_string(k);
    out.device = tag_ + "v" + std::to_string(k);
    const std::string peer = tag_ + "w" + std::to_string(k);
    const std::string net = "10.77." + std::to_string(k) + ".";
    out.address = net + "2";
    out.serverAddress = net + "1";
    if (!AddSpace(out.ns)) return false;
    bool ok = Run("ip link add " + out.device + " netns " + out.ns + " type veth peer name " + peer + " netns " + server_) &&
              Run("ip -n " + server_ + " addr add " + out.serverAddress + "/30 dev " + peer) &&
              Run("ip -n " + server_ + " link set " + peer + " up") &&
              Run("ip -n " + out.ns + " addr add " + out.address + "/30 dev " + out.device) &&
              Run("ip -n " + out.ns + " link set " + out.device + " up");
    if (ok && lossPercent > 0) {
      const std::string rule = "numgen random mod 100 < " + std::to_string(lossPercent) + " drop";
      std::ofstream f(dir_ / (out.ns + ".nft"));
      f << "table inet rrloss {\n"
        << "  chain in { type filter hook input priority 0; policy accept; iifname \"" << out.device << "\" " << rule
        << "; }\n"
        << "  chain out { type filter hook output priority 0; policy accept; oifname \"" << out.device << "\" "
        << rule << "; }\n}\n";
      f.close();
      ok = Run("ip netns exec " + out.ns + " nft -f " + (dir_ / (out.ns + ".nft")).string());
      if (!ok) why_ = "nft could not load the loss rules (is nftables installed?)";
    }
    return ok;
  }

  // A client namespace behind a delaying switch link: `delay` is wirefilter's, e.g. "100+30"
  // (ms, plus or minus), applied to each direction.
  bool AddDelayedClient(int k, const std::string& delay, Client& out) {
    if (!EnsureServerSwitch()) return false;
    out.ns = tag_ + "c" + std::to_string(k);
    out.device = "tap0";
    out.address = "10.78.0." + std::to_string(10 + k);
    out.serverAddress = "10.78.0.1";
    if (!AddSpace(out.ns)) return false;
    const std::string sock = (dir_ / ("sw" + std::to_string(k))).string();
    bool ok = Daemon("ip netns exec " + out.ns + " vde_switch -s " + sock + " -t tap0 -d -p " + sock + ".pid",
                     sock + ".pid") &&
              Daemon("wirefilter -v " + switch_ + ":" + sock + " -d " + delay + " --daemon --pidfile " + sock + "w.pid",
                     sock + "w.pid") &&
              Run("ip -n " + out.ns + " addr add " + out.address + "/24 dev tap0") &&
              Run("ip -n " + out.ns + " link set tap0 up");
    if (!ok && why_.empty()) why_ = "vde_switch or wirefilter did not start (is vde2 installed?)";
    return ok;
  }

  // The client's network goes (its interface down) or comes back.
  bool SetLink(const Client& c, bool up) {
    return Run("ip -n " + c.ns + " link set " + c.device + (up ? " up" : " down"));
  }

  static std::string IpPath() {
    for (const char* p : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"})
      if (std::filesystem::exists(p)) return p;
    return "ip";
  }

 private:
  static bool Run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

  bool AddSpace(const std::string& ns) {
    if (!Run("ip netns add " + ns)) return false;
    spaces_.push_back(ns);
    return Run("ip -n " + ns + " link set lo up");
  }

  // A command that leaves a daemon behind and writes its pid to `pidFile`.
  bool Daemon(const std::string& cmd, const std::string& pidFile) {
    if (!Run(cmd)) return false;
    for (int i = 0; i < 50; ++i) {
      std::ifstream in(pidFile);
      pid_t pid = 0;
      if (in >> pid && pid > 0) {
        daemons_.push_back(pid);
        return true;
      }
      usleep(20000);
    }
    return false;
  }

  bool EnsureServerSwitch() {
    if (!switch_.empty()) return true;
    const std::string sock = (dir_ / "sws").string();
    if (!Daemon("ip netns exec " + server_ + " vde_switch -s " + sock + " -t tap0 -d -p " + sock + ".pid",
                sock + ".pid") ||
        !Run("ip -n " + server_ + " addr add 10.78.0.1/24 dev tap0") || !Run("ip -n " + server_ + " link set tap0 up")) {
      why_ = "vde_switch did not start (is vde2 installed?)";
      return false;
    }
    switch_ = sock;
    return true;
  }

  std::filesystem::path dir_;
  std::string tag_, server_, switch_, why_;
  std::vector<std::string> spaces_;
  std::vector<pid_t> daemons_;
};

}  // namespace rr::test
