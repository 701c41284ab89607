#pragma once
// The vocabulary shared by the advertising service, its ad objects and its providers.
#include <string>
#include <vector>

namespace rr {

enum class AdFormat { Rewarded, Interstitial };

// What a load asks the network for. The game only ever sends the default request.
struct AdRequest {
  std::vector<std::string> keywords;
};

// What watching a rewarded ad to its end earns, as the network states it.
struct AdReward {
  std::string type;
  double amount = 0;
};

enum class AdEventKind {
  Loaded,
  FailedToLoad,        // message: why
  Opening,             // the ad covers the screen
  FailedToShow,        // message: why
  EarnedReward,        // rewarded ads only; reward: what was earned
  Closed,              // the player closed the ad, whether or not a reward was earned
  LeavingApplication,  // interstitial ads only: the player followed the ad out of the game
};

struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  std::string message;
  AdReward reward;
};

const char* ToString(AdEventKind kind);

}  // namespace rr
