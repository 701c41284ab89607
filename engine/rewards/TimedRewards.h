#pragma once
// A countdown to the next claim of a timed reward, whose state survives restarts: the timer of
// settings/rewards.json named by `timerId`, with its record in the settings store under
// "TimedRewards_" + timerId (see CountdownRecord for how clock changes are dealt with).
//
// Initialize (at Start) reads the record and raises onInitialize(error, message); error only when
// the timer has no usable settings. A missing record starts the first countdown (or a claimable
// state when the timer is ready at first start); a corrupt one restarts the countdown. Whenever
// the countdown has run out, onCanClaim is raised once; its owner calls UpdateTimer every frame
// to find out. Claim(index) records the claim, restarts the countdown and raises onClaim(index).
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/rewards/CountdownRecord.h"
#include "engine/rewards/Notice.h"
#include "engine/rewards/RewardSettings.h"

namespace rr {

class TimedRewards : public Component {
 public:
  std::string timerId;  // scene data

  Notice<bool, const std::string&> onInitialize;  // error, message
  Notice<> onCanClaim;
  Notice<int> onClaim;  // the claimed reward's index

  void Start() override;
  void Initialize();
  // Advances the countdown: raises onCanClaim when it has run out.
  void UpdateTimer();
  // False (nothing recorded) unless the countdown has run out.
  bool Claim(int index);

  bool initialized() const { return initialized_; }
  bool canClaim() const { return canClaim_; }
  double RemainingSeconds() const;
  std::chrono::seconds RemainingTime() const;
  // Two-digit hours, minutes and seconds: "03:59:07"; whole seconds are rounded up, so "00:00:00"
  // is shown only once the reward can be claimed.
  std::string RemainingText() const;
  static std::string FormatHms(double seconds);
  // The reward the next claim gives (its index in rewards()).
  int nextIndex() const { return record_.next; }
  const TimerSettings& settings() const { return settings_; }
  const std::vector<TimedReward>& rewards() const { return settings_.rewards; }
  std::string recordKey() const { return "TimedRewards_" + timerId; }

 private:
  void Restart(double remaining, int next);
  void Save();

  TimerSettings settings_;
  CountdownRecord record_;  // the wait left at the last anchor
  bool initialized_ = false;
  bool canClaim_ = false;
  bool failed_ = false;
};

}  // namespace rr
