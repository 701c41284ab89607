// The skin browser on the menu character: price or level lock of the skin shown, buying with
// coins or stars (exactly enough, or one short), free skins, selecting, which one control of
// buy / select / selected shows, the upgrade control's state, and the browsing position across
// closing and reopening.
#include "tests/game/menu/ProgressionFixture.h"

namespace rr::test {
namespace {

class SkinBrowserTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    Buy()->onClick.AddListener([this] { menu->BuySkinButton(); });  // as the scene binds it
  }
  // The browser opened at the start of the catalogue (the selected skin is Hobo, entry 0), then
  // `steps` presses of the right arrow.
  void OpenAt(int steps) {
    ToMainMenu();
    menu->OpenShopButon();
    for (int i = 0; i < steps; ++i) menu->RightButton();
  }
  // Which of the three ownership controls show: "buy", "select", "selected", joined.
  std::string Controls() const {
    std::string s;
    for (auto [g, name] : {std::pair{menu->buySkinButton, "buy"}, {menu->selectSkinButton, "select"},
                           {menu->selectedSkinButton, "selected"}})
      if (Shown(g)) s += (s.empty() ? "" : "+") + std::string(name);
    return s;
  }
  Button* Buy() const { return menu->buySkinButton->GetComponent<Button>(); }
  bool UpgradeClickable() const { return menu->upgradeSpeedButton->GetComponent<Button>()->IsInteractable(); }
};

