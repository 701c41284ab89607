#pragma once
// The menu scene's shop, confirmation popup, timed gift panel and adverts, built in code around
// the game's own row and slot templates: a "MenuManager" object with GoogleAds and a stand-in for
// the menu controller that counts its calls, a data folder of the test's own, clocks moved by
// hand and the house network with loads answered at once. One frame is 0.1 s.
#include <gtest/gtest.h>

#include "engine/ads/AdSettings.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/ads/HouseAdView.h"
#include "engine/ads/MobileAds.h"
#include "engine/animation/Animation.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/rewards/RewardSettings.h"
#include "engine/rewards/TimedRewards.h"
#include "engine/rewards/TimedRewardsPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/menu/GiftButton_UI.h"
#include "game/menu/GoogleAds.h"
#include "game/menu/PopUpShop.h"
#include "game/menu/Shop.h"
#include "game/menu/ShopButton.h"
#include "game/menu/TimedGift.h"
#include "game/profile/Variables.h"
#include "tests/engine/device/TempFolder.h"
#include "tests/engine/rewards/ManualRewardClock.h"

namespace rr::test {

// Answers the calls the shop, the gift and the adverts make on the menu controller.
struct MenuCallCounter : Component {
  int updateValues = 0, doubleRewards = 0;
  void UpdateValues() { ++updateValues; }
  void GiveAdReward() { ++doubleRewards; }
};

class ShopSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;
  static constexpr float kRewardedSeconds = 2;
  static constexpr float kInterstitialSeconds = 1;

  void SetUp() override {
    RegisterGameTypes();
    if (!Registry::Find("MenuCallCounter"))
      Registry::Register<MenuCallCounter>("MenuCallCounter")
          .Method("UpdateValues", &MenuCallCounter::UpdateValues)
          .Method("GiveAdReward", &MenuCallCounter::GiveAdReward);
    Device::SetDataDir(data.path());
    Prefs::DeleteAll();  // a case of a loop starts from a fresh install too
    Device::SetDevelopment(false);
    RewardClock::SetForTests(&clock);
    RewardSettings::Reload();
    Variables::LoadFrom(data.path());  // a new profile, saved in this test's folder
    Variables::coins = Variables::stars = Variables::energyDrinks = 0;
    world = std::make_unique<World>();
    UseAds(1);
  }
  void TearDown() override {
    world.reset();
    MobileAds::Reset();
    RewardClock::SetForTests(nullptr);
    RewardSettings::Reload();
    Device::SetDataDir("");
  }

  // The house network for the three placements, filling loads with this rate at once.
  void UseAds(float fillRate) {
    AdSettings s;
    s.adUnits = {{"shop", "test/shop"}, {"timedReward", "test/gift"}, {"results", "test/results"}};
    s.house.fillRate = fillRate;
    s.house.loadSeconds = 0;
    s.house.rewardedSeconds = kRewardedSeconds;
    s.house.interstitialSeconds = kInterstitialSeconds;
    s.house.seed = 3;
    AdSettings::Set(s);
    MobileAds::Reset();
  }

  GameObject* Ui(const std::string& name, GameObject* parent = nullptr, Vector2 size = {100, 100}) {
    GameObject* g = world->CreateObject(name, parent ? &parent->transform() : nullptr);
    g->AddComponent<RectTransform>()->sizeDelta = size;
    return g;
  }
  Text* Label(const std::string& name, GameObject* parent) { return Ui(name, parent)->AddComponent<Text>(); }
  GameObject* WithPopUpClips(GameObject* g) {
    auto* a = g->AddComponent<Animation>();
    a->SetClipsFromJson(nlohmann::json::array({"PopUpShow", "PopUpHide"}));
    return g;
  }

