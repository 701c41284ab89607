#include "engine/rewards/RewardClock.h"

#include <time.h>

#include <chrono>
#include <fstream>

namespace rr {

namespace {

class DeviceClock : public RewardClock {
 public:
  DeviceClock() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::getline(in, bootId_);
  }
  ClockReading Now() const override {
    using namespace std::chrono;
    ClockReading r;
    r.wall = duration<double>(system_clock::now().time_since_epoch()).count();
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) {
      r.boot = double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
      r.bootId = bootId_;
      return r;
    }
#endif
    // No boot clock: a monotonic one still rules within a run, and without an id nothing carries
    // across runs but the wall clock.
    r.boot = duration<double>(steady_clock::now().time_since_epoch()).count();
    return r;
  }

 private:
  std::string bootId_;
};

const RewardClock* g_testClock = nullptr;

}  // namespace

const RewardClock& RewardClock::Current() {
  static DeviceClock device;
  return g_testClock ? *g_testClock : device;
}

void RewardClock::SetForTests(const RewardClock* clock) { g_testClock = clock; }

}  // namespace rr
