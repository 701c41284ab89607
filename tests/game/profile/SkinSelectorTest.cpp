// The selector on a real racer: browsing wraps, bots never draw the shop-only costumes, the packs
// show exactly the parts of a skin, and player-property updates reach only their own racer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/GameTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/net/NetPlayer.h"
#include "engine/net/NetTypes.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/WorldLabel.h"
#include "game/character/CharacterTypes.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/SimpleCelebration.h"
#include "game/profile/SimpleCitizens.h"
#include "game/profile/SimplePeople01.h"
#include "game/profile/SkinBody.h"
#include "game/profile/SkinCatalogue.h"
#include "game/profile/SkinPart.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/SkinTypes.h"
#include "game/profile/Variables.h"
#include "game/race/BotsNames.h"
#include "game/race/RaceTypes.h"

namespace rr {
namespace {


// Drives the selector of one racer through its public calls and reads the outcome from the packs,
// the movement and combat components and the name label. Browsing, loading and drawing at random
// work on the catalogue list by index; showing a skin goes on to the packs, which switch parts and
// materials. Property updates and the bot call are made directly on the component with identities
// filled in by hand, so no network runs here. A part that is null or carries no SkinPart counts as
// not shown.
bool Shown(const GameObject* part) {
  auto* p = part ? part->GetComponent<SkinPart>() : nullptr;
  return p && p->visible();
}

// The racer is made afresh for each test and starts with the look Base, while the profile's skin
// is Hobo. Several checks rely on these two being different.
class SkinSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    // A fixed seed makes the random draws the same in each run.
    Random::InitState(7);
    // This is static and outlives a test, so it is set again here, before the racer is made.
    Variables::skinSelected = SkinName::Hobo;
    racer = world.Instantiate("Racer");
    ASSERT_NE(racer, nullptr);
    skins = racer->GetComponent<SkinSelector>();
    move = racer->GetComponent<PlayerMovement>();
    world.StepFrames(1);
  }
  SimpleCitizens& citizens() { return *skins->simpleCitizensModels; }
  SimplePeople01& people() { return *skins->simplePeople01Models; }
  SimpleCelebration& celebration() { return *skins->simpleCelebrationsModels; }
  // Adds up three yes-or-no answers; 1 means that exactly one pack is switched on.
  int VisiblePacks() {
    return citizens().gameObject().activeInHierarchy() + people().gameObject().activeInHierarchy() +
           celebration().gameObject().activeInHierarchy();
  }
  // Every piece on the rig that is drawn now belongs to a part that is shown now.
  size_t DrawnPieces() {
    // Counts single renderers, not parts, so the result is compared with the number of renderers a
    // part owns.
    size_t n = 0;
    for (SkinPart* p : racer->GetComponentsInChildren<SkinPart>(true))
      for (auto& r : p->renderers) n += r && r->isActiveAndEnabled();
    return n;
  }

  World world;
  GameObject* racer = nullptr;
  SkinSelector* skins = nullptr;
  PlayerMovement* move = nullptr;
};

TEST_F(SkinSelectorTest, BrowsingWrapsAtBothEnds) {
  ASSERT_EQ(skins->indexActual, 0);  // the profile's Hobo
  // One step back from index 0 has to land on 41, the last of the 42 entries, and the step forward
  // from there on 0 again.
  skins->PreviousSkin();
  EXPECT_EQ(skins->indexActual, 41);
  EXPECT_EQ(skins->skin, SkinName::BunnyGuy);
  skins->NextSkin();
  EXPECT_EQ(skins->indexActual, 0);
  EXPECT_EQ(skins->skin, SkinName::Hobo);
  skins->NextSkin();
  EXPECT_EQ(skins->skin, SkinName::Waitress);
}

TEST_F(SkinSelectorTest, LoadSkinSelectedFindsTheProfileSkinOrKeepsThePlace) {
  // Witch stands at index 33 of the catalogue, well away from the start, so an index reset to 0
  // would be noticed.
  Variables::skinSelected = SkinName::Witch;
  skins->LoadSkinSelected();
  EXPECT_EQ(skins->indexActual, 33);
  // A skin the list does not hold must leave the index alone: it stays at 33 from the call before.
  Variables::skinSelected = SkinName::HouseWife;  // not in the catalogue
  skins->LoadSkinSelected();
  EXPECT_EQ(skins->indexActual, 33);
  EXPECT_EQ(skins->skin, SkinName::Base) << "loading the selection shows nothing";
}