  // Builds the scene and runs its first frame (everybody's start).
  void StartScene() {
    world->BeginLoad();  // as a scene file loads: every field set before anybody's Awake
    ui = &world->AddSystem<UiSystem>(*world);
    ui->SetPointerFromInput(false);
    GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();

    GameObject* mm = world->CreateObject("MenuManager");
    menu = mm->AddComponent<MenuCallCounter>();
    ads = mm->AddComponent<GoogleAds>();

    GameObject* shopObject = Ui("Shop", canvas, {1280, 720});
    shop = shopObject->AddComponent<Shop>();
    shopObject->AddComponent<TimedRewards>()->timerId = "ShopReset";
    shop->popUp = WithPopUpClips(Ui("Panel", shopObject, {1180, 620}));
    for (GameObject** layout : {&shop->shopGratisLayout, &shop->shopGoldLayout, &shop->shopRubyLayout}) {
      *layout = Ui("Column", shop->popUp, {360, 470});
      (*layout)->AddComponent<LayoutGroup>()->spacing = 12;
    }
    shop->time = Label("Time", shop->popUp);

    GameObject* popObject = Ui("PopUpShop", canvas, {1280, 720});
    popObject->AddComponent<Image>();
    popUpShop = popObject->AddComponent<PopUpShop>();
    popUpShop->popUp = WithPopUpClips(Ui("Panel", popObject, {600, 420}));
    popUpShop->animation = popUpShop->popUp->GetComponent<Animation>();
    popUpShop->title = Label("Title", popUpShop->popUp);
    popUpShop->message = Label("Message", popUpShop->popUp);
    popUpShop->button = Ui("Confirm", popUpShop->popUp);
    popUpShop->button->AddComponent<Button>();
    Label("Text", popUpShop->button);
    popUpShop->buttonIcon = Ui("Icon", popUpShop->button)->AddComponent<Image>();
    popUpShop->popUpIcon = Ui("ItemIcon", popUpShop->popUp)->AddComponent<Image>();
    popUpShop->popUp->SetActive(false);
    popObject->SetActive(false);

    GameObject* rewards = Ui("TimedRewards", canvas, {1280, 720});
    rewards->AddComponent<TimedRewards>()->timerId = "TimedGift";
    panel = rewards->AddComponent<TimedRewardsPanel>();
    panel->timer = rewards->GetComponent<TimedRewards>();
    panel->timeText = Label("Time", rewards);
    GameObject* claim = Ui("Claim", rewards);
    claim->AddComponent<Button>();
    claim->AddComponent<GiftButton_UI>();
    claim->GetComponent<GiftButton_UI>()->background = Ui("Background", claim);
    claim->GetComponent<GiftButton_UI>()->adImage = Ui("AdMark", claim);
    panel->claimButton = claim->GetComponent<Button>();
    panel->slots = Ui("Slots", rewards, {900, 170});
    panel->slots->AddComponent<LayoutGroup>()->vertical = false;
    panel->rewardPanel = Ui("RewardCard", rewards);
    panel->rewardPanel->SetActive(false);
    panel->rewardIcon = Ui("Icon", rewards)->AddComponent<Image>();
    panel->rewardText = Label("YouGot", rewards);
    gift = rewards->AddComponent<TimedGift>();
    gift->panel = panel;
    world->EndLoad();
    Frames(1);
  }

  void Frames(int n) { world->StepFrames(n, kFrame); }
  void Seconds(float s) { world->RunFor(s, kFrame); }

  ShopButton* Item(int i) { return shop->itemList.at(size_t(i)); }
  static int Mark(int i) { return Prefs::GetInt(ShopButton::MarkKey(i)); }
  bool Shown(GameObject* g) const { return g && g->activeInHierarchy(); }
  HouseAdView* Advert() { return static_cast<HouseAdNetwork&>(MobileAds::Provider()).view(); }
  // Watches the advert on screen to its end and closes it.
  void WatchAdvertToTheEnd() {
    ASSERT_NE(Advert(), nullptr);
    Seconds(kRewardedSeconds + 0.2f);
    Advert()->CloseButton();
    Frames(1);
  }
  // Opens the confirmation for item i and presses its confirm control.
  void Buy(int i) {
    Item(i)->ClickButton();
    popUpShop->ClickButton();
  }

  TempFolder data;
  ManualRewardClock clock;
  std::unique_ptr<World> world;
  UiSystem* ui = nullptr;
  MenuCallCounter* menu = nullptr;
  GoogleAds* ads = nullptr;
  Shop* shop = nullptr;
  PopUpShop* popUpShop = nullptr;
  TimedRewardsPanel* panel = nullptr;
  TimedGift* gift = nullptr;
};

}  // namespace rr::test
