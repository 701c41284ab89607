// Bodies: falling and resting, the drag rule, moves by code, pushes, gravity and constraints.
#include <cmath>

#include "PhysicsFixture.h"

namespace rr {
namespace {

TEST_F(PhysicsTest, CapsuleLandsOnBoxAndRests) {
  Ground();
  Rigidbody* racer = Racer("racer", {0, 3, 0});
  Steps(150);
  EXPECT_NEAR(racer->transform().position().y, 1.0f, 0.05f);  // feet on the ground's top at 0
  EXPECT_NEAR(glm::length(racer->velocity()), 0, 0.05f);
  EXPECT_NEAR(Quat::Angle(racer->transform().rotation(), Quat::identity), 0, 0.01f);
}

// A velocity change of k·D, k = ln(1 + Δt·drag)/Δt, throws a body about D: the game's dash.
class DragRuleTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(DragRuleTest, VelocityDecaysByTheEngineRuleAndDashTravelsAboutD) {
  const float drag = GetParam(), D = 15;
  Rigidbody* rb = Body(Make("dash", {0, 0, 0}), false);
  Sphere(&rb->gameObject(), 0.5f);
  rb->drag = drag;
  const float k = std::log(1 + kStep * drag) / kStep;
  rb->AddForce({k * D, 0, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, k * D / (1 + kStep * drag), 1e-3f);
  Steps(1500);
  EXPECT_NEAR(rb->transform().position().x, D, 0.1f * D);
  EXPECT_NEAR(rb->transform().position().y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragRuleTest, ::testing::Values(1.f, 4.f, 10.f));

TEST_F(PhysicsTest, ZeroDragKeepsVelocityAndGravityFollowsTheSetting) {
  Rigidbody* rb = Body(Make("b", {0, 0, 0}));
  Sphere(&rb->gameObject(), 0.5f);
  Physics::SetGravity({0, 0, 2});
  rb->SetVelocity({1, 0, 0});
  Steps(50);  // one second
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 2, 1e-3f);
  EXPECT_NEAR(Physics::gravity().z, 2, 0);

  rb->useGravity = false;
  const Vector3 v = rb->velocity();
  Steps(10);
  EXPECT_NEAR(glm::length(rb->velocity() - v), 0, 1e-4f);
}

TEST_F(PhysicsTest, MovePositionIsAppliedByTheStepAndKeepsVelocity) {
  Rigidbody* rb = Body(Make("b", {0, 0, 0}), false);
  Sphere(&rb->gameObject(), 0.5f);
  rb->SetVelocity({0, 0, 1});
  rb->MovePosition({1, 0, 0});
  EXPECT_EQ(rb->position(), Vector3(0, 0, 0));  // not before the step
  Steps(1);
  EXPECT_NEAR(rb->position().x, 1, 1e-5f);
  EXPECT_NEAR(rb->position().z, kStep, 1e-5f);
  EXPECT_NEAR(rb->velocity().z, 1, 1e-5f);
}

TEST_F(PhysicsTest, TransformSetByCodeTeleportsTheBody) {
  Ground();
  Rigidbody* racer = Racer("racer", {0, 1, 0});
  Steps(10);
  racer->transform().SetPosition({5, 1, 5});
  Steps(10);
  EXPECT_NEAR(racer->position().x, 5, 0.01f);
  EXPECT_NEAR(racer->position().z, 5, 0.01f);
  EXPECT_NEAR(racer->position().y, 1, 0.05f);
}

// Obstacles moved by code push racers: both a kinematic body and a body-less collider.
class PushTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PushTest, CodeMovedBarPushesARacer) {
  const bool withBody = GetParam();
  Ground();
  Rigidbody* racer = Racer("racer", {0, 1, 0});
  GameObject* bar = Make("bar", {-2, 1, 0});
  Box(bar, {1, 2, 4});
  Rigidbody* kin = withBody ? Body(bar, false, true) : nullptr;
  Steps(5);
  for (int i = 0; i < 100; ++i) {  // 2 m/s along +x for two seconds
    Vector3 p = bar->transform().position() + Vector3(2 * kStep, 0, 0);
    if (kin) kin->MovePosition(p);
    else bar->transform().SetPosition(p);
    Steps(1);
  }
  EXPECT_NEAR(bar->transform().position().x, 2, 1e-3f);
  // The bar's front face is at x = 2.5, the racer's radius 0.5: it has been carried along.
  EXPECT_GT(racer->position().x, 2.7f);
  EXPECT_NEAR(racer->position().y, 1, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(KinematicAndBodiless, PushTest, ::testing::Bool());

// A racer driven into a thin wall by MovePosition at a bot's top speed stops in front of it, on its
// feet or in the middle of a jump, whether the wall has stood still or been moved (a door leaf).
struct WallCase {
  float height;    // the racer's origin (feet 1 below): 1 stands on the ground, 2.5 is airborne
  bool movedWall;  // moved by code once: from then on a kinematic mover
};
class WallTest : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, RacerMovedAtTopSpeedStopsAtAThinWall) {
  Ground();
  Rigidbody* racer = Racer("racer", {0, GetParam().height, 0});
  GameObject* wall = Make("wall", {0, 1.5f, 3});
  Box(wall, {4, 3, 0.5f});  // front face at z = 2.75
  Steps(2);
  if (GetParam().movedWall) wall->transform().SetPosition({0, 1.5f, 3.001f});
  for (int i = 0; i < 40; ++i) {  // 13 m/s for 0.8 s: 10 m if nothing stopped it
    racer->MovePosition(racer->position() + Vector3(0, 0, 13 * kStep));
    Steps(1);
  }
  // Touching is z = 2.25 (radius 0.5); a little overlap is the solver's slack.
  EXPECT_LT(racer->position().z, 2.4f);
  EXPECT_GT(racer->position().z, 2.1f);
}

INSTANTIATE_TEST_SUITE_P(GroundedAndAirborne, WallTest,
                         ::testing::Values(WallCase{1, false}, WallCase{1, true}, WallCase{2.5f, false},
                                           WallCase{2.5f, true}));

TEST_F(PhysicsTest, CollidersOnChildrenJoinTheBodyAboveThemWhateverTheOrder) {
  Ground();
  GameObject* root = Make("root", {0, 3, 0});
  GameObject* child = Make("child", {0, 3, 0}, &root->transform());
  BoxCollider* box = Box(child, {1, 1, 1});  // before the body exists: starts out static
  Rigidbody* rb = Body(root);
  Steps(100);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(child->transform().position().y, 0.5f, 0.05f);

  // Without its body the collider is static again and holds up a falling racer.
  world.Destroy(rb);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Rigidbody* racer = Racer("racer", {0, 3, 0});
  Steps(100);
  EXPECT_NEAR(racer->position().y, 2.0f, 0.05f);
}

// Wherever a body's solids sit on it (a racer's capsule above its feet-level origin, a shape on a
// child object, a turned body), they meet the ground where they are and the contact names the one
// that touched; one that starts sunk into the ground comes out on top.
TEST_F(PhysicsTest, SolidsRestOnTheGroundWhereTheySitOnTheirBody) {
  const struct {
    const char* name;
    float startY;      // of the body's origin
    float roll;        // degrees about z of the body
    Vector3 centre;    // of the first solid, on the body's own object when `onChild` is false
    bool onChild;      // the first solid on a child object at `centre` instead
    bool second;       // a second box 1 m below the body's origin, on a child object
    float restY;       // where the body's origin comes to rest
    const char* touching;  // the object whose solid lies on the ground
  } cases[] = {
      {"capsule-above", 3, 0, {0, 1, 0}, false, false, 0, "capsule-above"},
      {"box-beside", 3, 0, {2, 0, 0}, true, false, 0.5f, "box-beside-solid"},
      {"ball-below", 3, 0, {0, -1, 0}, true, false, 1.5f, "ball-below-solid"},
      {"ball-sunk", 0.8f, 0, {0, -1, 0}, true, false, 1.5f, "ball-sunk-solid"},  // centre 0.2 into the ground
      {"turned", 3, 90, {0, 2, 0}, true, false, 0.5f, "turned-solid"},
      {"two", 3, 0, {0, 0, 0}, true, true, 1.5f, "two-lower"},
  };
  GameObject* ground = Ground();
  std::vector<Rigidbody*> bodies;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    GameObject* root = Make(c.name, {0, c.startY, -18 + 7.f * static_cast<float>(i)});
    root->transform().SetRotation(Quat::Euler(0, 0, c.roll));
    if (!c.onChild) {
      auto* capsule = root->AddComponent<CapsuleCollider>();
      capsule->radius = 0.5f;
      capsule->height = 2;
      capsule->center = c.centre;
    } else {
      GameObject* solid = Make(std::string(c.name) + "-solid", {0, 0, 0}, &root->transform());
      solid->transform().SetLocalPosition(c.centre);
      if (std::string(c.name).starts_with("ball")) Sphere(solid, 0.5f);
      else Box(solid, {1, 1, 1});
    }
    if (c.second) {
      GameObject* lower = Make(std::string(c.name) + "-lower", {0, 0, 0}, &root->transform());
      lower->transform().SetLocalPosition({0, -1, 0});
      Box(lower, {1, 1, 1});
    }
    bodies.push_back(Body(root));
  }
  Steps(150);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_NEAR(bodies[i]->position().y, c.restY, 0.05f) << c.name;
    EXPECT_NEAR(bodies[i]->position().x, 0, 0.05f) << c.name;
    EXPECT_GE(Count(ground->name + " collide " + c.touching), 1) << c.name;  // a box may bounce once
    EXPECT_EQ(Count(ground->name + " collide " + c.name), c.onChild ? 0 : 1) << c.name;
  }
}

TEST_F(PhysicsTest, AColliderChangesBodyWhenAnObjectAboveItGetsANewParent) {
  Ground();
  GameObject* holder = Make("holder", {5, 3, 0});
  GameObject* leaf = Make("leaf", {5, 3, 0}, &holder->transform());
  BoxCollider* box = Box(leaf, {1, 1, 1});
  GameObject* carrier = Make("carrier", {0, 3, 0});
  Rigidbody* rb = Body(carrier);
  Steps(5);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_NEAR(leaf->transform().position().y, 3, 1e-5f);  // static: hangs in the air

  // The box's grandparent, not its parent, changes hands: the box falls with the carrier.
  holder->transform().SetParent(&carrier->transform());
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Steps(100);
  EXPECT_NEAR(leaf->transform().position().y, 0.5f, 0.05f);

  // Taken out again, it is static where it stands: a racer dropped on it lands on top.
  holder->transform().SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Rigidbody* racer = Racer("racer", {5, 4, 0});
  Steps(100);
  EXPECT_NEAR(racer->position().y, 2.0f, 0.05f);
}

// A body on a child of another body (a rag-doll bone under its racer) is written back after its
// parent, whichever came into the world first and however the two came to be parent and child:
// written before, it would be carried along by the parent's write a second time.
TEST_F(PhysicsTest, BodyUnderAnotherBodyFallsWithItAfterItGetsItsNewParent) {
  for (const bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child body made first" : "parent body made first");
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
    if (childFirst) Body(child);
    Body(parent);
    if (!childFirst) Body(child);
    parent->transform().SetPosition({0, 10, 0});
    child->transform().SetPosition({1, 10, 0});
    Steps(3);
    child->transform().SetParent(&parent->transform());
    Steps(20);
    EXPECT_LT(parent->transform().position().y, 9);  // both fall freely and alike
    EXPECT_NEAR(child->transform().position().y, parent->transform().position().y, 1e-3f);
    world.Destroy(parent);
    Steps(1);
  }
}

TEST_F(PhysicsTest, KinematicSwitchAndDetectCollisionsTakeEffectAtRunTime) {
  Ground();
  Rigidbody* a = Racer("a", {0, 3, 0});
  a->isKinematic = true;
  Steps(20);
  EXPECT_NEAR(a->position().y, 3, 1e-5f);  // kinematic: gravity does not move it
  a->isKinematic = false;
  Steps(100);
  EXPECT_NEAR(a->position().y, 1, 0.05f);
  a->detectCollisions = false;
  Steps(50);
  EXPECT_LT(a->position().y, -1);  // falls through the ground
}

// A moving piece whose body carries only triggers (a knock zone on a rotating arm) has nothing
// solid to touch, yet its body still reports the speed code moves it at and its trigger still
// meets racers; given a solid later, the same body pushes like any other.
TEST_F(PhysicsTest, TriggerOnlyKinematicBodyKeepsItsVelocityAndZoneAndTakesASolidLater) {
  Ground();
  Rigidbody* racer = Racer("racer", {0, 1, 0});
  Rigidbody* piece = Body(Make("piece", {-6, 1, 0}), false, true);
  GameObject* zone = Make("zone", {0, 0, 0}, &piece->transform());
  Box(zone, {1, 2, 1}, true);
  Steps(5);
  for (int i = 0; i < 60; ++i) {  // 3 m/s along x: through the racer by the end
    piece->transform().SetPosition(piece->transform().position() + Vector3(3 * kStep, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(piece->velocity().x, 3, 1e-3f);
  EXPECT_EQ(Count("zone enter racer"), 1);
  EXPECT_NEAR(racer->position().x, 0, 0.01f);  // a trigger never pushes

  Box(&piece->gameObject(), {1, 2, 1});
  piece->transform().SetPosition({-2, 1, 0});
  Steps(2);
  for (int i = 0; i < 50; ++i) {
    piece->transform().SetPosition(piece->transform().position() + Vector3(3 * kStep, 0, 0));
    Steps(1);
  }
  EXPECT_GT(racer->position().x, 1.5f);  // pushed ahead of the solid
}

// Pairs are looked for where bounds change: a racer standing still, whose bounds stay put, must
// still meet what appears around it or is switched back on there.
enum class Appears { Zone, ZoneOnKinematicBody, Solid, RacerDetectsAgain };
class StandingRacerTest : public PhysicsTest, public ::testing::WithParamInterface<Appears> {};

TEST_P(StandingRacerTest, MeetsWhatAppearsAroundIt) {
  Ground();
  Rigidbody* racer = Racer("racer", {0, 1, 0});
  if (GetParam() == Appears::RacerDetectsAgain) {
    Box(Make("zone", {0, 1, 0}), {2, 2, 2}, true);
    racer->detectCollisions = false;
    racer->useGravity = false;
  }
  Steps(30);
  switch (GetParam()) {
    case Appears::Zone: Box(Make("zone", {0, 1, 0}), {2, 2, 2}, true); break;
    case Appears::ZoneOnKinematicBody: {
      GameObject* zone = Make("zone", {0, 1, 0});
      Body(zone, false, true);
      Box(zone, {2, 2, 2}, true);
      break;
    }
    case Appears::Solid: Box(Make("zone", {0.8f, 1, 0}), {1, 2, 2}); break;  // into the racer's side
    case Appears::RacerDetectsAgain: racer->detectCollisions = true; break;
  }
  Steps(10);
  if (GetParam() == Appears::Solid) EXPECT_LT(racer->position().x, -0.1f);  // pushed out
  else EXPECT_EQ(Count("zone enter racer"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StandingRacerTest,
                         ::testing::Values(Appears::Zone, Appears::ZoneOnKinematicBody, Appears::Solid,
                                           Appears::RacerDetectsAgain));

// A kinematic body reports the speed code moves it at: one that slides, set at an angle, does not
// spin; one that turns spins at its rate.
struct KinematicMotion {
  const char* name;
  float slide;  // m/s along x
  float turn;   // deg/s about y
};
class KinematicMotionTest : public PhysicsTest, public ::testing::WithParamInterface<KinematicMotion> {};

TEST_P(KinematicMotionTest, ReportsTheSpeedCodeMovesItAt) {
  const KinematicMotion m = GetParam();
  GameObject* g = Make("piece", {0, 3, 0});
  g->transform().SetRotation(glm::angleAxis(glm::radians(30.f), Vector3(0, 1, 0)));
  Box(g, {1, 1, 1});
  Rigidbody* rb = Body(g, false, true);
  Steps(2);
  for (int i = 0; i < 10; ++i) {
    g->transform().SetPosition(g->transform().position() + Vector3(m.slide * kStep, 0, 0));
    if (m.turn != 0)
      g->transform().SetRotation(glm::angleAxis(glm::radians(m.turn * kStep), Vector3(0, 1, 0)) * g->transform().rotation());
    Steps(1);
  }
  EXPECT_NEAR(rb->velocity().x, m.slide, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().y, glm::radians(m.turn), 1e-3f);
  EXPECT_LT(std::abs(rb->angularVelocity().x) + std::abs(rb->angularVelocity().z), 1e-4f);
  if (m.turn == 0) {
    EXPECT_EQ(rb->angularVelocity(), Vector3(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Motions, KinematicMotionTest,
                         ::testing::Values(KinematicMotion{"slides", 3, 0}, KinematicMotion{"turns", 0, 90},
                                           KinematicMotion{"both", 3, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr
