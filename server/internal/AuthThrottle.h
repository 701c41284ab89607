#pragma once
// Password guesses from one address. Every guess costs the guesser a new connection only, so
// without this an address could try hundreds a second. A few failures are free (a player with an
// old password setting, a few tries behind one NAT); after that each failure makes the address
// wait twice as long as the last before its next attempt is even looked at.
#include <cstdint>
#include <unordered_map>

namespace rr {

struct AuthThrottleLimits {
  int freeFailures = 3;            // failures from one address before it has to wait
  int64_t firstDelayUs = 1000000;  // the first wait; each further failure doubles it
  int64_t maxDelayUs = 60000000;
};

class AuthThrottle {
 public:
  explicit AuthThrottle(AuthThrottleLimits limits) : limits_(limits) {}

  // µs the address must still wait before an attempt is checked (0: it may try now).
  int64_t WaitUs(uint32_t ip, int64_t nowUs) const;
  // A wrong password from the address: returns the wait it has to sit out now (0 while free).
  int64_t Failed(uint32_t ip, int64_t nowUs);
  int failures(uint32_t ip) const;
  // An attempt refused unchecked while the address waits; true for the first of a wait, the one
  // worth a log line.
  bool Refused(uint32_t ip);
  // Forgets addresses whose last failure is long past.
  void Tidy(int64_t nowUs);

 private:
  struct Entry {
    int failures = 0;
    int64_t until = 0;     // no attempt is checked before this
    int64_t lastUs = 0;    // last failure
    bool refusedInWait = false;
  };
  AuthThrottleLimits limits_;
  std::unordered_map<uint32_t, Entry> entries_;
};

}  // namespace rr
