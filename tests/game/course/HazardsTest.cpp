// The hazards only detect and dispatch: which racer collider a knock zone, a hit zone and a push
// zone answer to, what they hand the reactions, and the cannon's timing and its balls' lifetime.
#include "CourseFixture.h"
#include "engine/physics/Collider.h"
#include "game/character/Rigging.h"
#include "game/course/Cannon.h"
#include "game/course/HitCollider.h"
#include "game/course/Knocker.h"
#include "game/course/Push.h"
#include "game/race/Respawner.h"

namespace rr::test {
namespace {

// A 3 m trigger box with `T` on it, standing aside until a test moves it onto a racer.
template <class T>
T* Zone(World& world) {
  GameObject* g = world.CreateObject("Zone");
  // At x 30 the box reaches from 28.5 to 31.5, far from a racer at 0, so a test can set the fields
  // and run a first step before any contact.
  g->transform().SetPosition({30, 1, 0});
  auto* box = g->AddComponent<BoxCollider>();
  box->size = {3, 3, 3};
  box->isTrigger = true;
  return g->AddComponent<T>();
}

float Yaw(const Transform& t) { return Quat::EulerAngles(t.rotation()).y; }

TEST_F(CourseTest, AKnockersForceDefaultsTo25WhenTheDataLeavesIt) {
  for (int force : {0, 40}) {
    auto* k = Zone<Knocker>(world);
    // Set before the first step, after which the default is in place: 0 becomes 25, while 40
    // stays.
    k->force = force;
    Steps(1);
    EXPECT_EQ(k->force, force == 0 ? Knocker::kDefaultForce : force);
  }
}

TEST_F(CourseTest, KnockZonesAnswerToTheCollidersTheyShould) {
  struct Case {
    const char* zone;
    bool triggerOn;  // the racer's trigger collider takes part (else only its solid one)
    bool knocked;
  } cases[] = {
      {"Knocker", true, true},
      {"Knocker", false, false},
      {"HitCollider", true, true},
      {"HitCollider", false, true},
  };
  Floor();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + (c.triggerOn ? " / trigger" : " / solid only"));
    PlayerMovement* racer = Racer({0, 0, 0});
    TriggerOf(*racer)->SetEnabled(c.triggerOn);
    // Both sides are cast to Component*, as ?: needs one common type.
    Component* zone = std::string(c.zone) == "Knocker" ? static_cast<Component*>(Zone<Knocker>(world))
                                                       : static_cast<Component*>(Zone<HitCollider>(world));
    if (auto* k = dynamic_cast<Knocker*>(zone)) k->knockDirection = KnockDirection::Left;
    Steps(1);
    // Now the box covers x -1.5 to 1.5 and height -0.5 to 2.5, around the racer at 0.
    zone->transform().SetPosition({0, 1, 0});
    Steps(2);
    // Exactly 1, also in the row where both of the racer's colliders can touch the hit zone.
    EXPECT_EQ(racer->stats.knockDowns, c.knocked ? 1 : 0);
    if (c.knocked && std::string(c.zone) == "Knocker") {
      EXPECT_NEAR(Yaw(racer->transform()), 80, 0.5f) << "knocked down to the left";
    }
    world.DestroyImmediate(&zone->gameObject());
    world.DestroyImmediate(&racer->gameObject());
  }
}

TEST_F(CourseTest, ADisassembleZoneRagdollsTheRacerWhateverItsDirection) {
  Floor();
  PlayerMovement* racer = Racer({0, 0, 0});
  auto* k = Zone<Knocker>(world);
  k->knockerType = KnockerType::Disassemble;
  // Left turns a knocked-down racer to a yaw of 80, as the test above checks, so a yaw still at 0
  // below shows that it was ignored.
  k->knockDirection = KnockDirection::Left;
  Steps(1);
  k->transform().SetPosition({0, 1, 0});
  Steps(2);
  ASSERT_NE(racer->rigging, nullptr);
  EXPECT_TRUE(racer->rigging->ragdollOn());
  EXPECT_EQ(racer->stats.knockDowns, 0) << "not a knock-down";
  EXPECT_NEAR(Yaw(racer->transform()), 0, 0.5f) << "the direction plays no part";
}

