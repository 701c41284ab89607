// The item shop: its seven items, buying with coins and stars through the confirmation popup,
// free items for an advert, the collected marks and the reset.
#include "tests/game/menu/ShopSceneFixture.h"

namespace rr::test {
namespace {

using ItemShopTest = ShopSceneFixture;

TEST_F(ItemShopTest, SevenItemsInTheirRowsWithTheirPricesShown) {
  StartScene();
  // Stops the test here on a wrong count, since the loop below indexes seven items.
  ASSERT_EQ(shop->itemList.size(), 7u);
  // The row number is the item's index: 0 to 2 are paid with an advert, 3 and 4 with coins, 5 and
  // 6 with stars. The layouts are read from the shop, so the scene must have started before this
  // table is built.
  struct Case {
    const char* name;
    const char* quantity;
    ItemType gives, costs;
    int price;
    const char* priceText;  // null: an advert, shown by its play icon
    GameObject* layout;
  } cases[] = {
      {"Coins", "x100", ItemType::COIN, ItemType::VIDEO, 0, nullptr, shop->shopGratisLayout},
      {"Star", "x2", ItemType::STAR, ItemType::VIDEO, 0, nullptr, shop->shopGratisLayout},
      {"Energy Drink", "x1", ItemType::ENERGY_DRINK, ItemType::VIDEO, 0, nullptr, shop->shopGratisLayout},
      {"Energy Drink", "x1", ItemType::ENERGY_DRINK, ItemType::COIN, 300, "300", shop->shopGoldLayout},
      {"Star", "x10", ItemType::STAR, ItemType::COIN, 1000, "1000", shop->shopGoldLayout},
      {"Coins", "x1000", ItemType::COIN, ItemType::STAR, 10, "10", shop->shopRubyLayout},
      {"Energy Drink", "x1", ItemType::ENERGY_DRINK, ItemType::STAR, 3, "3", shop->shopRubyLayout},
  };
  shop->ShowPopUp();
  for (int i = 0; i < 7; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    ShopButton* b = Item(i);
    EXPECT_EQ(b->index, i);
    EXPECT_EQ(b->itemName->text, c.name);
    EXPECT_EQ(b->quantity->text, c.quantity);
    EXPECT_EQ(b->itemType, c.gives);
    EXPECT_EQ(b->priceType, c.costs);
    EXPECT_EQ(b->priceValue, c.price);
    EXPECT_EQ(b->icon->spritePath(), ShopButton::getIconPath(c.gives));
    EXPECT_TRUE(b->transform().IsChildOf(&c.layout->transform()));
    // The play icon and the price exclude each other: an advert item shows the icon, a paid one
    // its number.
    EXPECT_EQ(Shown(&b->playIcon->gameObject()), c.priceText == nullptr);
    EXPECT_EQ(Shown(&b->price->gameObject()), c.priceText != nullptr);
    if (c.priceText) {
      EXPECT_EQ(b->price->text, c.priceText);
      EXPECT_EQ(b->priceIcon->spritePath(), ShopButton::getIconPath(c.costs));
    }
    // Nothing has been collected yet, so every item still offers its price.
    EXPECT_TRUE(Shown(b->priceSection));
    EXPECT_FALSE(Shown(b->adquiredSection));
  }
}

TEST_F(ItemShopTest, ItemFourCostsExactlyAThousandCoins) {
  StartScene();
  shop->ShowPopUp();
  // One coin short: the offer still opens, but its confirm button is inactive.
  Variables::coins = 999;
  Item(4)->ClickButton();
  EXPECT_TRUE(Shown(popUpShop->popUp));
  EXPECT_EQ(popUpShop->title->text, "Star");
  EXPECT_EQ(popUpShop->message->text, "\u00bfDo you wish to buy this?");
  EXPECT_EQ(popUpShop->button->GetComponentInChildren<Text>()->text, "1000");
  EXPECT_EQ(popUpShop->buttonIcon->spritePath(), "Images/coin");
  EXPECT_FALSE(popUpShop->buttonEnabled);
  popUpShop->ClickButton();
  // Longer than the 0.3 s in which the popup closes further down, so a popup that was on its way
  // out would be gone by now.
  Seconds(0.5f);
  EXPECT_TRUE(Shown(popUpShop->popUp)) << "an inactive confirm leaves the popup open";
  EXPECT_EQ(Variables::coins, 999);
  EXPECT_EQ(Variables::stars, 0);
  EXPECT_EQ(Mark(4), 0);
  shop->Purchase();  // however it is reached, a purchase that cannot be paid collects nothing
  EXPECT_EQ(Mark(4), 0);
  EXPECT_FALSE(Item(4)->adquired);

  popUpShop->HidePopUp();
  Variables::coins = 1000;
  Buy(4);
  // The exact price is enough: 1000 - 1000 leaves 0 coins, and the item adds its 10 stars.
  EXPECT_EQ(Variables::coins, 0);
  EXPECT_EQ(Variables::stars, 10);
  EXPECT_TRUE(Item(4)->adquired);
  EXPECT_TRUE(Shown(Item(4)->adquiredSection));
  EXPECT_EQ(Mark(4), 1);
  EXPECT_GE(menu->updateValues, 1);
  Seconds(0.3f);
  EXPECT_FALSE(Shown(popUpShop->popUp));
  EXPECT_FALSE(popUpShop->GetComponent<Image>()->enabled()) << "the screen behind is free again";

  // Reading the folder again replaces the values in memory, so the 10 stars below must have been
  // written by the purchase.
  Variables::LoadFrom(data.path());
  EXPECT_EQ(Variables::stars, 10) << "saved";
  Item(4)->ClickButton();
  Seconds(0.5f);
  EXPECT_FALSE(Shown(popUpShop->popUp)) << "a collected item does nothing";
}

TEST_F(ItemShopTest, AnOfferThePlayerCannotAffordDoesNotDisableTheNextOne) {
  StartScene();
  shop->ShowPopUp();
  // Exactly the price of item 3 and no stars at all, so item 5 is out of reach and item 3 is not.
  // The popup is shared, so its button state has to be worked out anew for each offer.
  Variables::coins = 300;
  Variables::stars = 0;
  Item(5)->ClickButton();  // 10 stars
  EXPECT_FALSE(popUpShop->buttonEnabled);
  EXPECT_FALSE(popUpShop->button->GetComponent<Button>()->interactable) << "and looks it";
  popUpShop->HidePopUp();
  // Lets the popup finish closing before the next offer opens it again.
  Seconds(0.3f);
  Buy(3);  // 300 coins
  EXPECT_EQ(Variables::coins, 0);
  EXPECT_EQ(Variables::energyDrinks, 1);
  EXPECT_EQ(Mark(3), 1);
  EXPECT_EQ(Mark(5), 0);
}

TEST_F(ItemShopTest, AFreeItemIsGivenOnlyWhenItsAdvertPays) {
  StartScene();
  shop->ShowPopUp();
  Frames(1);  // the shop advert has loaded
  Item(1)->ClickButton();
  Frames(1);
  EXPECT_FALSE(Shown(popUpShop->popUp)) << "no confirmation for a free item";
  ASSERT_NE(Advert(), nullptr);
  EXPECT_FALSE(Item(1)->adquired);
  // Half a second before the advert's end nothing may be given yet; the 0.7 s that follow end 0.2
  // s past it.
  Seconds(kRewardedSeconds - 0.5f);
  EXPECT_EQ(Variables::stars, 0);
  Seconds(0.7f);
  EXPECT_EQ(Variables::stars, 2);
  EXPECT_TRUE(Item(1)->adquired);
  EXPECT_EQ(Mark(1), 1);
}

TEST_F(ItemShopTest, AFreeItemWithoutALoadedAdvertIsGivenAtOnce) {
  // Set before the scene starts, so that no advert is loaded by the time the item is clicked.
  UseAds(0);  // nothing ever fills
  StartScene();
  shop->ShowPopUp();
  Frames(2);
  Item(0)->ClickButton();
  EXPECT_EQ(Advert(), nullptr);
  // Checked with no frame in between: the reward is given within the click itself.
  EXPECT_EQ(Variables::coins, 100);
  EXPECT_TRUE(Item(0)->adquired);
  EXPECT_EQ(Mark(0), 1);
}

TEST_F(ItemShopTest, CollectedMarksSurviveARestartAndAFreshInstallHasNone) {
  StartScene();
  // Covers both purchases, 300 + 1000 coins.
  Variables::coins = 5000;
  Buy(3);
  Buy(4);
  // A new world stands for the restart: the old shop and its buttons are gone, so the marks have
  // to come from storage.
  world = std::make_unique<World>();
  StartScene();
  shop->ShowPopUp();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Item(i)->adquired, i == 3 || i == 4) << i;
  EXPECT_TRUE(Shown(Item(4)->adquiredSection));
  EXPECT_FALSE(Shown(Item(4)->priceSection));

