#pragma once
// The menu's adverts, on the object named "MenuManager": three placements, each tied to a reward.
//   shopAd          rewarded      a free shop item        Shop::GiveAdReward()
//   timeRewardedAd  rewarded      the timed gift's claim  the gift's after-advert step, 1 s later
//   interAd         interstitial  the results' double     MenuManager.GiveAdReward(), when closed
// A placement with nothing loaded when it is wanted gives its reward at once. `type` remembers
// which rewarded advert was asked for last: an earned reward pays that one. Ad unit ids come from
// the app's settings (settings/ads.json); the test ids are used in development or with `isTest`.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/menu/AdType.h"

namespace rr {

class InterstitialAd;
class RewardedAd;
class Text;
struct AdReward;

class GoogleAds : public Component {
 public:
  Text* logUI = nullptr;  // shows `logs`; left out of release scenes
  bool isTest = false;
  std::string logs;
  Component* menu = nullptr;  // the MenuManager, found at scene start
  std::unique_ptr<RewardedAd> shopAd;
  std::unique_ptr<RewardedAd> timeRewardedAd;
  std::unique_ptr<InterstitialAd> interAd;
  std::string shopAdId;          // from the settings
  std::string timeRewardedAdId;
  std::string interAdId;
  std::string adUnitIdTest;
  std::string adInterIdTest;
  AdType type = AdType::SHOP_AD;

  GoogleAds();
  ~GoogleAds() override;
  // The one on the "MenuManager" object, or null.
  static GoogleAds* Find();
  // A free shop item's advert: this scene's placement, or the item at once where there is none.
  static void RequestShopAd();

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitShopAd();
  void InitTimeRewardedAd();
  void InitInterAd();
  void WatchShopAd();
  void WatchTimedReward();
  void WatchInterstialAd();
  void CheckRewardedAd();
  void CheckInterstialdAd();
  void TimedReward();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const AdReward& reward);
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();

 private:
  bool UseTestIds() const;
  std::unique_ptr<RewardedAd> MakeRewardedAd(const std::string& productionId);
  void Log(const std::string& line);
};

}  // namespace rr