TEST_F(SkinSelectorTest, RandomSkinsNeverComeFromTheLastTen) {
  std::set<SkinName> drawn;
  const std::vector<Skin> list = SkinCatalogue::Build();
  std::set<SkinName> shopOnly;
  // With 42 entries the last ten are 32 to 41.
  for (size_t i = 32; i < list.size(); ++i) shopOnly.insert(list[i].skinName);
  // Enough draws for each of the 32 allowed skins to turn up: with an even draw the chance of
  // missing a given one is (31/32) to the power of 2000, which is practically nothing.
  for (int i = 0; i < 2000; ++i) {
    skins->ShowRandomSkin();
    drawn.insert(skins->skin);
  }
  EXPECT_TRUE(skins->skinReady);
  for (SkinName s : drawn) EXPECT_FALSE(shopOnly.count(s)) << ToString(s);
  // 42 less the ten of the tail. Together with the loop above, 32 different skins mean that the
  // whole allowed range was reached.
  EXPECT_EQ(drawn.size(), 32u) << "every other catalogue skin comes up";
}

TEST_F(SkinSelectorTest, PacksShowExactlyTheSkinsParts) {
  skins->ShowSkin(SkinName::Nerd, SkinColor::White);
  EXPECT_EQ(VisiblePacks(), 1);
  EXPECT_EQ(SkinPart::MaterialOf(citizens().BaseMesh)->path(), "SkinMaterials/SimpleCitizens_Nerd_White");
  EXPECT_EQ(SkinPart::MaterialOf(citizens().Hair)->path(), "SkinMaterials/SimpleCitizens_Nerd_White");
  EXPECT_TRUE(Shown(citizens().BaseMesh));
  EXPECT_TRUE(Shown(citizens().Hair));
  // A sample of the parts other citizens wear; Nerd has none beyond body and hair.
  for (GameObject* g : {citizens().Biker, citizens().Cap, citizens().Clown, citizens().Tourist}) EXPECT_FALSE(Shown(g));

  // Stays within the pack, so here a part is added without a change of pack.
  skins->ShowSkin(SkinName::Grandpa, SkinColor::White);
  EXPECT_TRUE(Shown(citizens().Cap));

  // Changes the pack. The body of the old one must go, although it was visible for both skins
  // before.
  skins->ShowSkin(SkinName::Waitress, SkinColor::White);
  EXPECT_EQ(VisiblePacks(), 1);
  EXPECT_FALSE(Shown(citizens().BaseMesh)) << "nothing of the previous pack stays visible";
  EXPECT_TRUE(Shown(people().Woman));
  EXPECT_FALSE(Shown(people().Prostitute));
  // The Woman part takes the skin's material along with the body, unlike a part such as the
  // Biker's.
  EXPECT_EQ(SkinPart::MaterialOf(people().Woman)->path(), "SkinMaterials/SimplePeople_Waitress_White");

  // Needs two extra parts at once: the Woman part stays from Waitress and its own joins it.
  skins->ShowSkin(SkinName::Prostitute, SkinColor::White);
  EXPECT_TRUE(Shown(people().Woman));
  EXPECT_TRUE(Shown(people().Prostitute));

  skins->ShowSkin(SkinName::Witch, SkinColor::White);
  EXPECT_EQ(VisiblePacks(), 1);
  EXPECT_TRUE(Shown(celebration().Witch));
  EXPECT_FALSE(Shown(celebration().Devil));
  EXPECT_FALSE(Shown(people().BaseMesh));
  EXPECT_EQ(SkinPart::MaterialOf(celebration().Witch)->path(), SimpleCelebration::MaterialPath(SkinName::Witch))
      << "costumes keep their own colours";
  // The count runs over the whole racer, so a leftover piece of either other pack would raise it
  // above the costume's own number.
  EXPECT_EQ(DrawnPieces(), celebration().Witch->GetComponent<SkinPart>()->renderers.size())
      << "only the costume's pieces are drawn";
  EXPECT_EQ(skins->skin, SkinName::Witch);
  // The animator's avatar has to be that of the pack now showing.
  EXPECT_EQ(skins->animator->avatar(), celebration().Avatar);
}

