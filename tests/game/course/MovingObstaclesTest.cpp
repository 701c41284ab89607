// The moving obstacles as the room host runs them: a bar's travel and the knock that follows it,
// the door's timeline and clips, a spinner's sense, a pendulum's quarters and collider objects.
#include "CourseFixture.h"
#include "engine/animation/Animation.h"
#include "game/course/Knocker.h"
#include "game/course/ObjetoMovil.h"
#include "game/course/Obstacle.h"
#include "game/course/Pendulum.h"
#include "game/course/Puerta.h"
#include "game/course/Rotate.h"
#include "game/course/Spiner.h"

namespace rr::test {
namespace {

// A marker with the settings a section would give, to hand to an obstacle's Init.
Obstacle& Marker(World& world) { return *world.CreateObject("Marker")->AddComponent<Obstacle>(); }

float Angle(const Quaternion& a, const Quaternion& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST_F(CourseTest, ABarRunsBetweenItsEndsAndTheKnockFollowsItsTravel) {
  struct Case {
    Eje axis;
    Vector3 along;
    KnockDirection afterFirstTurn, afterSecondTurn;  // the template throws Right until the first turn
  } cases[] = {
      {Eje::X, {1, 0, 0}, KnockDirection::Left, KnockDirection::Right},
      {Eje::Z, {0, 0, 1}, KnockDirection::Back, KnockDirection::Foward},
      {Eje::Y, {0, 1, 0}, KnockDirection::Right, KnockDirection::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.axis));
    const Vector3 start{3, 0, 20};
    GameObject* g = Make("Stick", start);
    auto* bar = g->GetComponent<ObjetoMovil>();
    auto* knocker = g->GetComponent<Knocker>();
    ASSERT_TRUE(bar && knocker);
    bar->eje = c.axis;
    Obstacle& marker = Marker(world);
    marker.speed = 1;
    marker.range = 2;
    bar->Init(marker);
    std::vector<float> turns;
    std::vector<KnockDirection> knocks;
    float passedStart = -1;
    int direction = 1;
    for (int i = 0; i < 400; ++i) {
      Steps(1);
      const float along = glm::dot(g->transform().position() - start, c.along);
      if (bar->direction != direction) {
        direction = bar->direction;
        turns.push_back(Time::fixedTime);
        knocks.push_back(knocker->knockDirection);
        EXPECT_NEAR(std::fabs(along), 2, 0.03f) << "it turns at an end";
      }
      if (turns.size() == 1 && passedStart < 0 && along < 0) passedStart = Time::fixedTime;
    }
    ASSERT_GE(turns.size(), 2u);
    const float t0 = turns[0] - 2;  // the bar's first step came right after it was made
    EXPECT_NEAR(turns[0] - t0, 2, 0.05f);
    EXPECT_NEAR(passedStart - t0, 4, 0.05f);
    EXPECT_NEAR(turns[1] - t0, 6, 0.1f);
    EXPECT_EQ(knocks[0], c.afterFirstTurn);
    EXPECT_EQ(knocks[1], c.afterSecondTurn);
    world.DestroyImmediate(g);
  }
}

TEST_F(CourseTest, ADoorOpensAndShutsEveryIntervalPlayingItsClips) {
  GameObject* g = Make("Door_Horizontal");
  auto* door = g->GetComponent<Puerta>();
  ASSERT_TRUE(door && door->puerta && door->knockerCollider);
  Obstacle& marker = Marker(world);
  marker.inverval = 3;
  marker.knockDirection = KnockDirection::Left;
  marker.knockForce = 40;
  door->Init(marker);
  auto* knock = door->knockerCollider->GetComponent<Knocker>();
  EXPECT_EQ(knock->knockDirection, KnockDirection::Left);
  Steps(1);
  EXPECT_EQ(knock->force, 40) << "the marker's force stands";
  const float made = Time::fixedTime - kStep;
  std::vector<std::pair<float, std::string>> changes;  // when `open` changed, and the leaf's clip then
  bool open = false;
  while (Time::fixedTime - made < 9.5f) {
    Steps(1);
    if (door->open != open) {
      open = door->open;
      changes.emplace_back(Time::fixedTime - made, door->puerta->GetComponent<Animation>()->currentClip());
    }
  }
  ASSERT_EQ(changes.size(), 3u);
  const float expected[] = {3, 6, 9};
  const char* clips[] = {"Afuera", "Adentro", "Afuera"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GT(changes[i].first, expected[i]) << i;
    EXPECT_LT(changes[i].first, expected[i] + 0.1f) << i;
    EXPECT_EQ(changes[i].second, clips[i]) << i;
  }
}

TEST_F(CourseTest, ASpinnerTurnsItsWayFromTheStartWhateverItsDelay) {
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "anticlockwise");
    GameObject* g = Make("Spinner", {0, 0, 10});
    Obstacle& marker = Marker(world);
    marker.speed = 90;
    marker.delay = 5;
    marker.clockDirection = clockwise;
    g->GetComponent<Spiner>()->Init(marker);
    Steps(25);  // half a second
    EXPECT_LT(Angle(g->transform().rotation(), Quat::Euler(0, clockwise ? 45.f : -45.f, 0)), 0.5f);
    world.DestroyImmediate(g);
  }
}

