// What the autopilot makes of the course right ahead of it: it steers off glass and round what
// knocks, when every line with ground is blocked close ahead it eases off (pulls the stick back)
// instead of running or jumping into it, and it jumps what it stands against.
#include <functional>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/race/Autopilot.h"

namespace rr::test {
namespace {

class AutopilotTest : public RaceFixture {
 protected:
  // A box on the named layer, centred at (x, y, z).
  GameObject* Box(const std::string& layer, Vector3 at, Vector3 size) {
    GameObject* g = world.CreateObject(layer + "Box");
    g->layer = Layers::NameToLayer(layer);
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    made.push_back(g);
    return g;
  }
  std::vector<GameObject*> made;  // this case's course and racer
};

TEST_F(AutopilotTest, SteersOffGlassAndRoundHazardsEasesOffWhenNoLineIsClearAndJumpsWhatBlocksIt) {
  struct Case {
    std::string name;
    std::function<void()> build;  // what lies ahead of the racer at the origin
    int steer;                                   // sign of the stick across: -1, 0 or 1
    bool easesOff;                               // the stick pulled back
    bool jumps;                                  // the stick pushed up
  };
  const std::vector<Case> cases = {
      {"open floor", [this] { Box("Ground", {0, -0.5f, 10}, {40, 1, 40}); }, 0, false, false},
      {"glass ahead, the void to the left, floor to the right",
       [this] {
         Box("Ground", {0, -0.5f, -5}, {40, 1, 11});   // behind the racer
         Box("Ground", {11, -0.5f, 15}, {17, 1, 29});  // right of the glass
         GameObject* glass = world.Instantiate("GlassTile", {0, -0.075f, 3.5f});
         glass->transform().SetLocalScale({5, 0.15f, 6});
         made.push_back(glass);
       },
       1, false, false},
      {"a hazard across the middle and to the right",
       [this] {
         Box("Ground", {0, -0.5f, 10}, {40, 1, 40});
         Box("Obstacle", {0.5f, 1, 2.5f}, {2.5f, 2, 0.5f});
       },
       -1, false, false},
      {"a hazard across the whole track, close",
       [this] {
         Box("Ground", {0, -0.5f, 10}, {40, 1, 40});
         Box("Obstacle", {0, 1, 2}, {30, 2, 0.5f});
       },
       0, true, false},
      {"pressed against a cover block",
       [this] {
         Box("Ground", {0, -0.5f, 10}, {40, 1, 40});
         Box("Ground", {0, 0.6f, 0.9f}, {2.6f, 1.2f, 1});
       },
       0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.GetOrAddSystem<PhysicsWorld>();
    c.build();
    PlayerMovement* racer = MakeRacer(0, true).motor;
    racer->Ground = 1u << Layers::NameToLayer("Ground");  // it stands, so it may jump
    made.push_back(&racer->gameObject());
    GameObject* pilotObject = world.CreateObject("Pilot");
    made.push_back(pilotObject);
    auto* pilot = pilotObject->AddComponent<Autopilot>();
    Frames(3);
    if (c.steer == 0) EXPECT_NEAR(pilot->horizontal(), 0, 0.05f);
    else EXPECT_GT(pilot->horizontal() * static_cast<float>(c.steer), 0.1f);
    EXPECT_EQ(pilot->vertical() < 0, c.easesOff) << pilot->vertical();
    EXPECT_EQ(pilot->vertical() > 0.7f, c.jumps) << pilot->vertical();
    for (GameObject* g : made) world.DestroyImmediate(g);
    made.clear();
  }
}

// A bar sliding in from the side is clear of the line now but on it by the time the racer gets
// there: the autopilot waits or passes behind it, and does not run on into where it will be.
TEST_F(AutopilotTest, MindsWhereASlidingBarWillBeNotOnlyWhereItIs) {
  world.GetOrAddSystem<PhysicsWorld>();
  Box("Ground", {0, -0.5f, 10}, {40, 1, 40});
  GameObject* bar = Box("Obstacle", {11, 1, 2.5f}, {10, 2, 1});  // its near end at x 6
  MakeRacer(0, true);
  auto* pilot = world.CreateObject("Pilot")->AddComponent<Autopilot>();
  for (int i = 0; i < 15; ++i) {  // 0.3 s at 10 m/s towards the line
    bar->transform().SetPosition(bar->transform().position() + Vector3(-10 * kFrame, 0, 0));
    Frames(1);
  }
  ASSERT_GT(bar->transform().position().x - 5, 1.5f) << "the bar is still off the line";
  // Waiting, or passing behind the bar, is careful; running on, or ahead of it, is not.
  const bool careful = pilot->vertical() < 0 || pilot->horizontal() > 0.05f;
  EXPECT_TRUE(careful) << "steer " << pilot->horizontal() << ", stick " << pilot->vertical();
}

}  // namespace
}  // namespace rr::test