TEST_F(SkinSelectorTest, BikerKeepsItsOwnLeathers) {
  // Read before any skin is shown, so it is the material the part came with.
  auto leathers = SkinPart::MaterialOf(citizens().Biker);
  // Shows another skin first, so that the Biker is reached by a real change of body material and
  // not from the starting look.
  skins->ShowSkin(SkinName::Nerd, SkinColor::White);
  skins->ShowSkin(SkinName::Biker, SkinColor::White);
  EXPECT_TRUE(Shown(citizens().Biker));
  EXPECT_EQ(SkinPart::MaterialOf(citizens().Biker), leathers);
  EXPECT_EQ(SkinPart::MaterialOf(citizens().BaseMesh)->path(), "SkinMaterials/SimpleCitizens_Biker_White");
  EXPECT_EQ(SkinPart::MaterialOf(citizens().Hair)->path(), "SkinMaterials/SimpleCitizens_Biker_White");
}

TEST_F(SkinSelectorTest, EveryCatalogueSkinHasItsOwnPalette) {
  std::set<const Texture*> palettes;
  for (const Skin& s : skins->skinsList) {
    SCOPED_TRACE(s.nameToShow);
    skins->ShowSkin(s.skinName, SkinColor::White);
    // Null for names that are not costumes, which is what the choice below turns on.
    GameObject* costume = celebration().CostumeOf(s.skinName);
    // Picks the mesh that carries the skin's material: the costume itself for Witch, the second
    // pack's body for Hobo, the first pack's body for Nerd.
    auto m = costume ? SkinPart::MaterialOf(costume)
             : SkinCatalogue::PackageOf(s.skinName) == SkinPackage::SimplePeople01 ? SkinPart::MaterialOf(people().BaseMesh)
                                                                                  : SkinPart::MaterialOf(citizens().BaseMesh);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->isFallback()) << m->path();
    auto tex = Texture::Load(m->settings.texture);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), skinatlas::kSize);
    palettes.insert(tex.get());
  }
  // A set of addresses with as many members as the catalogue has skins means that no two share a
  // texture.
  EXPECT_EQ(palettes.size(), 42u);
}

// One update sent to one new racer, and the state it must be in afterwards. Base, an empty
// nickname and speed 0 together stand for a look that was not applied.
struct PropertyCase {
  const char* what;
  bool roomOwned;     // the racer is a room object (a bot the host made)
  bool isBot;
  int fromActor;      // the racer's owner is actor 2
  Properties props;
  SkinName skin;      // expected afterwards
  const char* nick;
  // 12 for rating 14, 5 where the look comes without a usable rating, 0 where no look was applied.
  float baseSpeed;
  bool ready;
};

