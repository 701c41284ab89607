// Pick-ups: a point makes its item and another one a while after it was taken, of a drawn kind
// where a random flag says so; an item pays only the device's own racer, once, and saves coins and
// stars at once.
#include <fstream>
#include <set>

#include "CourseFixture.h"
#include "engine/animation/Animation.h"
#include "game/character/BoostUI.h"
#include "game/common/Effects.h"
#include "game/course/CollectableInstance.h"
#include "game/course/CollectableItems.h"
#include "game/profile/Variables.h"
#include "game/race/UI_Race.h"

namespace rr::test {
namespace {

// Runs pick-up points in a small physics world and checks what a taken item pays, shows and leaves
// behind. A test makes a point and its first item through Point, brings in a racer standing away
// from it, then drops the racer onto the item with Take, which works from the point's position.
// Results are read from the static totals in Variables, the profile file on disk, the fields of
// the racer and the HUD, or a Ref to the item, which turns false once the item is destroyed.
class CollectablesTest : public CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    Floor();
    // The totals are static and outlive a test, so without this the exact amounts checked below
    // would include an earlier test's pay.
    Variables::coins = 0;
    Variables::stars = 0;
  }
  // A point of `kind` at z 10 that has made its first item.
  CollectableInstance* Point(CollectableType kind, float respawn = 5) {
    GameObject* g = Make("PickupPoint", {0, 0.2f, 10});
    auto* p = g->GetComponent<CollectableInstance>();
    p->type = kind;
    p->respawnTime = respawn;
    // One step is enough for the point to make its item. The check after it cannot be an ASSERT,
    // which needs a function returning void.
    Steps(1);
    EXPECT_TRUE(p->collectableInstance);
    return p;
  }
  // Puts a racer onto the point's item.
  void Take(PlayerMovement& racer, CollectableInstance& p) {
    // Takes back the 0.2 the point is raised by, so a point at (0, 0.2, 10) puts the racer at (0,
    // 0, 10), on the floor's top.
    racer.GetComponent<Rigidbody>()->SetPosition(p.transform().position() - Vector3(0, 0.2f, 0));
    Steps(2);
  }
  static std::string SavedProfile(const std::filesystem::path& dir) {
    // A file that is not there reads as an empty string, so a search in it finds nothing and the
    // caller's check fails.
    std::ifstream in(dir / Variables::kFileName);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(CollectablesTest, ATakenItemIsReplacedAboutOneSecondPlusTheRespawnTimeLater) {
  CollectableInstance* p = Point(CollectableType::Coins, 5);
  Ref<GameObject> first = p->collectableInstance;
  PlayerMovement* racer = Racer({0, 0, 0});
  Take(*racer, *p);
  const double taken = Time::fixedTime;
  // Out of the way, or the racer would be standing there to take the replacement as well.
  racer->GetComponent<Rigidbody>()->SetPosition({8, 0, 0});
  double gone = -1, replaced = -1;
  // The 8 s limit ends the loop if no replacement comes; the time then stays -1 and fails its
  // check.
  while (Time::fixedTime - taken < 8 && replaced < 0) {
    Steps(1);
    if (!first && gone < 0) gone = Time::fixedTime - taken;
    if (p->collectableInstance && p->collectableInstance != first.get()) replaced = Time::fixedTime - taken;
  }
  EXPECT_NEAR(gone, 1, 0.05);
  // 1 s for the taken item to go plus the respawn time of 5. The clock starts after Take's two
  // steps, up to 0.04 s behind the touch, which the tolerance covers.
  EXPECT_NEAR(replaced, 6, 0.1);
  EXPECT_TRUE(p->isActive);
}

TEST_F(CollectablesTest, RandomPointsDrawTheirKindAndABoostFlagWins) {
  using K = CollectableType;
  struct Case {
    bool randomCollectable, randomBoost;
    std::set<K> kinds;
  } cases[] = {
      {true, false, {K::Coins, K::Stars}},
      {false, true, {K::Speed, K::Jump}},
      {true, true, {K::Speed, K::Jump}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.randomCollectable) + std::to_string(c.randomBoost));
    CollectableInstance* p = Point(CollectableType::Coins);
    p->randomCollectable = c.randomCollectable;
    p->randomBoost = c.randomBoost;
    std::set<K> seen;
    // If both kinds are equally likely, 40 draws miss one of them with a chance of 2 in 2^40, so
    // the test does not fail by bad luck.
    for (int i = 0; i < 40; ++i) {
      // CreateItem is called directly to skip the respawn wait, so the current item has to be
      // cleared by hand first.
      world.DestroyImmediate(p->collectableInstance.get());
      p->CreateItem();
      seen.insert(p->type);
      EXPECT_EQ(p->collectableInstance->name, ToString(p->type)) << "the template named after the kind";
    }
    // The sets must be equal: a kind that was not drawn fails, and so does one outside the row,
    // such as the Coins the point started with in the two boost rows.
    EXPECT_EQ(seen, c.kinds);
    world.DestroyImmediate(p->collectableInstance.get());
    world.DestroyImmediate(&p->gameObject());
  }
}

TEST_F(CollectablesTest, OnlyTheLocalRacerIsPaidAndOnlyOnce) {
  struct Case {
    const char* who;
    bool local;
    int coins;
  } cases[] = {{"the local racer", true, 10}, {"a bot or another player's racer", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // The first row leaves 10 here, which would make the second row's 0 fail.
    Variables::coins = 0;
    CollectableInstance* p = Point(CollectableType::Coins);
    Ref<GameObject> item = p->collectableInstance;
    ASSERT_EQ(item->GetComponent<CollectableItems>()->value, 10);
    PlayerMovement* racer = Racer({0, 0, 0}, c.local);
    Take(*racer, *p);
    EXPECT_EQ(Variables::coins, c.coins) << "its solid and its trigger collider take it once";
    EXPECT_EQ(item->GetComponent<Animation>()->currentClip(), CollectableItems::kTakenClip);
    // Just past the one second a taken item stays.
    Seconds(1.1f);
    EXPECT_FALSE(item) << "gone for everybody either way";
    world.DestroyImmediate(&racer->gameObject());
    world.DestroyImmediate(&p->gameObject());
  }
}

// In a room the removal goes through the network: a second one for the same item was refused
// and logged in every race where racers ran over an item one after another.
TEST_F(CollectablesTest, RacersTouchingAnItemOneAfterAnotherTakeItOnce) {
  CollectableInstance* p = Point(CollectableType::Coins);
  Ref<GameObject> item = p->collectableInstance;
  PlayerMovement* first = Racer({0, 0, 0}, true);
  Take(*first, *p);
  // Only the second racer may be on the item now. It gets there a few steps later, well within the
  // second the taken item stays, so it does touch an item already taken.
  first->GetComponent<Rigidbody>()->SetPosition({0, 0, 30});
  PlayerMovement* second = Racer({0, 0, 0}, false);
  Take(*second, *p);
  int sparkles = 0;
  // A second take would add a second sparkle, so the number of live ones tells how often the item
  // was taken.
  for (const auto& g : world.objects())
    if (!g->destroyed() && g->name == "FX " + std::string(Effects::kPickupSparkle)) ++sparkles;
  EXPECT_EQ(sparkles, 1);
  Seconds(1.1f);
  EXPECT_FALSE(item);
}

TEST_F(CollectablesTest, CoinsAndStarsAreSavedTheMomentTheyAreTaken) {
  struct Case {
    CollectableType kind;
    const char* saved;
  } cases[] = {{CollectableType::Coins, "\"coins\":10"}, {CollectableType::Stars, "\"stars\":1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    CollectableInstance* p = Point(c.kind);
    PlayerMovement* racer = Racer({0, 0, 0});
    Take(*racer, *p);
    EXPECT_NE(SavedProfile(dataDir).find(c.saved), std::string::npos) << SavedProfile(dataDir);
    // The point may stay: its item is already taken and the next is due only about 6 s later, so
    // the second row's racer finds just the stars.
    world.DestroyImmediate(&racer->gameObject());
  }
}

TEST_F(CollectablesTest, ABoostGoesToTheRacerAndItsIconToTheHud) {
  GameObject* hud = world.CreateObject("GameManager");
  auto* ui = hud->AddComponent<UI_Race>();
  ui->boost = world.CreateObject("Boost");
  auto* panel = ui->boost->AddComponent<BoostUI>();
  CollectableInstance* p = Point(CollectableType::Speed);
  auto* item = p->collectableInstance->GetComponent<CollectableItems>();
  // Two different numbers, set before the take, so that speed and time mixed up on the way would
  // show.
  item->value = 3;
  item->tiempoBoost = 4;
  PlayerMovement* racer = Racer({0, 0, 0});
  Take(*racer, *p);
  EXPECT_TRUE(racer->boostActive);
  EXPECT_EQ(racer->boostSpeed, 3);
  EXPECT_EQ(racer->boostMaxTime, 4);
  EXPECT_TRUE(panel->isActive);
  EXPECT_EQ(panel->maxTime, 4);
}

TEST_F(CollectablesTest, SomethingThatIsNoRacerLeavesTheItemToBeTakenLater) {
  CollectableInstance* p = Point(CollectableType::Coins);
  Ref<GameObject> item = p->collectableInstance;
  GameObject* thing = world.CreateObject("Thing");  // a body of the course rolling through it
  // Kinematic, so it does not fall and stays at the item for the whole wait.
  thing->AddComponent<Rigidbody>()->isKinematic = true;
  auto* box = thing->AddComponent<BoxCollider>();
  box->isTrigger = true;
  thing->transform().SetPosition(p->transform().position() + Vector3(0, 1, 0));
  // Twice the second a taken item stays, so an item still there was not taken.
  Seconds(2);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetComponent<Animation>()->currentClip(), "CollectableBob") << "no pick-up clip";
  EXPECT_FALSE(p->isActive) << "the point waits for it to go";
  world.DestroyImmediate(thing);
  PlayerMovement* racer = Racer({0, 0, 0});
  Take(*racer, *p);
  EXPECT_EQ(Variables::coins, 10);
}

}  // namespace
}  // namespace rr::test
