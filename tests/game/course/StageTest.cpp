// Course assembly: which sections a stage configuration shows (and what it makes of a bad one),
// what the shown sections create from their markers, and that hidden sections make nothing.
#include "CourseFixture.h"
#include "StageFixture.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/course/Obstacle.h"
#include "game/course/ObjetoMovil.h"
#include "game/course/Pendulum.h"
#include "game/course/Puerta.h"
#include "game/course/RandomSection.h"
#include "game/course/Spiner.h"
#include "game/course/Stage.h"
#include "game/course/StageConfig.h"
#include "game/race/NetworkManager.h"

namespace rr::test {
namespace {

// A value that cannot be read as three numbers falls back as a whole to 3, 4, 5 with one warning.
// A readable number outside its slot's list is wrapped round on its own, with a warning for each:
// among 11 sections 12 becomes 1 and -1 becomes 10, and among 3 sections 4 becomes 1. Both repairs
// can add up: a missing value with two sections per slot gives 3, 4, 5, then 1, 0, 1, so 1 + 3 = 4
// warnings.
TEST(StageConfig, ReadsThreeSectionsAndRepairsWhatIsNoUsableConfiguration) {
  using S = StageConfig::Sections;
  // Section counts per slot, not indices, so the usable numbers here run from 0 to 10.
  const S eleven{11, 11, 11};
  struct Case {
    const char* name;
    std::optional<PropertyValue> value;  // nothing: the room has no such property
    // `slots` holds how many sections each slot has, `sections` the choice expected from them.
    S slots, sections;
    size_t warnings;
  } cases[] = {
      {"0|10|7", std::string("0|10|7"), eleven, {0, 10, 7}, 0},
      {"a fourth piece is ignored", std::string("1|2|3|9"), eleven, {1, 2, 3}, 0},
      {"spaces around numbers", std::string(" 4 |5| 6"), eleven, {4, 5, 6}, 0},
      {"missing", std::nullopt, eleven, {3, 4, 5}, 1},
      {"not text", PropertyValue(int32_t{345}), eleven, {3, 4, 5}, 1},
      {"two pieces", std::string("1|2"), eleven, {3, 4, 5}, 1},
      {"not a number", std::string("1|two|3"), eleven, {3, 4, 5}, 1},
      {"empty", std::string(""), eleven, {3, 4, 5}, 1},
      {"past a slot's list, and negative", std::string("12|-1|10"), eleven, {1, 10, 10}, 2},
      {"a slot shorter than the numbers", std::string("0|4|9"), S{11, 3, 11}, {0, 1, 9}, 1},
      {"the offline course on short slots", std::nullopt, S{2, 2, 2}, {1, 0, 1}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null pointer stands for the missing property; otherwise the pointer goes to the value held
    // in the case itself.
    const StageConfig::Choice got = StageConfig::Resolve(c.value ? &*c.value : nullptr, c.slots);
    EXPECT_EQ(got.sections, c.sections);
    EXPECT_EQ(got.warnings.size(), c.warnings);
  }
}

class StageTest : public CourseTest {
 protected:
  // Loading alone is not enough to check the course: the tests step the world afterwards, so that
  // the stage shows its sections and makes their obstacles.
  Stage* Load(const SectionContents& contents = {}, bool gameManager = false) {
    SceneLoader::LoadDocument(world, CourseDocument(contents, gameManager));
    return world.FindObjectOfType<Stage>();
  }
  // The index of the section each slot shows; -1 where none or more than one is shown.
  static std::vector<int> Shown(Stage& stage) {
    std::vector<int> out;
    for (RandomSection* slot : stage.Slots()) {
      // The count is kept beside the index because the index alone would hide a double: with
      // sections 3 and 4 both active, `shown` ends at 4 but `count` is 2, so the slot reports -1.
      int shown = -1, count = 0;
      for (size_t k = 0; k < slot->sections.size(); ++k)
        if (slot->sections[k]->activeSelf()) shown = static_cast<int>(k), ++count;
      out.push_back(count == 1 ? shown : -1);
    }
    return out;
  }
  template <class T>
  std::vector<T*> All() { return world.FindObjectsOfType<T>(); }
};

TEST_F(StageTest, WithoutARoomTheCourseIsSections345UnderOneOfTheFirstThreeSkies) {
  for (bool gameManager : {false, true}) {  // no race controller (the gym), or one whose switch is off
    SCOPED_TRACE(gameManager ? "online off" : "no race controller");
    // A new world per round, so the course of the round before cannot be the one found.
    World fresh;
    fresh.MakeCurrent();
    SceneLoader::LoadDocument(fresh, CourseDocument({}, gameManager, false));
    fresh.Tick(kStep);
    EXPECT_EQ(Shown(*fresh.FindObjectOfType<Stage>()), (std::vector<int>{3, 4, 5}));
    // With no skybox set the path becomes empty, which fails the check below instead of crashing.
    // The document lists four skies, so Basic/Red, the fourth, fails it too.
    const std::string sky = RenderSettings::skybox() ? RenderSettings::skybox()->path() : "";
    EXPECT_TRUE(sky == "Skies/Day" || sky == "Skies/Dusk" || sky == "Skies/Sunset") << sky;
  }
  // The worlds made current in the loop are gone by now, so the fixture's own world has to become
  // the current one again.
  world.MakeCurrent();
}

TEST_F(StageTest, TheConfigurationPicksOneSectionPerSlotAndHidesTheOthers) {
  struct Case {
    const char* config;
    std::vector<int> shown;
  } cases[] = {{"0|10|7", {0, 10, 7}}, {"1|2|3|9", {1, 2, 3}}, {"10|10|10", {10, 10, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    World fresh;
    fresh.MakeCurrent();
    // The override belongs to the class, not to a world: it must be set before the stage picks its
    // sections, and cleared after the tick or it would carry over into later rounds and tests.
    NetworkManager::stageOverride = c.config;
    SceneLoader::LoadDocument(fresh, CourseDocument({}));
    fresh.Tick(kStep);
    NetworkManager::stageOverride.clear();
    EXPECT_EQ(Shown(*fresh.FindObjectOfType<Stage>()), c.shown);
  }
  world.MakeCurrent();
}

TEST_F(StageTest, AShownSectionCreatesOneObstacleOfItsKindPerMarker) {
  const char* kinds[] = {"Stick", "Door_Horizontal", "Door_Horizontal_Esc", "Door_Vertical",
                         "Spinner", "Spinner_Double", "Spinner_Double_Large", "Pendulum"};
  // With no room the course is 3, 4, 5, so slot index 1 shows section 4 and section 0 is hidden in
  // all three slots. Every marker gets both `speed` and `inverval`, whichever of them its kind is
  // checked for below.
  Stage* stage = Load([&](int slot, int section) {
    nlohmann::json kids = nlohmann::json::array();
    if (slot == 1 && section == 4)  // the shown section of the second slot, at z 100
      for (int i = 0; i < 8; ++i)
        kids.push_back(ObstacleMarker(kinds[i], static_cast<float>(i) * 10, 5, {{"speed", 7}, {"inverval", 2}}));
    if (section == 0) kids.push_back(ObstacleMarker("Stick", 0, 50));  // hidden: never made
    return kids;
  });
  ASSERT_NE(stage, nullptr);
  Steps(1);
  // The three hidden Stick markers, one per slot, would make this 11.
  ASSERT_EQ(All<Obstacle>().size(), 8u) << "the markers of shown sections only";
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(kinds[i]);
    GameObject* made = nullptr;
    // Markers are named with a "Marker" suffix, so an exact match on the kind finds the created
    // obstacle.
    for (const auto& o : world.objects())
      if (o->name == kinds[i] && !o->GetComponent<Obstacle>()) made = o.get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), nullptr) << "not made a child of the section";
    EXPECT_NEAR(made->transform().position().x, static_cast<float>(i) * 10, 0.5f);
    // The slot stands at z 100 and the marker at 5 within it, so 105 shows that the slot's offset
    // was applied.
    EXPECT_NEAR(made->transform().position().z, 105, 0.5f) << "at the marker, in world space";
    if (auto* bar = made->GetComponent<ObjetoMovil>()) EXPECT_EQ(bar->speed, 7);
    else if (auto* door = made->GetComponent<Puerta>()) EXPECT_EQ(door->inverval, 2);
    else if (auto* spinner = made->GetComponent<Spiner>()) EXPECT_EQ(spinner->speed, 7);
    else if (auto* pendulum = made->GetComponent<Pendulum>()) EXPECT_EQ(pendulum->speed, 7);
    else ADD_FAILURE() << "no obstacle component";
  }
  // The lookup by name above would not notice a second copy of a kind; these totals do, 1 + 3 + 3
  // + 1 for the eight markers.
  EXPECT_EQ(All<ObjetoMovil>().size(), 1u);
  EXPECT_EQ(All<Puerta>().size(), 3u);
  EXPECT_EQ(All<Spiner>().size(), 3u);
  EXPECT_EQ(All<Pendulum>().size(), 1u);
}

// A stretch that belongs to no slot (the last gate before the finish line) is on every course.
TEST_F(StageTest, AStretchOutsideTheSlotsHasItsObstaclesMadeToo) {
  nlohmann::json doc = CourseDocument({});
  // CourseDocument adds the course object last, so `back()` is the stage and Finale becomes a
  // sibling of its slots. It is not marked inactive, unlike the slots' sections, and its parent
  // has no offset, so the door's local z of 350 is also its world z.
  doc["objects"].back()["children"].push_back(
      {{"name", "Finale"},
       {"components", {{{"type", "Seccion"}}}},
       {"children", {ObstacleMarker("Door_Vertical", 3, 350, {{"inverval", 2}})}}});
  SceneLoader::LoadDocument(world, doc);
  Steps(1);
  const auto doors = All<Puerta>();
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_NEAR(doors[0]->transform().position().z, 350, 0.5f);
  EXPECT_EQ(doors[0]->inverval, 2);
}

TEST_F(StageTest, PickupPointsOfHiddenSectionsMakeNoItem) {
  // Slot index 1 gets a point in section 4, which is shown, and one in section 0, which is hidden;
  // a second item would therefore come from the hidden one.
  Load([](int slot, int section) {
    if (slot != 1 || (section != 0 && section != 4)) return nlohmann::json();
    return nlohmann::json::array({{{"template", "PickupPoint"}, {"position", {0, 0.2, 10}}}});
  });
  Steps(2);
  int items = 0;
  // Each comparison adds 0 or 1; objects already destroyed may still be listed, so they are left
  // out.
  for (const auto& o : world.objects()) items += o->name == "Coins" && !o->destroyed();
  EXPECT_EQ(items, 1) << "only the shown section's point (4 of slot 2) made one";
}

}  // namespace
}  // namespace rr::test
