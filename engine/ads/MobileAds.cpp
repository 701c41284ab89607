/*
 * Keeps the one ad provider and a locked queue that carries callbacks from any thread to the main
 * one. Update lets the provider work first and then runs the queue, so whatever the provider posts
 * meanwhile goes out in the same frame.
 */
#include "engine/ads/MobileAds.h"

#include <mutex>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/ads/AdsSystem.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/World.h"

namespace rr {

namespace {
struct AdsState {
  std::unique_ptr<AdProvider> provider;
  bool initialized = false;
  std::mutex queueMutex;  // providers may report from their own threads
  std::vector<std::function<void()>> queue;
};
AdsState& ads() {
  static AdsState s;
  return s;
}
}  // namespace

AdProvider& MobileAds::Provider() {
  auto& s = ads();
  // Made on first use, so a provider set earlier keeps the house network from being created.
  if (!s.provider) s.provider = std::make_unique<HouseAdNetwork>(AdSettings::Get());
  return *s.provider;
}

void MobileAds::SetProvider(std::unique_ptr<AdProvider> provider) { ads().provider = std::move(provider); }

void MobileAds::AttachToCurrentWorld() {
  if (World* w = World::Current()) w->GetOrAddSystem<AdsSystem>();
}

void MobileAds::Initialize(std::function<void()> onInitialized) {
  AttachToCurrentWorld();
  // Even if the provider answers at once, IsInitialized() stays false until an Update runs the
  // posted callback.
  Provider().Initialize([onInitialized = std::move(onInitialized)] {
    Post([onInitialized] {
      ads().initialized = true;
      if (onInitialized) onInitialized();
    });
  });
}

bool MobileAds::IsInitialized() { return ads().initialized; }

void MobileAds::Post(std::function<void()> fn) {
  auto& s = ads();
  std::lock_guard lock(s.queueMutex);
  s.queue.push_back(std::move(fn));
}

size_t MobileAds::PendingEvents() {
  auto& s = ads();
  std::lock_guard lock(s.queueMutex);
  return s.queue.size();
}

void MobileAds::Update(float dt) {
  auto& s = ads();
  if (s.provider) s.provider->Update(dt);
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(s.queueMutex);
    // Only the swap is locked. A callback that calls Post would otherwise deadlock on the mutex
    // and grow the vector being iterated.
    batch.swap(s.queue);
  }
  for (auto& fn : batch) fn();
}

void MobileAds::Reset() {
  auto& s = ads();
  s.provider.reset();
  s.initialized = false;
  std::lock_guard lock(s.queueMutex);
  s.queue.clear();
}

}  // namespace rr
