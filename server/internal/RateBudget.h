#pragma once
// A token bucket: up to `burst` at once, refilled at `rate` per second. Budgets of the room server
// (messages, bytes, handshakes, log lines) are all of this kind.
#include <algorithm>
#include <cstdint>

namespace rr {

struct RateBudget {
  double tokens = -1;  // below zero: never used, so full
  int64_t lastUs = 0;

  // Takes `cost` if there is that much; a burst of zero or less means no limit.
  bool Take(double cost, double rate, double burst, int64_t nowUs) {
    if (burst <= 0) return true;
    Refill(rate, burst, nowUs);
    if (tokens < cost) return false;
    tokens -= cost;
    return true;
  }
  // Whether it has refilled completely (nothing is owed any more).
  bool Full(double rate, double burst, int64_t nowUs) {
    Refill(rate, burst, nowUs);
    return tokens >= burst;
  }

 private:
  void Refill(double rate, double burst, int64_t nowUs) {
    if (tokens < 0) tokens = burst;
    else tokens = std::min(burst, tokens + static_cast<double>(nowUs - lastUs) * rate / 1e6);
    lastUs = nowUs;
  }
};

}  // namespace rr
