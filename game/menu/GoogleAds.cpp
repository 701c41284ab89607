/*
 * Loads two rewarded adverts and one interstitial at the start, and pays out when they report
 * back. Awake copies the ad units that Start then builds the adverts from. Each Watch method shows
 * its advert if it is loaded and otherwise pays at once. The rewarded adverts share their
 * handlers, so `type` remembers which was asked for; they pay when a reward is reported, while the
 * interstitial pays when it closes.
 */
#include "game/menu/GoogleAds.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/ads/AdSettings.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedAd.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuLink.h"
#include "game/menu/Shop.h"
#include "game/menu/TimedGift.h"

namespace rr {

// A unique_ptr can delete its advert only where the advert's class is complete, as it is here
// after the includes.
GoogleAds::GoogleAds() = default;
GoogleAds::~GoogleAds() = default;

// Looks only at the object named "MenuManager", so the component has to sit there to be found.
GoogleAds* GoogleAds::Find() {
  GameObject* g = GameObject::Find("MenuManager");
  return g ? g->GetComponent<GoogleAds>() : nullptr;
}

void GoogleAds::RequestShopAd() {
  if (GoogleAds* ads = Find()) {
    ads->WatchShopAd();
    return;
  }
  spdlog::warn("Ads: the scene has no GoogleAds; the free item is given without an advert");
  if (Shop* shop = MenuLink::ShopOfScene()) shop->GiveAdReward();
}

void GoogleAds::Awake() {
  const AdSettings& s = AdSettings::Get();
  shopAdId = s.AdUnit("shop");
  timeRewardedAdId = s.AdUnit("timedReward");
  interAdId = s.AdUnit("results");
  adUnitIdTest = s.testRewarded;
  adInterIdTest = s.testInterstitial;
}

void GoogleAds::Start() {
  menu = MenuLink::Menu();
  // The callback is empty: the adverts are requested straight away, without waiting for it.
  MobileAds::Initialize([] {});
  InitShopAd();
  InitTimeRewardedAd();
  InitInterAd();
}

void GoogleAds::Update() {
  // Events only append to `logs`; the text on screen catches up here, if there is one.
  if (logUI) logUI->text = logs;
}

void GoogleAds::Log(const std::string& line) {
  logs += line;
  // The on-screen log runs one line per entry; the engine's log has its own lines.
  size_t start = line.find_first_not_of("\n ");
  // A line of nothing but blanks gives npos, for which substr would throw, so it is passed on
  // whole.
  spdlog::info("Ads: {}", start == std::string::npos ? line : line.substr(start));
}

// A development run gets the test units even with isTest off.
bool GoogleAds::UseTestIds() const { return isTest || Device::IsDevelopment(); }

std::unique_ptr<RewardedAd> GoogleAds::MakeRewardedAd(const std::string& productionId) {
  auto ad = std::make_unique<RewardedAd>(UseTestIds() ? adUnitIdTest : productionId);
  // The handlers are set before LoadAd so that an event raised while loading finds them. They
  // capture `this`, so the advert must not outlive this component.
  ad->OnAdLoaded = [this] { HandleRewardedAdLoaded(); };
  ad->OnAdFailedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
  ad->OnAdOpening = [this] { HandleRewardedAdOpening(); };
  ad->OnAdFailedToShow = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
  ad->OnAdClosed = [this] { HandleRewardedAdClosed(); };
  ad->OnUserEarnedReward = [this](const AdReward& r) { HandleUserEarnedReward(r); };
  ad->LoadAd();
  return ad;
}

void GoogleAds::InitShopAd() { shopAd = MakeRewardedAd(shopAdId); }
void GoogleAds::InitTimeRewardedAd() { timeRewardedAd = MakeRewardedAd(timeRewardedAdId); }

void GoogleAds::InitInterAd() {
  interAd = std::make_unique<InterstitialAd>(UseTestIds() ? adInterIdTest : interAdId);
  interAd->OnAdLoaded = [this] { HandleOnAdLoaded(); };
  interAd->OnAdFailedToLoad = [this](const std::string& m) { HandleOnAdFailedToLoad(m); };
  interAd->OnAdOpened = [this] { HandleOnAdOpened(); };
  interAd->OnAdClosed = [this] { HandleOnAdClosed(); };
  interAd->OnAdLeavingApplication = [this] { HandleOnAdLeavingApplication(); };
  interAd->OnAdFailedToShow = [this](const std::string& m) { Log("\n Interstitial failed to show: " + m); };
  interAd->LoadAd();
}

void GoogleAds::WatchShopAd() {
  // Set before the advert is shown, because HandleUserEarnedReward reads it to decide what to pay.
  type = AdType::SHOP_AD;
  if (shopAd && shopAd->IsLoaded()) {
    shopAd->Show();
  } else if (Shop* shop = MenuLink::ShopOfScene()) {
    shop->GiveAdReward();
  }
}

void GoogleAds::WatchTimedReward() {
  type = AdType::TIMED_REWARD_AD;
  // Without a loaded advert the gift is paid directly, skipping the delay that an earned reward
  // goes through.
  if (timeRewardedAd && timeRewardedAd->IsLoaded()) timeRewardedAd->Show();
  else TimedReward();
}

void GoogleAds::WatchInterstialAd() {
  if (interAd && interAd->IsLoaded()) interAd->Show();
  else MenuLink::GiveAdReward();
}

// Meant for rewarded adverts that are used up or failed to load: each is checked on its own and
// rebuilt with fresh handlers, while a loaded one is kept for the next request.
void GoogleAds::CheckRewardedAd() {
  if (!shopAd || !shopAd->IsLoaded()) {
    Log("\n CheckAd: Ad is Not Loaded");
    InitShopAd();
  }
  if (!timeRewardedAd || !timeRewardedAd->IsLoaded()) {
    Log("\n CheckAd: Ad is Not Loaded");
    InitTimeRewardedAd();
  }
}

void GoogleAds::CheckInterstialdAd() {
  // Here the same object loads again and keeps its handlers, where the rewarded adverts are built
  // anew. A null advert is left alone.
  if (interAd && !interAd->IsLoaded()) {
    Log("\n CheckAd: Ad is Not Loaded");
    interAd->LoadAd();
  }
}

// HandleUserEarnedReward calls this by its name as text, so renaming it means changing that string
// too.
void GoogleAds::TimedReward() {
  GameObject* g = MenuLink::FindEvenInactive("TimedRewards");
  TimedGift* gift = g ? g->GetComponent<TimedGift>() : nullptr;
  if (!gift) {
    spdlog::error("Ads: no TimedGift on an object named \"TimedRewards\"; the gift is not given");
    return;
  }
  gift->AfterAd();
}

void GoogleAds::HandleRewardedAdLoaded() { Log("\n HandleRewardedAdLoaded event received"); }
void GoogleAds::HandleRewardedAdFailedToLoad(const std::string& m) {
  Log("\n HandleRewardedAdFailedToLoad event received with message: " + m);
}
void GoogleAds::HandleRewardedAdOpening() { Log("\n HandleRewardedAdOpening event received"); }
void GoogleAds::HandleRewardedAdFailedToShow(const std::string& m) {
  Log("\n HandleRewardedAdFailedToShow event received with message: " + m);
}
void GoogleAds::HandleRewardedAdClosed() { Log("\n HandleRewardedAdClosed event received"); }

void GoogleAds::HandleUserEarnedReward(const AdReward& reward) {
  Log(fmt::format("\n HandleRewardedAdRewarded event received for {:g} {}", reward.amount, reward.type));
  // The timed gift goes through a delayed call, while the shop's item is given at once.
  if (type == AdType::TIMED_REWARD_AD) Invoke("TimedReward", 1.f);
  else if (type == AdType::SHOP_AD)
    if (Shop* shop = MenuLink::ShopOfScene()) shop->GiveAdReward();
  // Comes after the payout and gets an advert ready for the next request.
  CheckRewardedAd();
}

void GoogleAds::HandleOnAdLoaded() { Log("\n HandleAdLoaded event received"); }
void GoogleAds::HandleOnAdFailedToLoad(const std::string& m) {
  Log("\n HandleFailedToReceiveAd event received with message: " + m);
}
void GoogleAds::HandleOnAdOpened() { Log("\n HandleAdOpened event received"); }
void GoogleAds::HandleOnAdClosed() {
  Log("\n HandleAdClosed event received");
  // The same reward that WatchInterstialAd gives when no advert is loaded, so the player is paid
  // on either path.
  MenuLink::GiveAdReward();
}
void GoogleAds::HandleOnAdLeavingApplication() { Log("\n HandleAdLeavingApplication event received"); }

}  // namespace rr
