#pragma once
// The menu in miniature (MenuFixture) with what races and skins add to it: the level manager and
// its bar on the "MenuManager" object, the results popup with every part it reveals, the four
// celebrations, the skin browser's controls and the speed upgrade panel, and a catalogue selector
// on the menu character. Tests set the profile and the race outcome, then start the scene.
#include <fstream>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/ui/Button.h"
#include "game/menu/RaceCompletePopUp.h"
#include "game/profile/LevelManager.h"
#include "game/profile/Level_Panel.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/UpgradeStat.h"
#include "tests/game/menu/MenuFixture.h"

namespace rr::test {

class ProgressionFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Variables::mySkinsJSON = Variables::InitialSkinTable();
    Variables::variablesJSON = OrderedJson::object();
    Variables::coins = Variables::stars = Variables::energyDrinks = 0;
    Variables::level = 1;
    Variables::exp = 0;
    Variables::skinSelected = SkinName::Hobo;
    Variables::SaveTo(dataDir.string());
    Analytics::SetFileEnabled(false);
    Analytics::ClearRecent();

    GameObject* host = world.Find("MenuManager");
    levels = host->AddComponent<LevelManager>();
    GameObject* bar = world.CreateObject("LevelPanel");
    levels->levelPanel = bar->AddComponent<Level_Panel>();
    levels->levelPanel->level = Part<Text>("Level", bar);
    levels->levelPanel->currentExp = Part<Text>("Current", bar);
    levels->levelPanel->nextLevelExp = Part<Text>("Next", bar);
    levels->levelPanel->expFill = Part<Image>("Fill", bar);

    selector = menu->player->AddComponent<SkinSelector>();
    selector->isMenu = true;

    // The results popup: hidden until a finished race shows it.
    menu->raceCompletePopUp = world.CreateObject("RaceCompletePopUp");
    menu->raceCompletePopUp->SetActive(false);
    GameObject* r = menu->raceCompletePopUp;
    popUp = r->AddComponent<RaceCompletePopUp>();
    popUp->popUp = Part("Panel", r);
    Clips(*popUp->popUp, {"PopUpShow", "PopUpHide"});
    popUp->place = Part<Text>("Place", r);
    popUp->starsPanel = Part("StarsPanel", r);
    popUp->star1 = Part("Star1", r);
    popUp->star2 = Part("Star2", r);
    popUp->star3 = Part("Star3", r);
    popUp->rewardPanel = Part("RewardPanel", r);
    popUp->reward = Part<Text>("Reward", r);
    popUp->rewardValue = Part<Text>("RewardValue", r);
    popUp->coinIcon = Part("CoinIcon", r);
    popUp->expPanel = Part("ExpPanel", r);
    popUp->expValue = Part<Text>("ExpValue", r);
    popUp->adButton = Part("AdButton", r);
    popUp->adReward = Part<Text>("AdReward", r);
    popUp->closeButton = Part("CloseButton", r);
    for (GameObject** fx : {&menu->fireworksFX, &menu->confettiFX, &menu->godRayFX, &menu->coinsFX}) {
      *fx = world.CreateObject("FX");
      (*fx)->SetActive(false);
    }

    // The skin browser's controls and the upgrade panel.
    GameObject* shopButtons = menu->shopButtons;
    menu->skinName = Part<Text>("SkinName", shopButtons);
    menu->skinPrice = Part<Text>("Price", shopButtons);
    menu->skinPriceIcon = Part<Image>("PriceIcon", shopButtons);
    for (GameObject** control : {&menu->buySkinButton, &menu->selectSkinButton, &menu->selectedSkinButton,
                                 &menu->nextSkinButton, &menu->previousSkinButton, &menu->upgradeSpeedButton}) {
      *control = Part("Control", shopButtons);
      (*control)->AddComponent<Button>();
      Clips(**control, {"ClickButton"});
    }
    stat = Part("UpgradePanel", shopButtons)->AddComponent<UpgradeStat>();
    menu->stat = stat;
    stat->upgradeSpeedButton = menu->upgradeSpeedButton->GetComponent<Button>();
    stat->fillSpeed = Part<Image>("Fill", &stat->gameObject());
    stat->currentED = Part<Text>("Drinks", &stat->gameObject());
    stat->upgradePrice = Part<Text>("Price", &stat->gameObject());
    stat->popUpED = world.CreateObject("NotEnoughDrinks");
    stat->popUpED->SetActive(false);
    stat->popUpEDContent = Part("Panel", stat->popUpED);
    Clips(*stat->popUpEDContent, {"PopUpShow", "PopUpHide"});
  }

  void TearDown() override {
    Analytics::ClearRecent();
    Analytics::SetFileEnabled(true);
    MenuFixture::TearDown();
  }

  // The menu scene's first frame after a race that ended in `place`.
  void AfterRace(int place) {
    Variables::raceFinished = true;
    Variables::place = place;
    Variables::playerNick = "Ana";
    StartScene();
  }
  // From the popup's appearance on to its choice (both controls shown).
  void ToChoice() {
    SecondsUntil([&] { return popUp->revealed(); }, 10);
  }

  // The profile as saved: what a restart would read.
  nlohmann::json Saved() const {
    std::ifstream in(dataDir / Variables::kFileName);
    return nlohmann::json::parse(in, nullptr, false);
  }
  // Events of one name sent so far, in order.
  static std::vector<nlohmann::ordered_json> Events(const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (const AnalyticsEvent& e : Analytics::Recent())
      if (e.name == name) out.push_back(e.data);
    return out;
  }
  int TimesTriggered(std::initializer_list<const char*> triggers) const {
    int n = 0;
    for (const char* t : triggers) n += static_cast<int>(animator->TriggerCount(t));
    return n;
  }

  LevelManager* levels = nullptr;
  SkinSelector* selector = nullptr;
  RaceCompletePopUp* popUp = nullptr;
  UpgradeStat* stat = nullptr;

 private:
  GameObject* Part(const char* name, GameObject* parent) { return world.CreateObject(name, &parent->transform()); }
  template <class T>
  T* Part(const char* name, GameObject* parent) {
    return Part(name, parent)->AddComponent<T>();
  }
  static void Clips(GameObject& g, std::initializer_list<const char*> names) {
    auto* a = g.GetComponent<Animation>();
    if (!a) a = g.AddComponent<Animation>();
    for (const char* n : names) a->AddClip(std::make_shared<AnimationClip>(n, 0.2f), n);
  }
};

}  // namespace rr::test