TEST_F(SkinSelectorTest, PropertyUpdatesReachOnlyTheOwnersRacer) {
  // 14 is the number of Nerd and, separately, the rating that gives 12 m/s.
  const Properties full = {{"SKIN_SELECTED", int32_t(14)}, {"PLAYER_ID", std::string("Zed")}, {"SKIN_SPEED", int32_t(14)}};
  // Carries a skin number too, but under the ready key, so the look must stay at Base.
  const Properties ready = {{"PLAYER_READY_TO_START", int32_t(14)}};
  const PropertyCase cases[] = {
      {"owner's look", false, false, 2, full, SkinName::Nerd, "Zed", 12, false},
      {"another player's look", false, false, 3, full, SkinName::Base, "", 0, false},
      {"owner's ready mark", false, false, 2, ready, SkinName::Base, "", 0, true},
      {"another player's ready mark", false, false, 3, ready, SkinName::Base, "", 0, false},
      {"a bot ignores players", false, true, 2, full, SkinName::Base, "", 0, false},
      {"a room object has no owning player", true, false, 2, full, SkinName::Base, "", 0, false},
      {"look without a rating runs at the creation speed", false, false, 2,
       {{"SKIN_SELECTED", int32_t(14)}, {"PLAYER_ID", std::string("Zed")}}, SkinName::Nerd, "Zed", 5, false},
      {"a garbled rating likewise", false, false, 2,
       {{"SKIN_SELECTED", int32_t(14)}, {"PLAYER_ID", std::string("Zed")}, {"SKIN_SPEED", std::string("fast")}},
       SkinName::Nerd, "Zed", 5, false},
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new racer for each case, as a look, name or ready mark from the case before would hide an
    // update that was wrongly ignored.
    GameObject* r = world.Instantiate("Racer");
    world.StepFrames(1);
    auto* id = r->GetComponent<NetworkIdentity>();
    // The owner is actor 2 in each case; what varies is who sends, whether it is a room object and
    // whether it is a bot. Each of the three alone is enough to stop the update.
    id->ownerActorNr = 2;
    id->isRoomObject = c.roomOwned;
    auto* pm = r->GetComponent<PlayerMovement>();
    pm->isBot = c.isBot;
    auto* sel = r->GetComponent<SkinSelector>();
    NetPlayer from(nullptr, c.fromActor, "user", false);
    sel->OnPlayerPropertiesUpdate(from, c.props);
    EXPECT_EQ(sel->skin, c.skin);
    EXPECT_EQ(sel->raceNickName->text, c.nick);
    EXPECT_FLOAT_EQ(pm->originalSpeed, c.baseSpeed);
    EXPECT_EQ(pm->isReadyToStart, c.ready);
    // The racer is ready exactly when a look was applied. The comparison works because no case
    // expects Base as the result of an accepted update.
    EXPECT_EQ(sel->skinReady, c.skin != SkinName::Base);
    world.DestroyImmediate(r);
  }
}

TEST_F(SkinSelectorTest, BotSetUpCallActsOnlyOnItsOwnRacer) {
  GameObject* gm = world.CreateObject("GameManager");
  // The bot call takes a nickname from this list, so the component has to be in the world before
  // the call is made.
  auto* names = gm->AddComponent<BotsNames>();
  world.StepFrames(1);
  // A copy, because the call removes the drawn name from the live list.
  const std::vector<std::string> before = names->botsNicks;
  racer->GetComponent<NetworkIdentity>()->viewID = 1001;
  // Both are set to the opposite of what a bot should have, so the checks below see a real change.
  move->isMenu = true;
  move->marker->SetActive(true);

  // The number belongs to another racer, so neither the bot flag nor the look may change.
  skins->SetUpBotRPC(1002);
  EXPECT_FALSE(move->isBot);
  EXPECT_FALSE(skins->skinReady);

  skins->SetUpBotRPC(1001);
  EXPECT_TRUE(move->isBot);
  EXPECT_FALSE(move->isMenu);
  EXPECT_FALSE(move->marker->activeSelf());
  EXPECT_EQ(racer->tag, "Player");
  EXPECT_GE(move->originalSpeed, 11.f);  // ratings 12..17 give 11..13 m/s
  EXPECT_LE(move->originalSpeed, 13.f);
  EXPECT_TRUE(skins->skinReady);
  // The name used is gone from the list, so the next bot in this world draws from what is left.
  EXPECT_EQ(names->botsNicks.size(), before.size() - 1);
  EXPECT_NE(std::find(before.begin(), before.end(), skins->raceNickName->text), before.end());
}

TEST_F(SkinSelectorTest, HandsGoToCombatExceptOnTheMenu) {
  auto* combat = racer->GetComponent<PlayerCombat>();
  skins->ShowSkin(SkinName::Hobo, SkinColor::White);
  // Each pack has hand colliders of its own, so combat has to be given those of the pack now
  // showing.
  EXPECT_EQ(combat->rightHandCollider, skins->simplePeople01Models->rightHandCollider);
  EXPECT_EQ(combat->leftHandCollider, skins->simplePeople01Models->leftHandCollider);
  // Cleared first, so that anything written while on the menu would be noticed.
  combat->rightHandCollider = nullptr;
  combat->leftHandCollider = nullptr;
  skins->isMenu = true;
  // Nerd belongs to a different pack than Hobo, so off the menu this change would hand over new
  // colliders.
  skins->ShowSkin(SkinName::Nerd, SkinColor::White);
  EXPECT_EQ(combat->rightHandCollider, nullptr) << "the menu character does not punch";
  EXPECT_EQ(combat->leftHandCollider, nullptr);
}

}  // namespace
}  // namespace rr