TEST_F(CourseTest, APendulumSwingsInQuartersAndShowsTheZoneOnTheSideItHeadsFor) {
  GameObject* g = Make("Pendulum", {0, 7, 10});
  auto* p = g->GetComponent<Pendulum>();
  ASSERT_TRUE(p && p->colliderLeft && p->colliderRight);
  Obstacle& marker = Marker(world);
  marker.speed = 2;
  p->Init(marker);
  auto roll = [&] { return Quat::EulerAngles(g->transform().rotation()).z; };
  auto signedRoll = [&] { float z = roll(); return z > 180 ? z - 360 : z; };
  float highest = 0, lowest = 0;
  struct Seen {
    int phase;
    bool left, right;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 4 * 52; ++i) {
    Steps(1);
    highest = std::max(highest, signedRoll());
    lowest = std::min(lowest, signedRoll());
    // Mid first quarter, on its positive side, the bob is out to +x: where the right zone throws.
    if (i == 25) {
      EXPECT_GT(g->transform().Find("Bob")->position().x, 2);
    }
    if (seen.empty() || seen.back().phase != p->phase)
      seen.push_back({p->phase, p->colliderLeft->activeSelf(), p->colliderRight->activeSelf()});
  }
  ASSERT_GE(seen.size(), 4u);
  // Before its second quarter the template's state holds: the right zone, as it swings right.
  EXPECT_EQ(seen[0].phase, 0);
  EXPECT_FALSE(seen[0].left);
  EXPECT_TRUE(seen[0].right);
  EXPECT_EQ(seen[1].phase, 1);
  EXPECT_TRUE(seen[1].left);
  EXPECT_FALSE(seen[1].right);
  EXPECT_EQ(seen[2].phase, 2);
  EXPECT_TRUE(seen[2].left) << "unchanged in the third quarter";
  EXPECT_EQ(seen[3].phase, 3);
  EXPECT_FALSE(seen[3].left);
  EXPECT_TRUE(seen[3].right);
  // The first quarter adds up speed × (1 - timer) over its fifty steps (49 degrees); every later
  // quarter starts at timer 0 and has one step more (51 degrees), so the swing settles 2 degrees
  // off its rest position, the way the per-step turn makes it.
  EXPECT_NEAR(highest, 49, 0.2f);
  EXPECT_NEAR(lowest, 49 - 51 - 51, 0.2f);
  EXPECT_EQ(p->colliderRight->GetComponent<Knocker>()->knockDirection, KnockDirection::Right);
  EXPECT_EQ(p->colliderLeft->GetComponent<Knocker>()->knockDirection, KnockDirection::Left);
}

TEST_F(CourseTest, ARotatorTurnsADegreeAFrameOnItsOwn) {
  GameObject* g = world.CreateObject("Pinwheel");
  g->AddComponent<Rotate>();
  Steps(30);
  EXPECT_LT(Angle(g->transform().rotation(), Quat::Euler(0, 30, 0)), 0.1f);
}

}  // namespace
}  // namespace rr::test
