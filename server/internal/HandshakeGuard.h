#pragma once
// Which ENet handshakes reach ENet. A connect datagram takes a peer slot until its handshake ends
// or times out, and ENet gives slots to whoever asks first: a burst of forged connects from one
// socket once held every slot of a server for half a minute. The socket layer shows every
// datagram it reads to this guard first; a connect is charged to its source (ip:port) and to its
// address (ip), and past either budget it is dropped before ENet allocates anything. A share of
// each host's slots is kept for addresses that have authenticated before, so a flood from new
// addresses (spoofed ones included) cannot lock out players who were already here.
#include <enet/enet.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "server/internal/RateBudget.h"
#include "server/internal/SocketBatch.h"

namespace rr {

struct HandshakeLimits {
  int burstPerSource = 8;        // connects one ip:port may send at once...
  double perSourcePerSecond = 2;  // ...and per second after that
  int burstPerAddress = 64;      // the same for one ip, whatever its ports (0 = no limit)
  double perAddressPerSecond = 32;
  int reservedPercent = 25;      // % of each host's slots only known addresses may take
};

class HandshakeGuard : public SocketBatch::Filter {
 public:
  explicit HandshakeGuard(HandshakeLimits limits) : limits_(limits) {}

  // Whether a datagram may go on to ENet: anything but a connect does; a connect within its
  // source's and address's budgets and the host's free slots does.
  bool Admit(size_t host, const ENetAddress& from, const uint8_t* data, size_t size) override;
  bool AdmitAt(size_t host, const ENetAddress& from, const uint8_t* data, size_t size, int64_t nowUs);
  // A datagram that opens a handshake: sent to ENet's "no peer yet" id.
  static bool IsHandshake(const uint8_t* data, size_t size);

  // The slots of a host in use, as the server counted them, and how many it has.
  void SetSlots(size_t host, size_t used, size_t capacity);
  // Connects let through since the host's last count (each may have taken a slot).
  size_t admittedSinceCount(size_t host) const { return host < hosts_.size() ? hosts_[host].admitted : 0; }

  // An address whose client authenticated: it may use the reserved slots from now on.
  void Remember(uint32_t ip, int64_t nowUs);
  bool Known(uint32_t ip) const { return known_.count(ip) != 0; }

  // Forgets sources that have refilled, and logs the refusals not yet told.
  void Tidy(int64_t nowUs);
  uint64_t refused() const { return refused_; }

 private:
  struct Source {
    RateBudget budget;
    bool told = false;  // its refusal has been logged
  };
  struct Host {
    size_t used = 0, capacity = 0, admitted = 0;
    bool told = false;  // "only known addresses" has been logged
  };
  bool Over(Source& s, double rate, double burst, int64_t nowUs);
  void Tell(const char* what, const ENetAddress& from, bool withPort, int64_t nowUs);

  HandshakeLimits limits_;
  std::unordered_map<uint64_t, Source> sources_;  // ip << 16 | port
  std::unordered_map<uint32_t, Source> addresses_;
  std::unordered_map<uint32_t, int64_t> known_;   // ip → when it last authenticated
  std::vector<Host> hosts_;
  uint64_t refused_ = 0;
  // Log lines are budgeted too: a flood from many spoofed sources is one summary, not a line each.
  RateBudget logBudget_;
  uint64_t untold_ = 0;
};

}  // namespace rr
