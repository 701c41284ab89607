// Finding components by type: by their own type, a base or an interface beside Component. The
// answer of whether a type is a T is kept per concrete type, so objects that hold different
// types in different orders must each still get their own right answer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

namespace rr {
namespace {

struct Steerable {  // an interface beside Component
  virtual ~Steerable() = default;
  virtual int Lane() const = 0;
};
struct Plain : Component {};
struct Hazard : Component {};
struct Bar : Hazard {};
struct Ball : Hazard, Steerable {
  int Lane() const override { return 3; }
};

TEST(ComponentLookup, EachObjectAnswersForItsOwnComponentsInTheOrderTheyWereAdded) {
  World world;
  GameObject* a = world.CreateObject("a");
  auto* plain = a->AddComponent<Plain>();
  auto* bar = a->AddComponent<Bar>();
  auto* ball = a->AddComponent<Ball>();
  GameObject* b = world.CreateObject("b");  // the same types, another order, one missing
  auto* ball2 = b->AddComponent<Ball>();
  auto* plain2 = b->AddComponent<Plain>();
  GameObject* c = world.CreateObject("c");
  c->AddComponent<Plain>();

  EXPECT_EQ(a->GetComponent<Hazard>(), bar);
  EXPECT_EQ(b->GetComponent<Hazard>(), ball2);
  EXPECT_EQ(c->GetComponent<Hazard>(), nullptr);
  EXPECT_EQ(a->GetComponent<Plain>(), plain);
  EXPECT_EQ(b->GetComponent<Plain>(), plain2);
  EXPECT_EQ(a->GetComponent<Bar>(), bar);
  EXPECT_EQ(b->GetComponent<Bar>(), nullptr);
  EXPECT_EQ(a->GetComponent<Component>(), plain);
  EXPECT_EQ(a->GetComponents<Hazard>(), (std::vector<Hazard*>{bar, ball}));
  EXPECT_EQ(a->GetComponents<Component>().size(), 3u);

  // Through the interface the pointer is the interface's own part of the component.
  Steerable* s = a->GetComponent<Steerable>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s, static_cast<Steerable*>(ball));
  EXPECT_EQ(s->Lane(), 3);
  EXPECT_EQ(c->GetComponent<Steerable>(), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Steerable>().size(), 2u);

  // A destroyed component is not found, the next one of the kind is.
  world.Destroy(bar);
  world.Tick(1.f / 60.f);
  EXPECT_EQ(a->GetComponent<Hazard>(), ball);
  EXPECT_EQ(plain->GetComponent<Ball>(), ball);
}

// The world keeps which of its types may hold Ts: a type it meets later, a type whose every
// component was destroyed before anybody asked, and another world must each still be answered.
TEST(ComponentLookup, FindObjectsOfTypeSeesTypesMetAfterTheFirstAskAndOnlyItsOwnWorld) {
  struct Roller : Hazard {};
  struct Swinger : Hazard {};
  auto count = [](World& w) { return w.FindObjectsOfType<Hazard>().size(); };
  World world;
  GameObject* g = world.CreateObject("g");
  g->AddComponent<Plain>();
  g->AddComponent<Bar>();
  EXPECT_EQ(count(world), 1u);
  auto* early = g->AddComponent<Swinger>();  // a new type, gone before anybody asks about it
  world.Destroy(early);
  world.Tick(1.f / 60.f);
  g->AddComponent<Roller>();
  EXPECT_EQ(count(world), 2u);
  g->AddComponent<Swinger>();
  EXPECT_EQ(count(world), 3u);
  {
    World other;
    other.CreateObject("o")->AddComponent<Bar>();
    EXPECT_EQ(count(other), 1u);
  }
  world.MakeCurrent();
  EXPECT_EQ(count(world), 3u);
  EXPECT_EQ(world.FindObjectOfType<Roller>(), g->GetComponent<Roller>());
}

}  // namespace
}  // namespace rr
