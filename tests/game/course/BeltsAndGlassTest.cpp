// Belts push a racer while its trigger collider is on them, per axis; arrows run their loop; glass
// breaks by the rules of each way in (a racer, a fast breaker, a tap) and leaves its shards behind
// for as long as the panel says.
#include "CourseFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/course/BreakGlass.h"
#include "game/course/CintaArrow.h"
#include "game/course/CintaMovimiento.h"
#include "game/course/GlassBreaker.h"

namespace rr::test {
namespace {

// A belt's trigger volume, standing aside until a test moves it onto a racer.
CintaMovimiento* BeltZone(World& world, Direction direction, int speed, float x = 30) {
  // The cube is 3 m wide, so at x = 30 it reaches from 28.5 to 31.5 and touches no racer at the
  // origin. Moving it there later makes the entry happen at a moment the test chooses.
  GameObject* g = world.CreateObject("Belt");
  g->transform().SetPosition({x, 1, 0});
  auto* box = g->AddComponent<BoxCollider>();
  box->size = {3, 3, 3};
  // A trigger reports who is inside without blocking them.
  box->isTrigger = true;
  auto* belt = g->AddComponent<CintaMovimiento>();
  belt->direction = direction;
  belt->speed = speed;
  return belt;
}

// Speed 6 has to arrive as 3, on the sideways axis for Left and Right and on the forward axis for
// the other two. Each direction is run twice, the second time with the racer's trigger collider
// off, when the belt must change nothing.
TEST_F(CourseTest, ABeltSetsHalfItsSpeedOnItsAxisWhileTheRacersTriggerIsOnIt) {
  struct Case {
    Direction direction;
    float horizontal, forward;
  } cases[] = {
      {Direction::Left, -3, 0}, {Direction::Right, 3, 0}, {Direction::Foward, 0, 3}, {Direction::Back, 0, -3}};
  Floor();
  for (const Case& c : cases) {
    for (bool triggerOn : {true, false}) {
      SCOPED_TRACE(ToString(c.direction) + (triggerOn ? "" : ", solid collider only"));
      PlayerMovement* racer = Racer({0, 0, 0});
      TriggerOf(*racer)->SetEnabled(triggerOn);
      CintaMovimiento* belt = BeltZone(world, c.direction, 6);
      racer->AddHorizontal(0.25f);  // what was there before does not count
      racer->AddFoward(0.25f);
      belt->transform().SetPosition({0, 1, 0});
      Steps(2);
      const float untouched = 0.25f;
      const bool sideways = c.direction == Direction::Left || c.direction == Direction::Right;
      // The pushed axis is set and not added to: 0.25 becomes 3, not 3.25. The other axis keeps
      // its 0.25.
      EXPECT_EQ(racer->horizontalAdd, triggerOn && sideways ? c.horizontal : untouched);
      EXPECT_EQ(racer->fowardAdd, triggerOn && !sideways ? c.forward : untouched);
      belt->transform().SetPosition({30, 1, 0});
      Steps(2);
      // Leaving writes 0 and does not bring the earlier 0.25 back.
      EXPECT_EQ(racer->horizontalAdd, triggerOn && sideways ? 0 : untouched) << "cleared on leaving";
      EXPECT_EQ(racer->fowardAdd, triggerOn && !sideways ? 0 : untouched);
      world.DestroyImmediate(&belt->gameObject());
      world.DestroyImmediate(&racer->gameObject());
    }
  }
}

// The belts give +2 (half of 4, forward) and -1 (half of 2, back). The later entry replaces the
// earlier value, so the racer reads -1 and not the sum of +1. Leaving the first belt then writes 0
// although the second still holds the racer, because a belt clears the axis without asking who set
// it.
TEST_F(CourseTest, OnTwoBeltsAlongOneAxisTheLaterEntryWinsAndLeavingEitherClears) {
  Floor();
  PlayerMovement* racer = Racer({0, 0, 0});
  CintaMovimiento* fast = BeltZone(world, Direction::Foward, 4);
  // Waits on the other side, at x = -30, so the racer enters the two belts one after the other.
  CintaMovimiento* slow = BeltZone(world, Direction::Back, 2, -30);
  fast->transform().SetPosition({0, 1, 0});
  Steps(2);
  slow->transform().SetPosition({0, 1, 0.5f});
  Steps(2);
  EXPECT_EQ(racer->fowardAdd, -1);
  fast->transform().SetPosition({30, 1, 0});
  Steps(2);
  EXPECT_EQ(racer->fowardAdd, 0) << "still on the slow belt, and pushed by neither";
}

TEST_F(CourseTest, AnArrowAtTheEndOfItsBeltStartsAgainAtTheStart) {
  GameObject* belt = Make("Belt", {0, 0, 20});
  Transform* start = belt->transform().Find("ArrowStart");
  auto* arrow = belt->transform().Find("Arrow0")->gameObject().GetComponent<CintaArrow>();
  ASSERT_TRUE(start && arrow);
  Steps(1);
  const Vector3 before = arrow->transform().position();
  Steps(5);
  EXPECT_GT(arrow->transform().position().z, before.z + 0.1f) << "it slides along the belt";
  // Put 0.3 m short of the end, the arrow has to be back within 0.1 m of the start after a single
  // step.
  arrow->transform().SetPosition(belt->transform().Find("ArrowEnd")->position() - Vector3(0, 0, 0.3f));
  Steps(1);
  EXPECT_LT(glm::length(arrow->transform().position() - start->position()), 0.1f);
}

// An arrow slides along its own up in the world at its speed, however the belt above it is turned,
// tilted or stretched, and follows at once when the belt is turned or stretched anew under it.
TEST_F(CourseTest, AnArrowSlidesAlongItsOwnUpHoweverItsBeltIsTurnedOrScaled) {
  struct Case {
    const char* what;
    // Turns are in degrees. An arrowTurn of 90 about x lays the arrow's up along the belt's +z,
    // which is how it lies on a flat belt.
    Vector3 beltTurn, beltScale, arrowTurn;
  };
  const Case cases[] = {
      {"a flat belt", {0, 0, 0}, {1, 1, 1}, {90, 0, 0}},
      {"a belt turned round", {0, 35, 0}, {1, 1, 1}, {90, 0, 0}},
      {"a belt tilted and stretched", {10, -60, 5}, {2, 1, 0.5f}, {80, 20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* belt = world.CreateObject("Belt");
    belt->transform().SetPosition({50, 3, 400});
    belt->transform().SetRotation(Quat::Euler(c.beltTurn));
    belt->transform().SetLocalScale(c.beltScale);
    // A parent between belt and arrow, so the arrow has to allow for the whole chain above it and
    // not just for its direct parent.
    GameObject* lane = world.CreateObject("Lane", &belt->transform());
    lane->transform().SetLocalPosition({1, 0.2f, -3});
    GameObject* a = world.CreateObject("Arrow", &lane->transform());
    a->transform().SetLocalRotation(Quat::Euler(c.arrowTurn));
    auto* arrow = a->AddComponent<CintaArrow>();
    arrow->speed = 2;
    Steps(1);
    // The first pass measures the belt as built. The second turns it by 50 degrees, scales it by
    // 1.5 and rolls the lane, so a direction or scale kept from the first pass would show as an
    // error.
    for (int turn = 0; turn < 2; ++turn) {
      if (turn == 1) {
        belt->transform().SetRotation(Quat::Euler(c.beltTurn + Vector3(0, 50, 0)));
        belt->transform().SetLocalScale(c.beltScale * 1.5f);
        lane->transform().SetLocalRotation(Quat::Euler(0, 0, 30));
      }
      // Read after the change above, since this is the direction the next ten steps have to
      // follow.
      const Vector3 up = a->transform().up();
      const Vector3 before = a->transform().position();
      Steps(10);
      const Vector3 moved = a->transform().position() - before;
      // The distance is in world metres, whatever the scale: at speed 2 and a step of 0.02 s, ten
      // steps make 0.4 m, even on a belt stretched to twice its size.
      EXPECT_NEAR(glm::length(moved - up * (arrow->speed * 10 * kStep)), 0, 1e-4f) << "after turn " << turn;
    }
    world.DestroyImmediate(belt);
  }
}

// A panel standing across +z, 2 m ahead of a breaker sliding into it at `speed`.
struct Shot {
  BreakGlass* panel;
  Rigidbody* ball;
};
Shot GlassShot(World& world, float speed, float mass = 1) {
  GameObject* pane = world.Instantiate("GlassTile", {0, 1.5f, 2});
  // Stands the flat tile on its edge, with its thin side along z, so the breaker meets its broad
  // face.
  pane->transform().SetRotation(Quat::Euler(90, 0, 0));
  GameObject* b = world.CreateObject("Breaker");
  b->transform().SetPosition({0, 1.5f, 0});
  auto* body = b->AddComponent<Rigidbody>();
  // Without gravity the breaker stays at 1.5 m, level with the middle of the panel, however slowly
  // it comes.
  body->useGravity = false;
  body->mass = mass;
  body->SetVelocity({0, 0, speed});
  b->AddComponent<SphereCollider>()->radius = 0.3f;
  b->AddComponent<GlassBreaker>();
  return {pane->GetComponent<BreakGlass>(), body};
}

// The velocity rule lies between 1.9 and 2.0 m/s, with 2.0 itself breaking the panel. The impulse
// rule goes by mass times speed: 2 kg at 1.5 m/s makes 3 and breaks it, 1 kg makes 1.5 and does
// not. With both rules off even 10 m/s leaves it whole.
TEST_F(CourseTest, ABreakerBreaksGlassByItsRulesAndIsSlowedEitherWay) {
  struct Case {
    const char* name;
    float speed, mass;
    bool byVelocity, byImpulse;
    bool breaks;
  } cases[] = {
      {"1.9 m/s, the default rule", 1.9f, 1, true, false, false},
      {"2.0 m/s, the default rule", 2.0f, 1, true, false, true},
      {"1.5 m/s of 2 kg by impulse", 1.5f, 2, false, true, true},
      {"1.5 m/s of 1 kg by impulse", 1.5f, 1, false, true, false},
      {"fast, with neither rule", 10, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shot s = GlassShot(world, c.speed, c.mass);
    s.panel->BreakByVelocity = c.byVelocity;
    s.panel->BreakByImpulse = c.byImpulse;
    Ref<GameObject> pane(&s.panel->gameObject());
    float after = -1;
    // A speed cannot be negative, so -1 stands for no hit yet. The limit of 200 steps ends the
    // loop if the breaker misses, and the check after it then fails.
    for (int i = 0; i < 200 && after < 0; ++i) {
      Steps(1);
      if (s.ball->gameObject().GetComponent<GlassBreaker>()->g) after = glm::length(s.ball->velocity());
    }
    ASSERT_GE(after, 0) << "it hit the panel";
    // Holds whether or not the panel broke: 2.0 m/s drops to 1.2, give or take 0.1.
    EXPECT_NEAR(after, c.speed * 0.6f, 0.05f * c.speed) << "slowed by the panel's coefficient";
    // The speed was read in the step of the hit; one more step lets the broken panel go before it
    // is looked for.
    Steps(1);
    EXPECT_EQ(!pane, c.breaks);
    // A broken panel has removed itself, but a whole one would stand in the way of the next
    // breaker.
    if (pane) world.DestroyImmediate(pane.get());
    world.DestroyImmediate(&s.ball->gameObject());
  }
}

TEST_F(CourseTest, ARacerStepsThroughGlassAndStumbles) {
  Floor();
  PlayerMovement* racer = Racer({0, 0, 0});
  racer->StartRace();
  GameObject* pane = Make("GlassTile", {0, -0.075f, 0});
  auto* glass = pane->GetComponent<BreakGlass>();
  Ref<GameObject> alive(pane);
  Steps(2);
  EXPECT_FALSE(alive);
  ASSERT_NE(glass, nullptr);
  EXPECT_FALSE(racer->canJump) << "stumbling";
  // Between the two later stages of a glass fall: the slow walk has begun at 0.5 s and the racer
  // is not up again until 0.8 s.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(racer->foward, 0.3f) << "the slow walk";
  // The shattered copy: loose shards with the panel's material and mass.
  int shards = 0;
  for (const auto& o : world.objects())
    if (o->name.rfind("Shard", 0) == 0 && !o->destroyed()) {
      // Counts names that begin with "Shard" and passes over objects already destroyed but still
      // in the list.
      ++shards;
      EXPECT_FLOAT_EQ(o->GetComponent<Rigidbody>()->mass, 0.5f);
      EXPECT_EQ(o->GetComponent<MeshRenderer>()->sharedMaterial, Material::Load("Course/GlassShard"));
    }
  EXPECT_GT(shards, 4);
}

// The tag alone is not enough: this object is called a player but has no racer's movement on it,
// so the glass must not break.
TEST_F(CourseTest, GlassTouchedByATaggedObjectThatIsNoRacerStaysWhole) {
  GameObject* pane = Make("GlassTile", {0, -0.075f, 0});
  GameObject* thing = world.CreateObject("Thing");
  thing->tag = "Player";
  thing->transform().SetPosition({0, 0.5f, 0});
  auto* box = thing->AddComponent<BoxCollider>();
  box->isTrigger = true;
  Ref<GameObject> alive(pane);
  Steps(3);
  EXPECT_TRUE(alive);
}

TEST_F(CourseTest, ShardsAndTheSoundLastAsLongAsThePanelSays) {
  for (float lifetime : {3.f, 0.f}) {
    SCOPED_TRACE(lifetime);
    GameObject* pane = Make("GlassTile", {0, -0.075f, 40});
    auto* glass = pane->GetComponent<BreakGlass>();
    glass->ShardsLifetime = lifetime;
    Steps(1);
    glass->BreakIt();
    // Taken straight after the break, so it can tell later whether the shards were removed.
    Ref<GameObject> shards(glass->BrokenGlassInstance);
    ASSERT_TRUE(shards);
    auto soundCount = [&] {
      int n = 0;
      // Adds 1 for each live sound object and 0 for the rest.
      for (const auto& o : world.objects()) n += o->name == "GlassSound" && !o->destroyed();
      return n;
    };
    EXPECT_EQ(soundCount(), 1);
    Seconds(2.1f);
    EXPECT_EQ(soundCount(), 0) << "the sound object goes after its lifetime";
    // Brings the total to 3.1 s, just past the 3 s lifetime. With lifetime 0 the shards are still
    // there now and also at 8.1 s.
    Seconds(1.0f);
    EXPECT_EQ(!shards, lifetime > 0);
    Seconds(5);
    EXPECT_EQ(!shards, lifetime > 0) << "0 keeps them for the race";
    if (shards) world.DestroyImmediate(shards.get());
  }
}

TEST_F(CourseTest, ATapOnGlassThatBreaksByClickBreaksIt) {
  world.GetOrAddSystem<InputSystem>();
  // Input is shared by the whole program, so it is cleared here and again at the end, or a pointer
  // could carry over from one test to another.
  Input::Reset();
  // Has to match the size given to WorldToScreenPoint below, or the tap would land somewhere else.
  Input::SetScreenSize(1280, 720);
  GameObject* cam = world.CreateObject("Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 6, -8});
  cam->transform().LookAt({0, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  GameObject* pane = Make("GlassTile", {0, -0.075f, 0});
  pane->GetComponent<BreakGlass>()->BreakByClick = true;
  Ref<GameObject> alive(pane);
  Steps(1);
  const Vector3 onScreen = camera->WorldToScreenPoint({0, 0, 0}, 1280, 720);
  // The miss comes first because the hit destroys the panel. The camera looks straight at the
  // origin, which lies at the middle of the screen, so the taps fall at x = 1040 and then x = 640.
  for (float x : {onScreen.x + 400, onScreen.x}) {  // beside the panel, then on it
    // The screen point counts y from the bottom and the pointer from the top, so y is turned over:
    // 300 would become 420. Press and release get a step each, so that both are seen.
    Input::InjectPointer(x, 720 - onScreen.y, true);
    Steps(1);
    Input::InjectPointer(x, 720 - onScreen.y, false);
    Steps(1);
    EXPECT_EQ(!alive, x == onScreen.x);
  }
  Input::Reset();
}

}  // namespace
}  // namespace rr::test
