/*
 * Runs the wait without counting frames: record_ holds the seconds left at an anchor, and the time
 * left is that minus the boot clock's advance since. Start or the first UpdateTimer loads the
 * saved record, and Restart sets a new anchor and saves it. UpdateTimer then opens the claim once
 * the wait is over, and Claim closes it again through Restart.
 */
#include "engine/rewards/TimedRewards.h"

#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/device/Prefs.h"

namespace rr {

namespace {
// A wall clock this far off the boot clock since the last anchor was set by hand (or synced).
constexpr double kClockChangeLog = 120;  // s
}  // namespace

void TimedRewards::Start() {
  if (!initialized_ && !failed_) Initialize();
}

void TimedRewards::Initialize() {
  const TimerSettings* s = RewardSettings::Find(timerId);
  if (!s) {
    // Keeps UpdateTimer from repeating the lookup, the log line and the notice every frame.
    failed_ = true;
    std::string message = fmt::format("no timer '{}' in {}", timerId, RewardSettings::kAssetPath);
    spdlog::error("TimedRewards: {}", message);
    onInitialize.Raise(true, message);
    return;
  }
  // A copy, so a later RewardSettings::Reload can't pull the settings away from a running timer.
  settings_ = *s;
  const ClockReading now = RewardClock::Current().Now();
  const std::string key = recordKey();
  if (!Prefs::HasKey(key)) {
    Restart(settings_.readyAtFirstStart ? 0 : settings_.period, 0);
  } else if (auto saved = CountdownRecord::Parse(Prefs::GetString(key))) {
    double passed = saved->PassedBy(now);
    double wallPassed = now.wall - saved->at.wall;
    if (std::abs(wallPassed - passed) > kClockChangeLog)
      spdlog::info("TimedRewards {}: the device clock moved {:.0f} s against the time that passed; going by the latter",
                   timerId, wallPassed - passed);
    // A shorter period in a newer version of the settings shortens a wait in progress.
    double remaining = std::max(0.0, std::min(saved->remaining, settings_.period) - passed);
    // The list may have become shorter since the save: index 5 with 3 gifts becomes 2. An empty
    // list must not reach the modulo.
    int n = settings_.rewards.empty() ? 0 : saved->next % int(settings_.rewards.size());
    // Anchoring anew matters after a device restart: RemainingSeconds compares boot seconds
    // without looking at the boot id, so the anchor has to come from this start of the device.
    Restart(remaining, n);
  } else {
    spdlog::warn("TimedRewards {}: the saved countdown is unreadable; it starts again", timerId);
    Restart(settings_.period, 0);
  }
  initialized_ = true;
  failed_ = false;
  onInitialize.Raise(false, "");
  // Comes after onInitialize, so listeners hear of the start first; a wait that ran out while the
  // app was closed raises onCanClaim right here.
  UpdateTimer();
}

void TimedRewards::Restart(double remaining, int next) {
  record_.remaining = remaining;
  record_.at = RewardClock::Current().Now();
  record_.next = next;
  canClaim_ = false;
  Save();
}

void TimedRewards::Save() { Prefs::SetString(recordKey(), record_.Text()); }

double TimedRewards::RemainingSeconds() const {
  if (!initialized_) return 0;
  // Within a run only the boot clock counts: setting the wall clock changes nothing.
  double passed = RewardClock::Current().Now().boot - record_.at.boot;
  return std::max(0.0, record_.remaining - std::max(0.0, passed));
}

std::chrono::seconds TimedRewards::RemainingTime() const {
  return std::chrono::seconds(static_cast<long long>(std::ceil(RemainingSeconds() - 1e-9)));
}

std::string TimedRewards::FormatHms(double seconds) {
  // Rounds up, with a tiny slack so that floating-point noise just above a whole second doesn't
  // add one. 14346.2 becomes 14347 and prints "03:59:07". Hours are not wrapped at 24.
  long long s = std::max(0LL, static_cast<long long>(std::ceil(seconds - 1e-9)));
  return fmt::format("{:02}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
}

std::string TimedRewards::RemainingText() const { return FormatHms(RemainingSeconds()); }

void TimedRewards::UpdateTimer() {
  if (!initialized_) {
    if (!failed_) Initialize();
    return;
  }
  if (!canClaim_ && RemainingSeconds() <= 0) {
    // Set before the notice, so a listener may call Claim straight away, and so the notice is
    // raised once per wait.
    canClaim_ = true;
    onCanClaim.Raise();
  }
}

bool TimedRewards::Claim(int index) {
  if (!initialized_ || !canClaim_) {
    spdlog::warn("TimedRewards {}: claim {} refused, the countdown has {} left", timerId, index, RemainingText());
    return false;
  }
  int n = int(settings_.rewards.size());
  // The gift after the claimed one comes next, wrapping at the end: with 3 gifts, index 2 leads to
  // 0. The new wait is saved before onClaim is raised, so a listener that claims again is refused.
  Restart(settings_.period, n > 0 ? (std::max(0, index) + 1) % n : 0);
  onClaim.Raise(index);
  return true;
}

}  // namespace rr
