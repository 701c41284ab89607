// Every stage configuration a room can draw builds a course a racer can run: each of the 11
// entries of each slot, shown in its slot, is a section with a checkpoint at its start over floor
// at height 0 (where a respawn puts racers), a fall zone under every place a racer can drop from,
// bot markers, and a full-width floor at height 0 at both ends so it joins whatever comes before
// and after it. Read from the data alone: no racer runs here (the balance tool does that).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/character/BotCollider.h"
#include "game/course/RandomSection.h"
#include "game/course/Seccion.h"
#include "game/course/Stage.h"
#include "game/race/RespawnPoint.h"
#include "game/race/Respawner.h"

namespace rr {
namespace {

constexpr float kSlotLength = 110;     // m: every section of a slot, entry to exit
constexpr float kSlotOrigins[] = {10, 120, 230};
constexpr float kFinishFrom = 340;     // m: where the finish area starts
constexpr float kTrackHalfWidth = 12;  // m: the floor at the joins runs from x -12 to 12
constexpr float kLowestFall = -20;     // m: a fall zone must catch a racer above this height
constexpr float kLowestFloor = -6;     // m: ground below this is scenery a racer must not land on

// A box collider's extent in world space (the course's boxes are turned about x at most, so the
// corners bound it well enough for "is this point inside").
struct SlotBox {
  Vector3 min, max;
  bool Holds(float x, float z) const { return x >= min.x && x <= max.x && z >= min.z && z <= max.z; }
};

SlotBox WorldBox(BoxCollider& box) {
  SlotBox b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  const Transform& t = box.transform();
  for (int i = 0; i < 8; ++i) {
    const Vector3 local{box.center.x + box.size.x * ((i & 1) ? 0.5f : -0.5f),
                        box.center.y + box.size.y * ((i & 2) ? 0.5f : -0.5f),
                        box.center.z + box.size.z * ((i & 4) ? 0.5f : -0.5f)};
    const Vector3 p = t.TransformPoint(local);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

class SlotSectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    world.MakeCurrent();
    world.GetOrAddSystem<PhysicsWorld>();
    ground = 1u << Layers::NameToLayer("Ground");
  }

  // Shows exactly `section` of its slot (as the stage does, without making its obstacles) and lets
  // the physics world see the change.
  void ShowOnly(RandomSection& slot, GameObject* section) {
    for (GameObject* s : slot.sections) s->SetActive(s == section);
    world.Tick(0.02f);
  }
  bool FloorTop(float x, float z, float& top) const {
    RaycastHit hit;
    if (!Physics::Raycast({x, 30, z}, {0, -1, 0}, 60, ground, &hit)) return false;
    top = hit.point.y;
    return true;
  }
  // A fall zone lies under (x, z) above `landing` (the first solid thing below, or the lowest
  // height a racer may fall to), so a racer dropping there is caught before it lands.
  bool FallZoneUnder(float x, float z, float landing = kLowestFall) const {
    for (Respawner* r : world.FindObjectsOfType<Respawner>())
      for (BoxCollider* box : r->gameObject().GetComponents<BoxCollider>()) {
        const SlotBox b = WorldBox(*box);
        if (box->isTrigger && b.Holds(x, z) && b.max.y > landing && b.min.y < 0) return true;
      }
    return false;
  }

  World world;
  unsigned ground = 0;
};

TEST_F(SlotSectionsTest, EveryConfigurationOfEverySlotBuildsARunnableSection) {
  GameObject* course = world.Instantiate("course/RaceStage", {0, 0, 0});
  ASSERT_NE(course, nullptr);
  world.Tick(0.02f);  // the stage shows its offline course first; the loop below takes over
  const auto slots = course->GetComponent<Stage>()->Slots();
  ASSERT_EQ(slots.size(), 3u);
  for (size_t s = 0; s < slots.size(); ++s) {
    RandomSection& slot = *slots[s];
    ASSERT_NEAR(slot.transform().position().z, kSlotOrigins[s], 0.01f) << slot.gameObject().name;
    ASSERT_GE(slot.sections.size(), 11u) << "a room draws configurations 0 to 10 in every slot";
    for (size_t k = 0; k < 11; ++k) {
      GameObject* section = slot.sections[k];
      ASSERT_NE(section, nullptr);
      SCOPED_TRACE("slot " + std::to_string(s + 1) + " configuration " + std::to_string(k) + ": " + section->name);
      ShowOnly(slot, section);
      EXPECT_NE(section->GetComponent<Seccion>(), nullptr);
      EXPECT_EQ(section->name.rfind("S" + std::to_string(s + 1) + "_", 0), 0u)
          << "a slot races the designs made for it, not the gym's test pieces";
      EXPECT_NEAR(section->transform().localPosition().z, 0, 0.01f) << "a section starts at its slot's origin";
      const float z0 = kSlotOrigins[s];
      float top = 0;

      // It joins its neighbours: floor across the whole width at height 0 at both ends.
      for (float z : {z0 + 0.5f, z0 + kSlotLength - 0.5f})
        for (float x : {-11.f, -6.f, 0.f, 6.f, 11.f}) {
          ASSERT_TRUE(FloorTop(x, z, top)) << "no floor at x " << x << ", z " << z;
          EXPECT_NEAR(top, 0, 0.05f) << "x " << x << ", z " << z;
        }

      // A checkpoint near its start, over floor at height 0 and a fall zone.
      const RespawnPoint* first = nullptr;
      for (RespawnPoint* c : section->GetComponentsInChildren<RespawnPoint>())
        if (!first || c->transform().position().z < first->transform().position().z) first = c;
      ASSERT_NE(first, nullptr) << "no checkpoint";
      const Vector3 at = first->transform().position();
      EXPECT_GE(at.z - z0, 0);
      EXPECT_LT(at.z - z0, 10) << "the first checkpoint is at the section's entry";
      for (float x : {at.x - 4, at.x, at.x + 4}) {
        ASSERT_TRUE(FloorTop(x, at.z, top)) << "no floor under the checkpoint at x " << x;
        EXPECT_NEAR(top, 0, 0.05f) << "a respawn puts racers at height 0 (x " << x << ")";
      }
      EXPECT_TRUE(FallZoneUnder(at.x, at.z));

      // Wherever a racer on the track could drop through (a gap, an edge), a fall zone catches it.
      for (float z = z0; z <= z0 + kSlotLength; z += 1)
        for (float x = -kTrackHalfWidth + 0.5f; x < kTrackHalfWidth; x += 1)
          if (!FloorTop(x, z, top) || top < kLowestFloor) {
            const float landing = FloorTop(x, z, top) ? top : kLowestFall;
            EXPECT_TRUE(FallZoneUnder(x, z, landing)) << "a racer dropping at x " << x << ", z " << z << " is never caught";
          }

      // Bots are told where to go.
      EXPECT_FALSE(section->GetComponentsInChildren<BotCollider>().empty()) << "no bot markers";
      section->SetActive(false);
    }
  }
}

// Each section file says what its one idea is, so designers and the balance table can name it.
TEST_F(SlotSectionsTest, EverySectionOfTheRaceNamesItsIdea) {
  const nlohmann::json stage = Assets::ReadJson("templates/course/RaceStage.json");
  int entries = 0;
  for (const auto& area : stage["children"])
    for (const auto& entry : area.value("children", nlohmann::json::array()))
      if (entry.contains("template") && entry["template"].get<std::string>().rfind("sections/", 0) == 0) {
        ++entries;
        const std::string name = entry["template"].get<std::string>();
        const nlohmann::json section = Assets::ReadJson("templates/" + name + ".json");
        EXPECT_FALSE(section.value("idea", std::string()).empty()) << name;
      }
  EXPECT_EQ(entries, 33);
}

// The track runs unbroken from the grid through the three slots into the finish area, the finish
// line stands over it and brings a finished racer back there, and the last checkpoint is past it.
TEST_F(SlotSectionsTest, TheRaceSceneRunsFromTheGridThroughTheSlotsToTheFinishLine) {
  ASSERT_TRUE(SceneLoader::LoadScene(world, "01"));
  world.Tick(0.02f);
  float top = 0;
  for (float z : {-15.f, 0.f, 9.5f, kFinishFrom + 0.5f, kFinishFrom + 20, kFinishFrom + 45}) {
    SCOPED_TRACE(z);
    ASSERT_TRUE(FloorTop(0, z, top));
    EXPECT_NEAR(top, 0, 0.05f);
  }
  GameObject* finish = world.Find("FinishLine");
  ASSERT_NE(finish, nullptr);
  const float line = finish->transform().position().z;
  EXPECT_GT(line, kFinishFrom);
  EXPECT_LT(line, kFinishFrom + 30) << "past the last gate, well inside the finish area";

  // A racer still runs on for a moment after the line and may be thrown off then, forwards or
  // back: it comes back at the line or past it, not at the last section's checkpoint, where it
  // would stand on the course for good. The line is a checkpoint itself...
  EXPECT_NE(finish->GetComponentInChildren<RespawnPoint>(), nullptr);
  // ...and so is the finish area past it.
  const RespawnPoint* last = nullptr;
  for (RespawnPoint* c : world.FindObjectsOfType<RespawnPoint>())
    if (!last || c->transform().position().z > last->transform().position().z) last = c;
  ASSERT_NE(last, nullptr);
  const Vector3 at = last->transform().position();
  EXPECT_GT(at.z, line);
  ASSERT_TRUE(FloorTop(at.x, at.z, top));
  EXPECT_NEAR(top, 0, 0.05f);
  EXPECT_TRUE(FallZoneUnder(at.x, at.z));
}

}  // namespace
}  // namespace rr