TEST_F(CourseTest, AKnockerThatFellIntoAFallZoneKnocksNobodyAnyMore) {
  Floor();
  // A fall zone with a solid surface, and a knocking ball dropped onto it.
  GameObject* zone = world.CreateObject("FallZone");
  // The box's top is at height 1, so the ball starts 2 m above it, and at x 10 both are clear of
  // the racer made later.
  zone->transform().SetPosition({10, 0.5f, 0});
  zone->AddComponent<BoxCollider>()->size = {4, 1, 4};
  zone->AddComponent<Respawner>();
  GameObject* ball = Make("CannonBall", {10, 3, 0});
  // At 9.81 m/s² a fall of 2 m takes about 0.64 s, so the ball has landed by then.
  Seconds(1);
  // Only the Knocker is gone; the ball itself is still used below.
  EXPECT_EQ(ball->GetComponent<Knocker>(), nullptr);
  PlayerMovement* racer = Racer({0, 0, 0});
  // Kinematic, so that it stays where it is put, on the racer, instead of falling.
  ball->GetComponent<Rigidbody>()->isKinematic = true;
  ball->transform().SetPosition({0, 1, 0});
  Steps(2);
  EXPECT_EQ(racer->stats.knockDowns, 0);
}

TEST_F(CourseTest, APushZoneShovesOnlyWhatIsTaggedPlayer) {
  Floor();
  for (bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "a racer" : "untagged");
    PlayerMovement* racer = Racer({0, 0, 0});
    // Only the tag differs between the two rows, so a different result can come from nothing else.
    if (!tagged) racer->gameObject().tag = "Untagged";
    auto* push = Zone<Push>(world);
    push->fromRight = true;
    Steps(1);
    push->transform().SetPosition({0, 1, 0});
    Steps(2);
    // A shove turns the flag off: false for the tagged racer, still true for the untagged one.
    EXPECT_EQ(racer->isCollisionActive, !tagged) << "a push refuses the next for half a second";
    world.DestroyImmediate(&push->gameObject());
    world.DestroyImmediate(&racer->gameObject());
  }
}

TEST_F(CourseTest, ACannonFiresAfterItsDelayAndIntervalAndEachBallLivesThreeSeconds) {
  GameObject* g = Make("Cannon", {0, 0, 50});
  auto* cannon = g->GetComponent<Cannon>();
  ASSERT_EQ(cannon->shotPositions.size(), 1u);
  const Vector3 muzzle = cannon->shotPositions[0]->position();
  const double start = Time::fixedTime;
  struct Ball {
    Ref<GameObject> obj;
    // A goneAt of -1 means the ball has not been seen to go.
    double madeAt, goneAt = -1;
  };
  std::vector<Ball> balls;
  // Long enough for the shot at 18 s and the end of its ball at 21 s, but short of a fourth shot
  // at 23 s.
  while (Time::fixedTime - start < 22) {
    Steps(1);
    // Searched after every step, so a ball's times are right to within one step.
    for (GameObject* o : world.FindGameObjectsWithTag("Untagged"))
      if (o->name == "CannonBall" && std::none_of(balls.begin(), balls.end(), [&](Ball& b) { return b.obj == o; })) {
        balls.push_back({Ref<GameObject>(o), Time::fixedTime - start});
        // At more than 30 m/s a ball moves over 0.6 m in one 0.02 s step, so it may already be
        // past the muzzle when first seen.
        EXPECT_LT(glm::length(o->transform().position() - muzzle), 1.5f) << "from its one muzzle";
        EXPECT_LT(o->GetComponent<Rigidbody>()->velocity().z, -30) << "back down the course";
      }
    for (Ball& b : balls)
      if (!b.obj && b.goneAt < 0) b.goneAt = Time::fixedTime - start;
  }
  // 3 s of delay, then a shot just after every 5 s: at 8, 13 and 18 s.
  ASSERT_EQ(balls.size(), 3u);
  for (size_t i = 0; i < balls.size(); ++i) {
    EXPECT_NEAR(balls[i].madeAt, 8 + 5 * static_cast<float>(i), 0.1f) << i;
    // A ball still alive at the end has no lifetime to compare.
    if (balls[i].goneAt > 0) {
      EXPECT_NEAR(balls[i].goneAt - balls[i].madeAt, Cannon::kBallLifetime, 0.05f) << i;
    }
  }
  // Keeps the lifetime check from being skipped for every ball: the second, made at 13 s, is due
  // to go at 16 s, well before the loop ends.
  EXPECT_GT(balls[1].goneAt, 0);
}

}  // namespace
}  // namespace rr::test