  TempFolder fresh;
  // An empty data folder stands for the fresh install; marks kept in memory instead of the folder
  // would still show up here.
  Device::SetDataDir(fresh.path());
  world = std::make_unique<World>();
  StartScene();
  shop->ShowPopUp();
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(Item(i)->adquired) << i;
}

TEST_F(ItemShopTest, TheResetMakesAllSevenAvailableAndStartsTheNextCountdown) {
  StartScene();
  EXPECT_EQ(shop->time->text, "Shop Update: 24:00:00");
  // The marks are written directly, without buying, and before the shop opens so that its buttons
  // pick them up.
  for (int i = 0; i < 7; ++i) Prefs::SetInt(ShopButton::MarkKey(i), 1);
  shop->ShowPopUp();
  // Leaves 2 of the 86400 seconds, to show that the marks last right up to the end of the
  // countdown.
  clock.Pass(24 * 3600 - 2);
  Frames(1);
  EXPECT_EQ(shop->time->text, "Shop Update: 00:00:02");
  EXPECT_TRUE(Item(6)->adquired);
  // Reaches zero exactly, which already triggers the reset.
  clock.Pass(2);
  Frames(1);
  for (int i = 0; i < 7; ++i) {
    // The stored mark and the button's own state must both be cleared, or the two would disagree
    // until the next start.
    EXPECT_EQ(Mark(i), 0) << i;
    EXPECT_FALSE(Item(i)->adquired) << i;
  }
  EXPECT_EQ(shop->time->text, "Shop Update: 24:00:00");
}

TEST_F(ItemShopTest, AResetDueWhileTheAppWasClosedHappensAtTheNextStart) {
  StartScene();
  Variables::coins = 300;
  Buy(3);
  // One hour past the reset, with no frame run in the old world to carry it out.
  clock.Pass(25 * 3600);
  world = std::make_unique<World>();
  StartScene();
  EXPECT_EQ(Mark(3), 0);
  // The new countdown runs from this start, not from the moment the reset fell due, which would
  // leave 23:00:00.
  EXPECT_EQ(shop->time->text, "Shop Update: 24:00:00");
}

}  // namespace
}  // namespace rr::test
