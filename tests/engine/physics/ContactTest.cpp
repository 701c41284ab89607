// Trigger and collision calls: who gets them, how often, and that nothing outlives its collider.
#include "PhysicsFixture.h"

namespace rr {
namespace {

TEST_F(PhysicsTest, TriggerReportsEnterOnceStayEachStepAndExitOnce) {
  // Each shape 0.5 m across, crossing its own zone side by side: Bullet pairs each with the box by
  // a different algorithm, and the capsule's core passes right through the zone's (deep overlap).
  enum Kind { kSphere, kCapsule, kBox };
  const struct {
    const char* name;
    Kind kind;
  } cases[] = {{"sphere", kSphere}, {"capsule", kCapsule}, {"box", kBox}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const float z = 10.f * static_cast<float>(i);
    Box(Make(std::string("zone-") + cases[i].name, {0, 0, z}), {2, 2, 2}, true);
    Rigidbody* body = Body(Make(cases[i].name, {-3, 0, z}), false);
    GameObject& g = body->gameObject();
    switch (cases[i].kind) {
      case kSphere: Sphere(&g, 0.25f); break;
      case kCapsule: {
        auto* c = g.AddComponent<CapsuleCollider>();
        c->radius = 0.25f;
        c->height = 1;
        break;
      }
      case kBox: Box(&g, {0.5f, 0.5f, 0.5f}); break;
    }
    body->SetVelocity({5, 0, 0});
  }
  Steps(60);  // each crosses its zone (2.5 m of overlap at 0.1 m per step) and leaves it

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string zone = std::string("zone-") + c.name;
    for (const auto& [self, other] : {std::pair<std::string, std::string>{zone, c.name}, {c.name, zone}}) {
      EXPECT_EQ(Count(self + " enter " + other), 1) << self;
      EXPECT_EQ(Count(self + " exit " + other), 1) << self;
      EXPECT_NEAR(Count(self + " stay " + other), 24, 2) << self;
    }
    auto first = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    auto last = [&](const std::string& s) { return log.rend() - std::find(log.rbegin(), log.rend(), s); };
    EXPECT_LT(first(zone + " enter " + c.name), first(zone + " stay " + c.name));
    EXPECT_LT(last(zone + " stay " + c.name), first(zone + " exit " + c.name));
    EXPECT_EQ(Count(std::string(c.name) + " collide " + zone), 0);  // a trigger never collides
  }
}

// A zone with no body that code turns or moves (a spinning pick-up, a sweeping arm's knock zone)
// meets what it now reaches, leaves what it no longer does, and keeps what it still overlaps.
TEST_F(PhysicsTest, ZoneMovedByCodeMeetsWhatItNowReaches) {
  const struct {
    const char* name;
    bool sphere;  // else a 4 m bar along x
    Vector3 center, nearBall, farBall;
    float turn;  // degrees about y, each of three steps
    Vector3 move;
    bool leavesNear;
  } cases[] = {
      {"spin", true, {0, 1, 0}, {0, 1, 0}, {0, 1, 3}, 50, {0, 0, 0}, false},
      {"swing", true, {2, 0, 0}, {2, 0, 0}, {-2, 0, 0}, 60, {0, 0, 0}, true},
      {"slide", true, {0, 0, 0}, {0, 0, 0}, {3, 0, 0}, 0, {1, 0, 0}, true},
      {"bar", false, {0, 0, 0}, {1.8f, 0, 0}, {0, 0, 1.8f}, 30, {0, 0, 0}, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const Vector3 at(20.f * static_cast<float>(i), 0, 0);
    GameObject* zone = Make(std::string("zone-") + c.name, at);
    Collider* col = c.sphere ? static_cast<Collider*>(Sphere(zone, 0.5f, true)) : Box(zone, {4, 0.5f, 0.5f}, true);
    col->center = c.center;
    Sphere(&Body(Make(std::string("near-") + c.name, at + c.nearBall), false)->gameObject(), 0.25f);
    Sphere(&Body(Make(std::string("far-") + c.name, at + c.farBall), false)->gameObject(), 0.25f);
  }
  Steps(2);
  for (int step = 0; step < 3; ++step) {
    for (const auto& c : cases) {
      Transform& t = world.Find(std::string("zone-") + c.name)->transform();
      t.Rotate({0, c.turn, 0});
      t.Translate(c.move);
    }
    Steps(1);
  }
  Steps(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string zone = std::string("zone-") + c.name;
    EXPECT_EQ(Count(zone + " enter near-" + c.name), 1);
    EXPECT_EQ(Count(zone + " exit near-" + c.name), c.leavesNear ? 1 : 0);
    EXPECT_EQ(Count(zone + " enter far-" + c.name), c.leavesNear ? 1 : 0);  // the spin reaches nothing new
    EXPECT_EQ(Count(zone + " stay far-" + c.name), c.leavesNear ? 1 : 0);
    if (!c.leavesNear) {
      EXPECT_EQ(Count(zone + " stay near-" + c.name), 5);
    }
  }
}

// A trigger on a kinematic body's own object, under a parent that code moves and scales (a belt's
// arrow): it goes where the parent takes it, and a new scale above gives it a new reach.
TEST_F(PhysicsTest, TriggerOnABodyUnderAParentFollowsTheParentsMovesAndScale) {
  GameObject* belt = world.CreateObject("belt");
  GameObject* arrow = Make("arrow", {0, 0, 0}, &belt->transform());
  Body(arrow, false, true);
  Box(arrow, {1, 1, 1}, true);
  Sphere(&Body(Make("ball", {3, 0, 0}), false)->gameObject(), 0.25f);
  Steps(2);
  EXPECT_EQ(Count("arrow enter ball"), 0);
  belt->transform().SetPosition({3, 0, 0});
  Steps(2);
  EXPECT_EQ(Count("arrow enter ball"), 1);
  belt->transform().SetPosition({0, 0, 0});
  Steps(2);
  EXPECT_EQ(Count("arrow exit ball"), 1);
  belt->transform().SetLocalScale({8, 1, 1});  // 8 m across now: it reaches the ball from here
  Steps(2);
  EXPECT_EQ(Count("arrow enter ball"), 2);
}

// Where a capsule starts to overlap a box zone: just inside and just outside a face, the top, a
// vertical edge, a turned box's corner, a capsule lying down and one deep inside. Bullet's box is
// its core grown by its 0.04 m margin, so its edges are that much rounded: the edge cases stay
// clear of the rounding. Both a capsule trigger of its own and a body's solid capsule are asked.
TEST_F(PhysicsTest, CapsulesAndSpheresMeetABoxZoneExactlyAtItsSurface) {
  const struct {
    const char* name;
    bool sphere;       // a sphere of radius 0.25, else a capsule of radius 0.25 and height 1
    Vector3 at;        // the shape's centre, the zone (2 m cube) at the origin
    float zoneYaw;     // degrees
    float capsuleRoll;  // degrees about z: 90 lies it along x
    bool overlaps;
  } cases[] = {
      {"face-in", false, {1.24f, 0, 0}, 0, 0, true},     // radius 0.25: 1 cm into the face
      {"face-out", false, {1.26f, 0, 0}, 0, 0, false},   // 1 cm off it
      {"top-in", false, {0.3f, 1.49f, 0}, 0, 0, true},   // half height 0.5 above a top at 1
      {"top-out", false, {0.3f, 1.51f, 0}, 0, 0, false},
      {"edge-in", false, {1.15f, 0, 1.15f}, 0, 0, true},
      {"edge-out", false, {1.21f, 0, 1.21f}, 0, 0, false},
      {"corner-in", false, {1.60f, 0, 0}, 45, 0, true},  // the turned cube's edge reaches about 1.40
      {"corner-out", false, {1.70f, 0, 0}, 45, 0, false},
      {"lying-in", false, {1.45f, 0, 0}, 0, 90, true},   // its near end 0.2 m into the face
      {"lying-out", false, {1.6f, 0, 0}, 0, 90, false},
      {"deep", false, {0.1f, 0.2f, 0}, 0, 0, true},
      {"ball-face-in", true, {1.24f, 0.5f, 0}, 0, 0, true},
      {"ball-face-out", true, {1.26f, 0.5f, 0}, 0, 0, false},
      {"ball-top-in", true, {0.3f, 1.24f, -0.6f}, 0, 0, true},
      {"ball-top-out", true, {0.3f, 1.26f, -0.6f}, 0, 0, false},
      // A box's edges and corners are rounded by its margin (4 cm).
      {"ball-edge-in", true, {1.15f, 0, 1.15f}, 0, 0, true},             // 0.23 from the edge
      {"ball-edge-out", true, {1.21f, 0, 1.21f}, 0, 0, false},           // 0.31 from it
      {"ball-corner-in", true, {1.12f, 1.12f, 1.12f}, 0, 0, true},       // 0.24 from the corner
      {"ball-corner-out", true, {1.16f, -1.16f, -1.16f}, 0, 0, false},   // 0.31 from it
      {"ball-turned-in", true, {1.60f, 0, 0}, 45, 0, true},
      {"ball-turned-out", true, {1.70f, 0, 0}, 45, 0, false},
      {"ball-deep", true, {0.1f, 0.2f, 0.3f}, 0, 0, true},
  };
  for (bool solid : {false, true}) {
    for (size_t i = 0; i < std::size(cases); ++i) {
      const auto& c = cases[i];
      const std::string tag = std::string(solid ? "solid-" : "trigger-") + c.name;
      const Vector3 base(0, 0, 10.f * static_cast<float>(i) + (solid ? 400.f : 0.f));
      GameObject* zone = Make("zone-" + tag, base);
      zone->transform().SetRotation(Quat::Euler(0, c.zoneYaw, 0));
      Box(zone, {2, 2, 2}, true);
      // A kinematic holder for the trigger, a weightless dynamic body for the solid.
      Rigidbody* rb = Body(Make(tag, base + c.at), false, !solid);
      rb->freezeRotation = true;
      rb->transform().SetRotation(Quat::Euler(0, 0, c.capsuleRoll));
      if (c.sphere) {
        Sphere(&rb->gameObject(), 0.25f, !solid);
        continue;
      }
      auto* capsule = rb->gameObject().AddComponent<CapsuleCollider>();
      capsule->radius = 0.25f;
      capsule->height = 1;
      capsule->isTrigger = !solid;
    }
  }
  Steps(2);
  for (bool solid : {false, true})
    for (const auto& c : cases) {
      const std::string tag = std::string(solid ? "solid-" : "trigger-") + c.name;
      EXPECT_EQ(Count("zone-" + tag + " enter " + tag), c.overlaps ? 1 : 0) << tag;
    }
}

TEST_F(PhysicsTest, TriggerAgainstTriggerReachesBothObjectsAndTheBodyAboveTheHand) {
  // A punching hand: a trigger on a child of a kinematic body, meeting a racer's trigger.
  GameObject* puncher = Make("puncher", {-2, 1, 0});
  Rigidbody* arm = Body(puncher, false, true);
  GameObject* hand = Make("hand", {-2, 1, 0}, &puncher->transform());
  Sphere(hand, 0.2f, true);
  GameObject* victim = Make("victim", {0, 1, 0});
  Body(victim, false);
  Sphere(victim, 0.5f, true);
  Steps(2);
  ASSERT_TRUE(log.empty());
  arm->MovePosition({-0.5f, 1, 0});
  Steps(2);
  EXPECT_EQ(Count("hand enter victim"), 1);
  EXPECT_EQ(Count("puncher enter victim"), 1);
  EXPECT_EQ(Count("victim enter hand"), 1);
}

TEST_F(PhysicsTest, IgnoredPairPassesThroughWhileOthersStillCollide) {
  GameObject* ground = Ground();
  Rigidbody* ghost = Racer("ghost", {-2, 1.5f, 0});
  Rigidbody* solid = Racer("solid", {2, 1.5f, 0});
  auto* groundCol = ground->GetComponent<BoxCollider>();
  auto* ghostCol = ghost->GetComponent<CapsuleCollider>();
  Physics::IgnoreCollision(*ghostCol, *groundCol);
  EXPECT_TRUE(Physics::GetIgnoreCollision(*groundCol, *ghostCol));
  Steps(60);
  EXPECT_LT(ghost->position().y, -1);
  EXPECT_NEAR(solid->position().y, 1, 0.05f);
  EXPECT_EQ(Count("ghost collide ground"), 0);

  // Switching it back makes the pair collide again (the ghost is now below: teleport it up).
  Physics::IgnoreCollision(*ghostCol, *groundCol, false);
  ghost->SetVelocity({0, 0, 0});
  ghost->SetPosition({-2, 1.5f, 0});
  Steps(60);
  EXPECT_NEAR(ghost->position().y, 1, 0.05f);
}

TEST_F(PhysicsTest, LayerMatrixFromTheSettingsFileKeepsLayersApart) {
  const int camera = Layers::NameToLayer("Camera"), player = Layers::NameToLayer("Player");
  ASSERT_GE(camera, 0);
  ASSERT_GE(player, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(camera, player));
  GameObject* floor = Ground();
  floor->layer = camera;
  Rigidbody* racer = Racer("racer", {0, 1.5f, 0});
  racer->gameObject().layer = player;
  Steps(60);
  EXPECT_LT(racer->position().y, -1);

  Physics::IgnoreLayerCollision(camera, player, false);
  racer->SetVelocity({0, 0, 0});
  racer->SetPosition({0, 1.5f, 0});
  Steps(60);
  EXPECT_NEAR(racer->position().y, 1, 0.05f);
}

TEST_F(PhysicsTest, CollisionEnterCarriesRelativeVelocityOnceForBothSides) {
  Ground();
  Rigidbody* ball = Body(Make("ball", {0, 5.5f, 0}));
  Sphere(&ball->gameObject(), 0.5f);
  Steps(150);
  ASSERT_EQ(Count("ball collide ground"), 1);  // and no more while it rests
  ASSERT_EQ(Count("ground collide ball"), 1);
  const float impact = std::sqrt(2 * 9.81f * 5);  // dropped 5 m
  const Collision& c = ball->GetComponent<ContactLog>()->collisions.at(0);
  EXPECT_NEAR(c.relativeVelocity.y, impact, 0.1f * impact);  // the ground rises to meet it
  EXPECT_NEAR(c.normal.y, 1, 0.01f);
  EXPECT_NEAR(c.point.y, 0, 0.1f);
  EXPECT_EQ(c.gameObject->name, "ground");
  const Collision& g = world.Find("ground")->GetComponent<ContactLog>()->collisions.at(0);
  EXPECT_NEAR(g.relativeVelocity.y, -impact, 0.1f * impact);
  EXPECT_NEAR(g.normal.y, -1, 0.01f);
}

// Whatever takes a collider out mid-contact, its pairs end without an exit and stay silent.
enum class TakeOut { DisableCollider, DeactivateObject, DisableZone, DestroyObject, DestroyImmediate };

class TakeOutTest : public PhysicsTest, public ::testing::WithParamInterface<TakeOut> {};

TEST_P(TakeOutTest, NoFurtherCallsAfterTheColliderLeaves) {
  GameObject* zone = Make("zone", {0, 0, 0});
  BoxCollider* zoneCol = Box(zone, {4, 4, 4}, true);
  Rigidbody* ball = Body(Make("ball", {0, 0, 0}), false);
  SphereCollider* ballCol = Sphere(&ball->gameObject(), 0.5f);
  Steps(3);
  ASSERT_EQ(Count("zone enter ball"), 1);
  ASSERT_EQ(Count("zone stay ball"), 2);

  switch (GetParam()) {
    case TakeOut::DisableCollider: ballCol->SetEnabled(false); break;
    case TakeOut::DeactivateObject: ball->gameObject().SetActive(false); break;
    case TakeOut::DisableZone: zoneCol->SetEnabled(false); break;
    case TakeOut::DestroyObject:  // goes at the end of the next frame, which may still call it
      world.Destroy(&ball->gameObject());
      Steps(1);
      ASSERT_EQ(world.Find("ball"), nullptr);
      break;
    case TakeOut::DestroyImmediate: world.DestroyImmediate(&ball->gameObject()); break;
  }
  log.clear();
  Steps(10);
  EXPECT_TRUE(log.empty()) << log.front();
}

INSTANTIATE_TEST_SUITE_P(Ways, TakeOutTest,
                         ::testing::Values(TakeOut::DisableCollider, TakeOut::DeactivateObject, TakeOut::DisableZone,
                                           TakeOut::DestroyObject, TakeOut::DestroyImmediate));

// A trigger pair that nobody hears of is not tracked; whoever starts listening while it overlaps
// hears it from the next step: on either collider's object, or on the body above a collider.
class LateListenerTest : public PhysicsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LateListenerTest, HearsTheOverlapFromTheNextStep) {
  GameObject* zone = world.CreateObject("zone");
  Box(zone, {4, 4, 4}, true);
  GameObject* holder = world.CreateObject("holder");
  Body(holder, false);
  GameObject* ball = world.CreateObject("ball", &holder->transform());
  Sphere(ball, 0.5f);
  Steps(3);

