// The course data a designer edits: every section fits any slot and puts its checkpoints over
// floor at height 0 (where a respawn puts racers), every network template carries what the network
// and its kind need, both stages fill their slots, and the gym holds every family of pieces.
#include <set>

#include "CourseFixture.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Physics.h"
#include "game/character/Climber.h"
#include "game/common/CollectableType.h"
#include "game/common/ObstacleType.h"
#include "game/course/BreakGlass.h"
#include "game/course/Cannon.h"
#include "game/course/CintaArrow.h"
#include "game/course/CintaMovimiento.h"
#include "game/course/CollectableInstance.h"
#include "game/course/CollectableItems.h"
#include "game/course/GlassBreaker.h"
#include "game/course/HitCollider.h"
#include "game/course/Knocker.h"
#include "game/course/ObjetoMovil.h"
#include "game/course/Obstacle.h"
#include "game/course/Pendulum.h"
#include "game/course/Puerta.h"
#include "game/course/Push.h"
#include "game/course/RandomSection.h"
#include "game/course/Seccion.h"
#include "game/course/Spiner.h"
#include "game/course/Stage.h"
#include "game/race/RespawnPoint.h"

namespace rr::test {
namespace {

// Loads the section, obstacle, pick-up and stage templates and checks that their data holds
// together. The first test casts rays down at the floor of each listed section, the second pairs
// network template names with a check of the components their kind needs, and the third walks the
// slots of both stages and compares the gym's pieces with a list of wanted names. The enums drive
// much of this: ToString of an obstacle or pick-up kind is both its template's name and its label
// in the gym's list, so a new kind has to be present in both places.
constexpr float kSectionLength = 95;  // m, the slots' spacing

// Kept by hand: a section missing from this list is not covered by the floor test.
std::vector<std::string> SectionTemplates() {
  return {"sections/Test_A",       "sections/Test_B",      "sections/Test_C",     "sections/Gym_Bars",
          "sections/Gym_Doors",    "sections/Gym_Spinners", "sections/Gym_Pendulums", "sections/Gym_Zones",
          "sections/Gym_Cannons",  "sections/Gym_Belts",   "sections/Gym_Glass",  "sections/Gym_Pickups",
          "sections/Gym_Everything"};
}

// Casts from height 8 down to -12 and sees only the ground layer, so anything on that layer lower
// than 8 m counts as floor. On a miss `top` keeps its old value, so callers have to check the
// result first.
bool FloorAt(float x, float z, float& top) {
  RaycastHit hit;
  if (!Physics::Raycast({x, 8, z}, {0, -1, 0}, 20, Layers::GetMask({"Ground"}), &hit)) return false;
  top = hit.point.y;
  return true;
}

TEST_F(CourseTest, EverySectionFitsASlotAndRespawnsRacersOntoItsFloor) {
  for (const std::string& name : SectionTemplates()) {
    SCOPED_TRACE(name);
    GameObject* section = Make(name);
    ASSERT_NE(section->GetComponent<Seccion>(), nullptr);
    Steps(1);
    float top = 0;
    // Its floor meets the next section's at both ends, at height 0.
    for (float z : {0.5f, kSectionLength - 0.5f}) {
      // Half a metre inside each end, at z 0.5 and 94.5, so the ray does not fall on the edge
      // itself.
      ASSERT_TRUE(FloorAt(0, z, top)) << "no floor at z " << z;
      EXPECT_NEAR(top, 0, 0.05f) << z;
    }
    const auto checkpoints = section->GetComponentsInChildren<RespawnPoint>();
    // Without this a section with no checkpoints would pass, as the loop below would have nothing
    // to check.
    EXPECT_FALSE(checkpoints.empty());
    for (RespawnPoint* c : checkpoints)
      for (float x : {-8.f, 0.f, 8.f}) {
        // Only the checkpoint's z is used: the floor is probed at x -8, 0 and 8, so it has to
        // reach across the course, not just lie under the checkpoint's own spot.
        const Vector3 p = c->transform().position();
        ASSERT_TRUE(FloorAt(x, p.z, top)) << "no floor under the checkpoint at z " << p.z;
        EXPECT_NEAR(top, 0, 0.05f) << "a respawn puts racers at height 0 (z " << p.z << ")";
      }
    // The next section is made at the same place, and its rays could hit this one's floor.
    world.DestroyImmediate(section);
  }
}

TEST_F(CourseTest, NetworkTemplatesCarryTheirKindAndTheirReplication) {
  struct Case {
    std::string name;
    std::function<bool(GameObject&)> kind;
  };
  std::vector<Case> cases;
  // Runs over the whole enum, so a new obstacle kind is tested at once and needs a template named
  // as ToString spells it.
  for (int i = 0; i < kObstacleTypeCount; ++i) {
    const auto type = static_cast<ObstacleType>(i);
    // `type` is captured by value because the check runs after this loop has ended.
    cases.push_back({ToString(type), [type](GameObject& g) {
      switch (type) {
        case ObstacleType::Stick: return g.GetComponent<ObjetoMovil>() && g.GetComponent<Knocker>();
        case ObstacleType::Door_Horizontal:
        case ObstacleType::Door_Horizontal_Esc:
        case ObstacleType::Door_Vertical: {
          // The door's knocker sits on the object `knockerCollider` refers to, so that link is
          // checked before it is followed.
          auto* d = g.GetComponent<Puerta>();
          return d && d->puerta && d->knockerCollider && d->knockerCollider->GetComponent<Knocker>();
        }
        case ObstacleType::Pendulum: {
          auto* p = g.GetComponent<Pendulum>();
          return p && p->colliderLeft && p->colliderRight;
        }
        // A kind not named above is taken for a spinner with at least one knocker found by the
        // child search; a new kind of another sort needs its own case.
        default: return g.GetComponent<Spiner>() && !g.GetComponentsInChildren<Knocker>().empty();
      }
    }});
  }
  for (int i = 0; i < kCollectableTypeCount; ++i) {
    const auto type = static_cast<CollectableType>(i);
    cases.push_back({ToString(type), [type](GameObject& g) {
      auto* item = g.GetComponent<CollectableItems>();
      const bool boost = type == CollectableType::Speed || type == CollectableType::Jump;
      // Coins and Stars may leave tiempoBoost at 0; Speed and Jump may not.
      return item && item->type == type && item->value > 0 && (!boost || item->tiempoBoost > 0);
    }});
  }
  // Belongs to neither enum, so it is added by hand.
  cases.push_back({"CannonBall", [](GameObject& g) {
    return g.GetComponent<Rigidbody>() && g.GetComponent<Knocker>() && g.GetComponent<GlassBreaker>();
  }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = Make(c.name, {0, 0, 500});
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g->GetComponent<NetworkIdentity>(), nullptr);
    EXPECT_NE(g->GetComponent<NetworkTransform>(), nullptr) << "other devices see the host move it";
    EXPECT_TRUE(c.kind(*g));
    world.DestroyImmediate(g);
  }
}

TEST_F(CourseTest, EverySlotOfTheRaceHoldsElevenSectionsAndTheGymHasEveryFamily) {
  for (const char* name : {"course/RaceStage", "course/GymStage"}) {
    SCOPED_TRACE(name);
    GameObject* course = Make(name);
    ASSERT_NE(course->GetComponent<Stage>(), nullptr);
    const auto slots = course->GetComponentsInChildren<RandomSection>(true);
    ASSERT_EQ(slots.size(), 3u);
    for (RandomSection* slot : slots) ASSERT_EQ(slot->sections.size(), 11u);
    world.DestroyImmediate(course);
  }
  // Made again, as the loop above destroyed its copy.
  GameObject* gym = Make("course/GymStage");
  std::set<std::string> families;
  for (RandomSection* slot : gym->GetComponentsInChildren<RandomSection>(true)) {
    for (GameObject* s : slot->sections) {
      for (Obstacle* o : s->GetComponentsInChildren<Obstacle>(true)) families.insert(ToString(o->type));
      // The prefixes keep knocker and climber kinds apart from obstacle and pick-up names in the
      // one set, and have to match the spellings in `wanted`.
      for (Knocker* k : s->GetComponentsInChildren<Knocker>(true)) families.insert("knock zone " + ToString(k->knockerType));
      for (Climber* c : s->GetComponentsInChildren<Climber>(true)) families.insert("climb " + ToString(c->type));
      // A random flag hides the point's own kind, randomBoost first: a point of type Coins with
      // randomBoost set adds only "random boost". So the gym also needs a point with neither flag
      // for each kind.
      for (CollectableInstance* p : s->GetComponentsInChildren<CollectableInstance>(true))
        families.insert(p->randomBoost ? "random boost" : p->randomCollectable ? "random collectable" : ToString(p->type));
      if (!s->GetComponentsInChildren<HitCollider>(true).empty()) families.insert("hit zone");
      if (!s->GetComponentsInChildren<Push>(true).empty()) families.insert("push zone");
      if (!s->GetComponentsInChildren<Cannon>(true).empty()) families.insert("cannon");
      if (!s->GetComponentsInChildren<CintaArrow>(true).empty()) families.insert("belt with arrows");
      if (!s->GetComponentsInChildren<BreakGlass>(true).empty()) families.insert("glass");
    }
  }
  std::set<std::string> wanted = {"knock zone KnockDown", "knock zone Disassemble", "hit zone", "push zone", "cannon",
                                  "belt with arrows", "glass", "climb Ladder", "climb Top", "random boost",
                                  "random collectable"};
  // Adding the enums' kinds here makes the test fail for a new kind until the gym holds a piece of
  // it.
  for (int i = 0; i < kObstacleTypeCount; ++i) wanted.insert(ToString(static_cast<ObstacleType>(i)));
  for (int i = 0; i < kCollectableTypeCount; ++i) wanted.insert(ToString(static_cast<CollectableType>(i)));
  // Checked one way only, so further families in the gym are allowed. EXPECT does not stop the
  // loop, so one run names all that are missing.
  for (const std::string& w : wanted) EXPECT_TRUE(families.count(w)) << w;
}

}  // namespace
}  // namespace rr::test
