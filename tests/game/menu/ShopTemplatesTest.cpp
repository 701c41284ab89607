// The shop, its confirmation popup and the gift panel as the menu scene places them: the
// templates wire every reference, and their controls work when pressed on the screen.
#include "engine/core/SceneLoader.h"
#include "tests/game/menu/ShopSceneFixture.h"

namespace rr::test {
namespace {

// Takes the fixture's SetUp, TearDown and helpers, but fills its pointers from the templates
// instead of calling StartScene. `menu` and `ads` stay null here, so these tests judge by
// Variables and by what is shown.
class ShopTemplatesTest : public ShopSceneFixture {
 protected:
  // Each test calls this itself, after setting the coins or the advert fill rate it needs, so the
  // scene starts with those values.
  void LoadTemplates() {
    ui = &world->AddSystem<UiSystem>(*world);
    ui->SetPointerFromInput(false);
    SceneLoader::LoadDocument(*world, nlohmann::json::parse(R"({"objects": [
      {"name": "MenuManager", "components": [{"type": "MenuCallCounter"}, {"type": "GoogleAds"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"},
         {"type": "RectTransform", "fields": {"anchors": "stretch", "sizeDelta": [0, 0]}}],
       "children": [{"template": "ItemShop"}, {"template": "ShopConfirmPopUp"}, {"template": "TimedGiftPanel"}]}
    ]})"));
    Frames(1);
    shop = world->FindObjectOfType<Shop>(true);
    popUpShop = world->FindObjectOfType<PopUpShop>(true);
    panel = world->FindObjectOfType<TimedRewardsPanel>(true);
    gift = world->FindObjectOfType<TimedGift>(true);
  }
  // A press at the centre of the object's rect, as a finger would.
  bool Press(GameObject* g) {
    // The rect is read right after a layout pass, so the centre is where the object stands now,
    // even if it was just shown or moved.
    ui->Layout();
    // True only if the object that took the click is `g` itself; a control that is covered, hidden
    // or refuses the press gives false. `g` must have a RectTransform.
    return ui->ClickAt(g->GetComponent<RectTransform>()->rect().center()) == g;
  }
};

TEST_F(ShopTemplatesTest, EveryReferenceIsWired) {
  LoadTemplates();
  ASSERT_TRUE(shop && popUpShop && panel && gift);
  EXPECT_EQ(shop->itemList.size(), 7u);
  for (ShopButton* b : shop->itemList) {
    EXPECT_TRUE(b->itemName && b->icon && b->quantity && b->price && b->priceIcon && b->playIcon) << b->index;
    EXPECT_TRUE(b->priceSection && b->adquiredSection) << b->index;
  }
  EXPECT_TRUE(shop->time && shop->popUp && shop->timedRewards);
  EXPECT_TRUE(popUpShop->popUp && popUpShop->title && popUpShop->message && popUpShop->button);
  EXPECT_TRUE(popUpShop->buttonIcon && popUpShop->popUpIcon && popUpShop->animation);
  EXPECT_TRUE(popUpShop->GetComponent<Image>()) << "the screen blocker";
  EXPECT_EQ(gift->gameObject().name, "TimedRewards");
  EXPECT_TRUE(panel->timer && panel->timeText && panel->claimButton && panel->slots);
  EXPECT_TRUE(panel->rewardPanel && panel->rewardIcon && panel->rewardText);
  EXPECT_TRUE(gift->content);
}

TEST_F(ShopTemplatesTest, BuyingThroughTheScreen) {
  Variables::coins = 1000;
  LoadTemplates();
  shop->ShowPopUp();
  Frames(1);
  // Item 4 costs 1000 coins and gives 10 stars, so the balance goes from exactly enough to 0.
  ASSERT_TRUE(Press(&Item(4)->gameObject()));
  // Three frames of 0.1 s for the confirmation to open before its button is pressed.
  Seconds(0.3f);
  ASSERT_TRUE(Shown(popUpShop->popUp));
  ASSERT_TRUE(Press(popUpShop->button));
  Seconds(0.3f);
  EXPECT_EQ(Variables::coins, 0);
  EXPECT_EQ(Variables::stars, 10);
  EXPECT_FALSE(Shown(popUpShop->popUp));
  EXPECT_TRUE(Shown(Item(4)->adquiredSection));
}

TEST_F(ShopTemplatesTest, ClaimingTheGiftThroughTheScreen) {
  // With a fill rate of 0 no advert loads, so the claim pays within the press itself and the
  // checks below need no waiting.
  UseAds(0);
  LoadTemplates();
  gift->gameObject().SetActive(true);
  Frames(1);
  ASSERT_EQ(panel->slotObjects().size(), RewardSettings::Find("TimedGift")->rewards.size());
  ASSERT_TRUE(Press(&panel->claimButton->gameObject()));
  EXPECT_TRUE(Shown(panel->rewardPanel));
  EXPECT_EQ(Variables::coins, 150);
  // The panel gets a frame to refresh its claim control before the second press.
  Frames(1);
  EXPECT_FALSE(Press(&panel->claimButton->gameObject())) << "the next gift is four hours away";
}

}  // namespace
}  // namespace rr::test
