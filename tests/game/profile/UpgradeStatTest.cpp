// The speed upgrade panel: the price of each level, the purchase with exactly enough drinks or one
// short, the top level, and the bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/menu/MenuManager.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/UpgradeStat.h"
#include "game/profile/Variables.h"

namespace rr {
namespace {

// Holds a profile in a temp folder and a menu wired by hand around one panel. GoogleTest builds a
// new fixture for each test, so the world and its objects start fresh, while the Variables are
// static and have to be reset in SetUp. The process id in the folder name keeps parallel runs
// apart.
class UpgradeStatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    folder = std::filesystem::temp_directory_path() / ("rr_upgrade_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Device::SetDataDir(folder.string());
    Variables::mySkinsJSON = Variables::InitialSkinTable();
    Variables::variablesJSON = OrderedJson::object();
    Variables::energyDrinks = 0;
    Variables::raceFinished = false;
    Variables::UnlockSkin("Biker");
    Variables::SaveTo(folder.string());

    // The menu controller is where the panel finds the skin the character wears.
    GameObject* character = world.CreateObject("MenuCharacter");
    selector = character->AddComponent<SkinSelector>();
    selector->isMenu = true;
    menu = world.CreateObject("MenuManager")->AddComponent<MenuManager>();
    menu->skinSelector = selector;

    GameObject* panel = world.CreateObject("UpgradePanel");
    stat = panel->AddComponent<UpgradeStat>();
    stat->fillSpeed = world.CreateObject("Fill", &panel->transform())->AddComponent<Image>();
    stat->currentED = world.CreateObject("Drinks", &panel->transform())->AddComponent<Text>();
    stat->upgradePrice = world.CreateObject("Price", &panel->transform())->AddComponent<Text>();
    stat->upgradeSpeedButton = world.CreateObject("Upgrade", &panel->transform())->AddComponent<Button>();
    stat->popUpED = world.CreateObject("NotEnoughDrinks");
    stat->popUpEDContent = world.CreateObject("Panel", &stat->popUpED->transform());
    // The hide clip lasts 0.2 s. The closing test runs the world for 0.4 s so that it sees the
    // state after the clip's full length.
    auto* clips = stat->popUpEDContent->AddComponent<Animation>();
    clips->AddClip(std::make_shared<AnimationClip>("PopUpHide", 0.2f), "PopUpHide");
    stat->popUpED->SetActive(false);
    menu->stat = stat;
    // The skin is set after this first frame, so nothing the components do while starting up can
    // replace Biker.
    Frame();
    selector->skin = SkinName::Biker;  // as the browser leaves it on an owned skin
  }
  void TearDown() override {
    // The data folder is a global setting and is cleared before the folder goes. The error_code
    // form of remove_all reports a failed delete without throwing.
    Device::SetDataDir("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void Frame() { world.Tick(0.02f); }
  // A skin at `speed` with `drinks`, shown for a frame, as the browser leaves it.
  void Show(int speed, int drinks) {
    // Sets the panel's level alone. Biker's speed in the profile stays as it was, so the two
    // numbers may differ.
    stat->currentSpeed = speed;
    Variables::energyDrinks = drinks;
    // Switched on beforehand, so a false seen after the frame comes from that frame and not from
    // an earlier case at level 10.
    stat->upgradeSpeedButton->interactable = true;
    stat->popUpED->SetActive(false);
    Frame();
  }

  std::filesystem::path folder;
  World world;
  SkinSelector* selector = nullptr;
  MenuManager* menu = nullptr;
  UpgradeStat* stat = nullptr;
};

// From level 3 the price reads 10 + 10 * 3 = 40 and the bar stands at 0.3. At level 10 the text
// still reads 110, though the button is off.
TEST_F(UpgradeStatTest, EachLevelCostsTenMoreDrinksAndTheBarFillsToTheTop) {
  ASSERT_EQ(stat->maximumSpeed, 10);
  for (int speed = 0; speed <= 10; ++speed) {
    Show(speed, 3);
    EXPECT_EQ(stat->upgradePrice->text, std::to_string(10 + 10 * speed)) << "from level " << speed;
    EXPECT_FLOAT_EQ(stat->fillSpeed->fillAmount, speed / 10.f);
    EXPECT_EQ(stat->currentED->text, "3");
    EXPECT_EQ(stat->upgradeSpeedButton->interactable, speed < 10) << "the top level cannot be bought further";
  }
}

TEST_F(UpgradeStatTest, ExactlyTheLevelsPriceBuysItOneDrinkShortShowsThePopUp) {
  struct Case {
    int speed, drinks;
    bool buys;
  };
  // The panel's level jumps from case to case, but the profile moves by one per purchase. The two
  // buying cases therefore leave Biker at startSpeed + 2.
  const int startSpeed = Variables::SkinSpeed("Biker");
  int bought = 0;
  // Level 9 costs 100, so 100 drinks buy it and leave 0, while 99 leave everything as it was. At
  // level 10 even 500 drinks buy nothing, and the pop-up shows there too.
  for (const Case& c : {Case{0, 10, true}, Case{0, 9, false}, Case{9, 100, true}, Case{9, 99, false}, Case{10, 500, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.speed) + " with " + std::to_string(c.drinks) + " drinks");
    Show(c.speed, c.drinks);
    // The press goes through the menu, which reaches the panel by its stat pointer; the tests
    // below call the panel directly.
    menu->IncreaseSpeeedButton();
    Frame();
    EXPECT_EQ(stat->currentSpeed, c.speed + (c.buys ? 1 : 0));
    EXPECT_EQ(Variables::energyDrinks, c.buys ? c.drinks - (10 + 10 * c.speed) : c.drinks);
    EXPECT_EQ(stat->popUpED->activeSelf(), !c.buys);
    bought += c.buys;
    EXPECT_EQ(Variables::SkinSpeed("Biker"), startSpeed + bought) << "the worn skin, in the profile";
    EXPECT_TRUE(Variables::SkinUnlocked("Biker"));
    // The next level's price, and at the top the control goes unclickable.
    EXPECT_EQ(stat->upgradePrice->text, std::to_string(10 + 10 * stat->currentSpeed));
    if (c.buys && c.speed == 9) EXPECT_FALSE(stat->upgradeSpeedButton->interactable);
  }
  EXPECT_EQ(Variables::SkinSpeed("Nerd"), 0) << "other skins keep theirs";
}

TEST_F(UpgradeStatTest, APressRightAfterTheBrowserMovedPaysTheShownSkinsPrice) {
  Show(0, 100);
  stat->currentSpeed = 4;  // another skin shown in this frame: its next level costs 50, not 10
  // No frame runs between the change and the press, so the price text is still the one for level
  // 0. The charge has to come from currentSpeed: 100 - 50 = 50.
  stat->IncreaseSpeedButton();
  EXPECT_EQ(Variables::energyDrinks, 50);
  EXPECT_EQ(stat->currentSpeed, 5);
}

TEST_F(UpgradeStatTest, ClosingThePopUpHidesIt) {
  // Level 3 costs 40, so a press with 0 drinks opens the pop-up.
  Show(3, 0);
  stat->IncreaseSpeedButton();
  ASSERT_TRUE(stat->popUpED->activeSelf());
  stat->ClosePopup();
  EXPECT_FALSE(stat->popUpED->activeSelf());
  // Twenty steps of 0.02 s: the pop-up must not come back once the hiding time has passed.
  world.RunFor(0.4f, 0.02f);
  EXPECT_FALSE(stat->popUpED->activeSelf());
}

}  // namespace
}  // namespace rr
