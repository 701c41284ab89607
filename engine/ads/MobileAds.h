#pragma once
// The advertising service as the game calls it: initialise once, then create RewardedAd and
// InterstitialAd objects for ad unit ids. Everything the ads report is delivered on the main
// thread, in the ads phase of a frame: AdsSystem (added to the current world by Initialize and by
// every load) calls Update at the start of each frame.
#include <functional>
#include <memory>

#include "engine/ads/AdProvider.h"

namespace rr {

class MobileAds {
 public:
  // `onInitialized` runs on the main thread once the provider is ready.
  static void Initialize(std::function<void()> onInitialized = {});
  static bool IsInitialized();

  // The network in use: the house network made from AdSettings unless one was set.
  static AdProvider& Provider();
  static void SetProvider(std::unique_ptr<AdProvider> provider);

  // Any thread: runs `fn` on the main thread at the next Update.
  static void Post(std::function<void()> fn);
  // Main thread, once a frame: the provider's timed work, then the events queued before this
  // call (events posted while they run wait for the next frame).
  static void Update(float dt);
  static size_t PendingEvents();
  // Makes sure the current world delivers the events.
  static void AttachToCurrentWorld();

  // Forgets the provider, the queue and the initialised state (tests).
  static void Reset();
};

}  // namespace rr