  const std::string who = GetParam(), other = who == "zone" ? "ball" : "zone";
  world.Find(who)->AddComponent<ContactLog>()->log = &log;
  Steps(3);
  EXPECT_EQ(Count(who + " enter " + other), 1);
  EXPECT_EQ(Count(who + " stay " + other), 2);
  EXPECT_EQ(log.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Where, LateListenerTest, ::testing::Values("zone", "ball", "holder"));

// A pick-up that removes itself on entry, and a racer that drops its trigger while the
// other side of the same pair is still to be called.
struct SelfDestroying : Component {
  int enters = 0;
  void OnTriggerEnter(Collider&) override {
    ++enters;
    world().Destroy(&gameObject());
  }
};
struct ColliderSwitch : Component {
  Collider* target = nullptr;
  void OnTriggerEnter(Collider&) override { target->SetEnabled(false); }
};

TEST_F(PhysicsTest, ObjectsChangedInsideContactCallsGetNoLaterCalls) {
  GameObject* coin = Make("coin", {0, 0, 0});
  Sphere(coin, 0.5f, true);
  coin->AddComponent<SelfDestroying>();
  GameObject* other = Make("other", {5, 0, 0});
  SphereCollider* otherCol = Sphere(other, 0.5f, true);
  other->AddComponent<ColliderSwitch>()->target = otherCol;

  Rigidbody* racer = Body(Make("racer", {-1.5f, 0, 0}), false);
  Sphere(&racer->gameObject(), 0.5f, true);
  racer->SetVelocity({5, 0, 0});
  Steps(80);
  EXPECT_EQ(world.Find("coin"), nullptr);
  EXPECT_EQ(Count("racer enter coin"), 1);
  EXPECT_EQ(Count("racer stay coin") + Count("racer exit coin"), 0);
  // "other" (the older collider, so called first) disables its collider when entered: the racer
  // side of that pair hears nothing, not even the enter.
  EXPECT_EQ(Count("other enter racer"), 1);
  EXPECT_EQ(Count("racer enter other"), 0);
  EXPECT_EQ(Count("racer stay other") + Count("racer exit other") + Count("other stay racer"), 0);
}

// Switched off and on again inside a call: the pair was forgotten with the old collider, so the
// next step starts it afresh (an enter, not a stay) and both sides hear it as before.
struct Rejoin : Component {
  Collider* target = nullptr;
  int stays = 0;
  void OnTriggerStay(Collider&) override {
    if (++stays != 1) return;
    target->SetEnabled(false);
    target->SetEnabled(true);
  }
};

TEST_F(PhysicsTest, ColliderSwitchedOffAndOnInsideACallStartsItsPairsAgain) {
  GameObject* zone = Make("zone", {0, 0, 0});
  Box(zone, {4, 4, 4}, true);
  Rigidbody* ball = Body(Make("ball", {0, 0, 0}), false);
  zone->AddComponent<Rejoin>()->target = Sphere(&ball->gameObject(), 0.5f);
  GameObject* other = Make("other", {0.5f, 0, 0});
  Box(other, {4, 4, 4}, true);
  Steps(2);  // enter, then the stay that switches the ball's collider
  ASSERT_EQ(Count("zone stay ball"), 1);
  log.clear();
  Steps(2);
  EXPECT_EQ(Count("zone enter ball"), 1);
  EXPECT_EQ(Count("ball enter zone"), 1);
  EXPECT_EQ(Count("zone stay ball"), 1);
  EXPECT_EQ(Count("other enter ball") + Count("ball enter other"), 2);
  EXPECT_EQ(Count("zone exit ball") + Count("other exit ball"), 0);
}

}  // namespace
}  // namespace rr
