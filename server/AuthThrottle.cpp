/*
 * Makes an address wait longer after each failed authentication beyond a free allowance. Failed
 * records the failure and sets the end of the wait, WaitUs tells how much of it is left, and
 * Refused picks out the first refusal within it. Times are microseconds supplied by the caller and
 * must come from one clock.
 */
#include "server/internal/AuthThrottle.h"

#include <algorithm>

namespace rr {

namespace {
constexpr size_t kMaxAddresses = 1 << 16;
}  // namespace

int64_t AuthThrottle::WaitUs(uint32_t ip, int64_t nowUs) const {
  auto it = entries_.find(ip);
  return it == entries_.end() ? 0 : std::max<int64_t>(0, it->second.until - nowUs);
}

int AuthThrottle::failures(uint32_t ip) const {
  auto it = entries_.find(ip);
  return it == entries_.end() ? 0 : it->second.failures;
}

int64_t AuthThrottle::Failed(uint32_t ip, int64_t nowUs) {
  if (entries_.size() >= kMaxAddresses && !entries_.count(ip)) Tidy(nowUs);
  Entry& e = entries_[ip];
  ++e.failures;
  e.lastUs = nowUs;
  e.refusedInWait = false;
  const int over = e.failures - limits_.freeFailures;
  if (over <= 0) return 0;
  int64_t wait = limits_.firstDelayUs;
  // With 3 free failures, a first delay of 1 s and a maximum of 60 s, failure 4 waits 1 s, failure
  // 5 waits 2 s and failure 6 waits 4 s; failure 10 reaches 64 s and is cut to 60 s. Stopping at
  // the maximum also keeps the doubling from running on with the failure count.
  for (int i = 1; i < over && wait < limits_.maxDelayUs; ++i) wait *= 2;
  wait = std::min(wait, limits_.maxDelayUs);
  e.until = nowUs + wait;
  return wait;
}

// True once per recorded failure, because Failed clears the flag; this lets a caller react to the
// first refusal only.
bool AuthThrottle::Refused(uint32_t ip) {
  Entry& e = entries_[ip];
  const bool first = !e.refusedInWait;
  e.refusedInWait = true;
  return first;
}

void AuthThrottle::Tidy(int64_t nowUs) {
  // Failures are forgotten once the longest wait has passed ten times over without a new one.
  const int64_t keep = 10 * limits_.maxDelayUs;
  std::erase_if(entries_, [&](auto& e) { return nowUs - e.second.lastUs > keep && nowUs >= e.second.until; });
}

}  // namespace rr
