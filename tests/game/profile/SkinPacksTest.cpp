// The three model packs on a real racer, for all 45 names: which parts each skin shows, which
// material it loads (and in which colour), and that no two names look the same.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/GameTypes.h"
#include "game/profile/SimpleCelebration.h"
#include "game/profile/SimpleCitizens.h"
#include "game/profile/SimplePeople01.h"
#include "game/profile/SkinAtlas.h"
#include "game/profile/SkinCatalogue.h"
#include "game/profile/SkinPart.h"
#include "game/profile/SkinSelector.h"

namespace rr {
namespace {

// Dresses one racer in skin after skin and compares what is drawn with a table written out by
// hand. ShowSkin on the selector picks the pack, switches its parts and loads materials; Shown and
// Look then read the result back from the SkinPart components. The tests go from parts to material
// paths, to the textures behind those paths, and end by checking that each name has a look of its
// own. The count is also the bound of the loops that cast a number to SkinName, so the names have
// to run from 0 to 44 without a gap.
constexpr int kSkinNames = 45;

// Each test gets a new world and racer, so a material put on a part in one test does not reach the
// next. Within a test the look stays until the next ShowSkin, and several tests rely on that.
class SkinPacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    racer = world.Instantiate("Racer");
    ASSERT_NE(racer, nullptr);
    skins = racer->GetComponent<SkinSelector>();
    world.StepFrames(1);
  }
  // "Pack/Part" of every part drawn now.
  std::set<std::string> Shown() {
    // The pack's name has to be in the key because part names repeat: SimpleCitizens and
    // SimplePeople01 both have a BaseMesh.
    std::set<std::string> out;
    // With true the search also returns parts in packs that are switched off; visible() then
    // decides which of them count.
    for (SkinPart* p : racer->GetComponentsInChildren<SkinPart>(true))
      if (p->visible()) out.insert(p->transform().parent()->gameObject().name + "/" + p->gameObject().name);
    return out;
  }
  // What the racer shows: each drawn part with its material.
  std::set<std::pair<std::string, std::string>> Look() {
    // The pack is left out here, as the material path already separates equal part names: a
    // BaseMesh carries a SimpleCitizens path in one pack and a SimplePeople path in the other. A
    // part without a material counts with an empty path.
    std::set<std::pair<std::string, std::string>> out;
    for (SkinPart* p : racer->GetComponentsInChildren<SkinPart>(true))
      if (p->visible()) out.insert({p->gameObject().name, p->material() ? p->material()->path() : ""});
    return out;
  }

  World world;
  GameObject* racer = nullptr;
  SkinSelector* skins = nullptr;
};

// One name with the full list of parts it may show, each written as Shown writes it.
struct PackRow {
  SkinName name;
  std::vector<const char*> parts;
};