TEST_F(SkinBrowserTest, TheShownSkinIsPricedOrLockedByLevel) {
  struct Case {
    int level, steps;
    const char* skin;
    const char* price;
    const char* icon;
    bool buyable;
  };
  const Case cases[] = {
      {1, 0, "Hobo", "Free", "Images/gift", true},
      {1, 2, "Roadworker", "500", "Images/coin", true},
      {1, 4, "Nerd", "Lvl. 2", "Images/lock", false},
      {4, 7, "BusinessMan", "20", "Images/star", true},
      {29, 40, "UncleSam", "Lvl. 30", "Images/lock", false},
      {30, 41, "BunnyGuy", "500", "Images/star", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    Variables::level = c.level;
    Variables::coins = Variables::stars = 100000;
    selector->indexActual = 0;
    OpenAt(c.steps);
    EXPECT_EQ(menu->skinName->text, c.skin);
    EXPECT_EQ(menu->skinPrice->text, c.price);
    EXPECT_EQ(menu->skinPriceIcon->spritePath(), c.icon);
    EXPECT_TRUE(Shown(menu->skinPriceIcon));
    EXPECT_EQ(Controls(), "buy");
    EXPECT_EQ(Buy()->IsInteractable(), c.buyable);
    // A locked control ignores a press, whatever the player holds.
    Buy()->Press();
    EXPECT_EQ(Variables::SkinUnlocked(c.skin), c.buyable);
    menu->BackToMenuButton();
  }
}

TEST_F(SkinBrowserTest, ExactlyThePriceBuysTheSkinAndOneLessBuysNothing) {
  struct Case {
    int steps, level, coins, stars;
    const char* skin;
    bool buys;
    int coinsLeft, starsLeft;
  };
  const Case cases[] = {
      {2, 1, 500, 0, "Roadworker", true, 0, 0},
      {3, 1, 499, 40, "StreetMan", false, 499, 40},
      {7, 4, 900, 20, "BusinessMan", true, 900, 0},
      {13, 8, 9000, 49, "Grandma", false, 9000, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    Analytics::ClearRecent();
    Variables::level = c.level;
    Variables::coins = c.coins;
    Variables::stars = c.stars;
    selector->indexActual = 0;
    OpenAt(c.steps);
    menu->BuySkinButton();
    EXPECT_EQ(Variables::coins, c.coinsLeft);
    EXPECT_EQ(Variables::stars, c.starsLeft);
    EXPECT_EQ(Variables::SkinUnlocked(c.skin), c.buys);
    EXPECT_EQ(Saved()["mySkins"][c.skin]["unlocked"], c.buys) << "saved at once";
    EXPECT_EQ(Controls(), c.buys ? "select" : "buy");
    EXPECT_EQ(UpgradeClickable(), c.buys);
    EXPECT_EQ(Variables::skinSelected, SkinName::Hobo) << "buying does not select";
    EXPECT_EQ(menu->coins->text, std::to_string(c.coinsLeft));
    ASSERT_EQ(Events("purchase_skin").size(), 1u) << "sent for every press";
    EXPECT_EQ(Events("purchase_skin")[0]["skin_name"], c.skin);
    menu->BackToMenuButton();
  }
}

TEST_F(SkinBrowserTest, AFreeSkinIsTakenForNothingAndChosenOnlyBySelect) {
  Variables::coins = 12;
  OpenAt(1);  // Waitress, free
  ASSERT_EQ(menu->skinName->text, "Waitress");
  EXPECT_FALSE(UpgradeClickable()) << "not owned yet";
  menu->BuySkinButton();
  EXPECT_EQ(Variables::coins, 12);
  EXPECT_TRUE(Variables::SkinUnlocked("Waitress"));
  EXPECT_EQ(Controls(), "select");
  EXPECT_TRUE(UpgradeClickable());
  EXPECT_EQ(Variables::skinSelected, SkinName::Hobo);
  menu->SelectSkinButton();
  EXPECT_EQ(Variables::skinSelected, SkinName::Waitress);
  EXPECT_EQ(Saved()["skinSelected"], "Waitress");
  EXPECT_EQ(Controls(), "selected");
}

TEST_F(SkinBrowserTest, BrowsingOntoTheSelectedOwnedSkinShowsOnlyTheSelectedControl) {
  Variables::UnlockSkin("Hobo");
  OpenAt(0);
  EXPECT_EQ(Controls(), "selected");
  EXPECT_TRUE(UpgradeClickable());
  menu->RightButton();  // Waitress: not owned
  EXPECT_EQ(Controls(), "buy");
  EXPECT_FALSE(UpgradeClickable());
  menu->LeftButton();
  EXPECT_EQ(menu->skinName->text, "Hobo");
  EXPECT_EQ(Controls(), "selected");
  EXPECT_TRUE(UpgradeClickable());
  EXPECT_EQ(stat->currentSpeed, 0);
  menu->RightButton();
  menu->RightButton();
  menu->RightButton();
  menu->RightButton();
  menu->RightButton();
  menu->RightButton();
  menu->RightButton();  // BusinessMan starts at speed 1
  EXPECT_EQ(stat->currentSpeed, 1);
}

TEST_F(SkinBrowserTest, ReopenedTheCharacterWearsTheSelectedSkinAndTheArrowsGoOnFromWhereBrowsingEnded) {
  Variables::coins = 1000;
  Variables::level = 2;
  OpenAt(5);  // Punk, 1000 coins
  ASSERT_EQ(menu->skinName->text, "Punk");
  menu->BackToMenuButton();
  EXPECT_EQ(selector->skin, SkinName::Hobo);
  menu->OpenShopButon();
  EXPECT_EQ(selector->skin, SkinName::Hobo);
  EXPECT_EQ(menu->skinName->text, "Hobo");
  // Priced as the skin worn (free), not as the entry the arrows stopped at: buying must not pay
  // Punk's 1000 coins for Hobo.
  EXPECT_EQ(menu->skinPrice->text, "Free");
  menu->BuySkinButton();
  EXPECT_EQ(Variables::coins, 1000);
  EXPECT_TRUE(Variables::SkinUnlocked("Hobo"));
  EXPECT_FALSE(Variables::SkinUnlocked("Punk"));
  menu->RightButton();
  EXPECT_EQ(menu->skinName->text, "Trucker") << "entry 7, after Punk";
}

}  // namespace
}  // namespace rr::test