// The packs' tables, written out for every name.
const std::vector<PackRow>& PackTable() {
  // Built on the first call and kept, so the reference handed out stays valid. The rows are 17
  // names for SimpleCitizens, 18 for SimplePeople01 and 10 for SimpleCelebration.
  static const std::vector<PackRow> rows = {
      {SkinName::Base, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair"}},
      {SkinName::Biker, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Biker"}},
      {SkinName::Cheerleader, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Cheerleader"}},
      {SkinName::Clown, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Clown"}},
      {SkinName::Emo, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Emo"}},
      {SkinName::Footballer, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Footballer"}},
      {SkinName::Grandma, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Grandma"}},
      {SkinName::Hippie, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Hippie"}},
      {SkinName::Luchador, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Luchador"}},
      {SkinName::Mountie, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Mountie"}},
      {SkinName::Runner, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Runner"}},
      {SkinName::ShopKeeper, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/ShopKeeper"}},
      {SkinName::Tourist, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Tourist"}},
      {SkinName::Grandpa, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair", "SimpleCitizens/Cap"}},
      {SkinName::Nerd, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair"}},
      {SkinName::Prisoner, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair"}},
      {SkinName::Racer, {"SimpleCitizens/BaseMesh", "SimpleCitizens/Hair"}},
      {SkinName::BusinessMan, {"SimplePeople01/BaseMesh", "SimplePeople01/BusinessMan"}},
      {SkinName::FireFighter, {"SimplePeople01/BaseMesh", "SimplePeople01/FireFighter"}},
      {SkinName::Hobo, {"SimplePeople01/BaseMesh", "SimplePeople01/Hobo"}},
      {SkinName::Pimp, {"SimplePeople01/BaseMesh", "SimplePeople01/Pimp"}},
      {SkinName::Police, {"SimplePeople01/BaseMesh", "SimplePeople01/Police"}},
      {SkinName::Prostitute, {"SimplePeople01/BaseMesh", "SimplePeople01/Prostitute", "SimplePeople01/Woman"}},
      {SkinName::Punk, {"SimplePeople01/BaseMesh", "SimplePeople01/Punk"}},
      {SkinName::RiotCop, {"SimplePeople01/BaseMesh", "SimplePeople01/RiotCop"}},
      {SkinName::Roadworker, {"SimplePeople01/BaseMesh", "SimplePeople01/Roadworker"}},
      {SkinName::Robber, {"SimplePeople01/BaseMesh", "SimplePeople01/Robber"}},
      {SkinName::Sheriff, {"SimplePeople01/BaseMesh", "SimplePeople01/Sheriff"}},
      {SkinName::StreetMan, {"SimplePeople01/BaseMesh", "SimplePeople01/StreetMan"}},
      {SkinName::Trucker, {"SimplePeople01/BaseMesh", "SimplePeople01/Trucker"}},
      {SkinName::Woman, {"SimplePeople01/BaseMesh"}},
      {SkinName::BeachBabe, {"SimplePeople01/BaseMesh", "SimplePeople01/Woman"}},
      {SkinName::Doctor, {"SimplePeople01/BaseMesh", "SimplePeople01/Woman"}},
      {SkinName::HouseWife, {"SimplePeople01/BaseMesh"}},
      {SkinName::Waitress, {"SimplePeople01/BaseMesh", "SimplePeople01/Woman"}},
      {SkinName::Devil, {"SimpleCelebration/Devil"}},
      {SkinName::DayOfTheDead, {"SimpleCelebration/DayOfTheDead"}},
      {SkinName::BunnyGuy, {"SimpleCelebration/BunnyGuy"}},
      {SkinName::ChristmasElf, {"SimpleCelebration/ChristmasElf"}},
      {SkinName::Frankestein, {"SimpleCelebration/Frankestein"}},
      {SkinName::Leprechaun, {"SimpleCelebration/Leprechaun"}},
      {SkinName::Santa, {"SimpleCelebration/Santa"}},
      {SkinName::UncleSam, {"SimpleCelebration/UncleSam"}},
      {SkinName::Dracula, {"SimpleCelebration/Dracula"}},
      {SkinName::Witch, {"SimpleCelebration/Witch"}},
  };
  return rows;
}

TEST_F(SkinPacksTest, EveryNameShowsExactlyItsParts) {
  // A name added to the enum and the constant but not to the table fails here, before the loop
  // could pass it over.
  ASSERT_EQ(PackTable().size(), static_cast<size_t>(kSkinNames));
  // Twice round, each time coming from the previous name: whatever pack showed before, none of
  // its parts stay up.
  for (int round = 0; round < 2; ++round)
    for (const PackRow& row : PackTable()) {
      SCOPED_TRACE(ToString(row.name));
      skins->ShowSkin(row.name, SkinColor::White);
      // Comparing whole sets catches a missing part as well as one left over, and the order within
      // a row does not matter. Base, Nerd, Prisoner and Racer expect the same two parts; what
      // tells them apart is tested further down.
      EXPECT_EQ(Shown(), std::set<std::string>(row.parts.begin(), row.parts.end()));
      EXPECT_EQ(skins->skin, row.name);
    }
}

TEST_F(SkinPacksTest, SwitchingPacksLeavesNothingOfTheOldOneVisible) {
  // One name from each pack gives nine pairs, among them a pack followed by itself. Prostitute is
  // the one with the most parts, three.
  const SkinName onePerPack[] = {SkinName::Clown, SkinName::Prostitute, SkinName::Santa};
  for (SkinName from : onePerPack)
    for (SkinName to : onePerPack) {
      SCOPED_TRACE(ToString(from) + " then " + ToString(to));
      skins->ShowSkin(from, SkinColor::White);
      skins->ShowSkin(to, SkinColor::White);
      const std::string pack = ToString(SkinCatalogue::PackageOf(to));
      // The text before the slash is the pack object's name, so ToString of the package and the
      // names in the template have to stay the same.
      for (const std::string& part : Shown()) EXPECT_EQ(part.substr(0, part.find('/')), pack) << part;
      // Counts the renderers themselves instead of asking the parts, so a mesh left switched on
      // shows up even if its part reports itself hidden. Santa must give 1 and Prostitute 3.
      size_t drawn = 0;
      for (GameObject* packObject : {&skins->simpleCitizensModels->gameObject(), &skins->simplePeople01Models->gameObject(),
                                     &skins->simpleCelebrationsModels->gameObject()})
        for (MeshRenderer* r : packObject->GetComponentsInChildren<MeshRenderer>(true)) drawn += r->isActiveAndEnabled();
      EXPECT_EQ(drawn, Shown().size()) << "one renderer per shown part";
    }
}

TEST_F(SkinPacksTest, MaterialPathsFollowThePackNameAndColour) {
  struct PathCase {
    SkinName name;
    SkinColor color;
    const char* path;
  };
  // The second pack's files start with SimplePeople, without the 01 of its object and package
  // name.
  const PathCase cases[] = {
      {SkinName::Nerd, SkinColor::White, "SkinMaterials/SimpleCitizens_Nerd_White"},
      {SkinName::Grandpa, SkinColor::Brown, "SkinMaterials/SimpleCitizens_Grandpa_Brown"},
      {SkinName::Hobo, SkinColor::White, "SkinMaterials/SimplePeople_Hobo_White"},
      {SkinName::HouseWife, SkinColor::Black, "SkinMaterials/SimplePeople_HouseWife_Black"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    skins->ShowSkin(c.name, c.color);
    const bool citizens = SkinCatalogue::PackageOf(c.name) == SkinPackage::SimpleCitizens;
    // The body mesh is the part to look at because both packs have one and it takes the skin's
    // material; the costume pack is not among these cases.
    GameObject* base = citizens ? skins->simpleCitizensModels->BaseMesh : skins->simplePeople01Models->BaseMesh;
    EXPECT_EQ(SkinPart::MaterialOf(base)->path(), c.path);
    // The citizens' hair is a part of its own and has to change together with the body. The second
    // pack has no such part.
    if (citizens) {
      EXPECT_EQ(SkinPart::MaterialOf(skins->simpleCitizensModels->Hair)->path(), c.path);
    }
  }
}

// Every skin of the first two packs has its material in every colour, each with a texture of
// its own in the layout the pieces read; the costumes have one each.
TEST_F(SkinPacksTest, EveryMaterialIsThereWithItsOwnTexture) {
  // Holds addresses, so two paths that lead to the same Texture object collide on insert.
  std::set<const Texture*> textures;
  // An ASSERT inside the lambda leaves only the lambda, so after a bad path the loop still goes on
  // to the others. For that the lambda has to return void.
  auto check = [&](const std::string& path) {
    SCOPED_TRACE(path);
    auto m = Material::Load(path);
    // A load that finds nothing is recognised by this flag, so the path is rejected before its
    // texture is looked at.
    ASSERT_FALSE(m->isFallback());
    auto tex = Texture::Load(m->settings.texture);
    ASSERT_NE(tex, nullptr);
    // The pieces' texture coordinates are laid out for a square of this size; a picture of another
    // size would not match the atlas.
    EXPECT_EQ(tex->width(), skinatlas::kSize);
    EXPECT_EQ(tex->height(), skinatlas::kSize);
    EXPECT_TRUE(textures.insert(tex.get()).second) << "shares its texture";
  };
  for (int i = 0; i < kSkinNames; ++i) {
    const auto name = static_cast<SkinName>(i);
    switch (SkinCatalogue::PackageOf(name)) {
      case SkinPackage::SimpleCitizens:
        for (SkinColor c : {SkinColor::White, SkinColor::Brown, SkinColor::Black}) check(SimpleCitizens::MaterialPath(name, c));
        break;
      case SkinPackage::SimplePeople01:
        for (SkinColor c : {SkinColor::White, SkinColor::Brown, SkinColor::Black}) check(SimplePeople01::MaterialPath(name, c));
        break;
      // What remains is the costume pack, whose paths take no colour.
      default: check(SimpleCelebration::MaterialPath(name));
    }
  }
  // 35 names in three colours make 105, and the ten costumes bring it to 115.
  EXPECT_EQ(textures.size(), 35u * 3 + 10);
}

TEST_F(SkinPacksTest, CostumesLoadNoMaterial) {
  // A costume keeps whatever material it carries: nothing is loaded onto it or the other packs.
  auto mine = std::make_shared<Material>("costume's own", MaterialSettings{});
  // A material made here can be recognised by its pointer, so any load onto the Witch part would
  // show as a different one.
  SkinPart::SetMaterialOn(skins->simpleCelebrationsModels->Witch, mine);
  // Puts a known material on the citizens' body first, so that the loop can tell whether showing a
  // costume touches a pack that is now hidden.
  skins->ShowSkin(SkinName::Nerd, SkinColor::White);
  const auto citizens = SkinPart::MaterialOf(skins->simpleCitizensModels->BaseMesh);
  for (SkinColor c : {SkinColor::White, SkinColor::Black}) {
    skins->ShowSkin(SkinName::Witch, c);
    EXPECT_EQ(SkinPart::MaterialOf(skins->simpleCelebrationsModels->Witch), mine);
    EXPECT_EQ(SkinPart::MaterialOf(skins->simpleCitizensModels->BaseMesh), citizens);
  }
}

// The first two packs' skin colours change the skin, not the clothes: the Biker's own part keeps
// the material it was built with whatever colour the body takes.
TEST_F(SkinPacksTest, BikerKeepsItsPartsMaterialInEveryColour) {
  // Taken before the first ShowSkin, so this is the material the part was built with.
  const auto leathers = SkinPart::MaterialOf(skins->simpleCitizensModels->Biker);
  for (SkinColor c : {SkinColor::White, SkinColor::Brown, SkinColor::Black}) {
    skins->ShowSkin(SkinName::Biker, c);
    EXPECT_EQ(SkinPart::MaterialOf(skins->simpleCitizensModels->Biker), leathers);
    // Shows that the colour did take effect on the body; without this the unchanged leathers would
    // prove nothing.
    EXPECT_EQ(SkinPart::MaterialOf(skins->simpleCitizensModels->BaseMesh)->path(),
              SimpleCitizens::MaterialPath(SkinName::Biker, c));
  }
}

// The packs give a part of its own only to some names; the others are told apart by their
// material. Either way no two of the 45 names show the same thing.
TEST_F(SkinPacksTest, NoTwoNamesLookTheSame) {
  // Maps each look to the first name that had it.
  std::map<std::set<std::pair<std::string, std::string>>, SkinName> seen;
  for (int i = 0; i < kSkinNames; ++i) {
    const auto name = static_cast<SkinName>(i);
    skins->ShowSkin(name, SkinColor::White);
    // If the look is already there, emplace inserts nothing and returns the earlier entry, so the
    // message can name both skins. Woman and HouseWife, for example, both show just a BaseMesh and
    // differ only in its material path.
    auto [it, fresh] = seen.emplace(Look(), name);
    EXPECT_TRUE(fresh) << ToString(name) << " looks like " << ToString(it->second);
  }
}

}  // namespace
}  // namespace rr
