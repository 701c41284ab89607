// Hook order, execution order, activation and destruction of components.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr {
namespace {

// All components write to this one log, so the order between different components can be compared
// too. It outlives each test, which is why SetUp clears it.
std::vector<std::string> g_log;

// The tag is read when a hook runs, so hooks that run inside AddComponent log an empty tag and
// later ones log the tag set by then.
struct Recorder : Component {
  std::string tag;
  void Awake() override { g_log.push_back(tag + ".Awake"); }
  void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
  void Start() override { g_log.push_back(tag + ".Start"); }
  void Update() override { g_log.push_back(tag + ".Update"); }
  void FixedUpdate() override { g_log.push_back(tag + ".FixedUpdate"); }
  void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// Early and Late differ only in the order they are registered with in SetUp; the lower number runs
// first.
struct Early : Component {
  void Start() override { g_log.push_back("Early.Start"); }
  void Update() override { g_log.push_back("Early.Update"); }
};
struct Late : Component {
  void Start() override { g_log.push_back("Late.Start"); }
  void Update() override { g_log.push_back("Late.Update"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    Registry::Register<Early>("TestEarly").Order(-50);
    Registry::Register<Late>("TestLate").Order(50);
  }
  // The tests count on the fixed step of 0.02 seconds that the default settings give.
  World world{WorldSettings{}};
};

TEST_F(LifecycleTest, HooksRunInEngineOrderWithinAFrame) {
  auto* r = world.CreateObject("A")->AddComponent<Recorder>();
  r->tag = "A";
  // Awake and OnEnable run at once (tag was set after Awake: it logs with an empty tag).
  ASSERT_EQ(g_log, (std::vector<std::string>{".Awake", ".OnEnable"}));
  g_log.clear();
  world.Tick(0.02f);  // exactly one fixed step
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesStartAndUpdateRegardlessOfCreation) {
  // Late is created first on purpose, so creation order alone would give the wrong log.
  world.CreateObject("late")->AddComponent<Late>();
  world.CreateObject("early")->AddComponent<Early>();
  world.Tick(0.01f);
  // Both Starts come before either Update: starting is a phase of its own over all components, not
  // a step just ahead of each component's Update.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Early.Start", "Late.Start", "Early.Update", "Late.Update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatorWithCatchUpLimit) {
  auto* r = world.CreateObject("A")->AddComponent<Recorder>();
  r->tag = "A";
  auto fixedCount = [] { return std::count(g_log.begin(), g_log.end(), "A.FixedUpdate"); };
  // Time left over carries into the next frame. 0.01 is too short for a step; another 0.01 makes
  // 0.02 and one step; 0.05 gives two and leaves 0.01. The last frame would need 50 steps, but the
  // catch-up limit stops at 16.
  struct Case { float frame; long expected; } cases[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {1.0f, 16}};
  // Only the log is reset here. The world is kept, because each expected count depends on the time
  // left over by the cases before it.
  for (auto& c : cases) {
    g_log.clear();
    world.Tick(c.frame);
    EXPECT_EQ(fixedCount(), c.expected) << "frame " << c.frame;
  }
}

TEST_F(LifecycleTest, DeltaTimeIsFixedStepInsideFixedUpdate) {
  struct Probe : Component {
    // Starting at -1 makes a hook that never ran show up as a failure.
    float inFixed = -1, inUpdate = -1;
    void FixedUpdate() override { inFixed = Time::deltaTime; }
    void Update() override { inUpdate = Time::deltaTime; }
  };
  auto* p = world.CreateObject("p")->AddComponent<Probe>();
  // A frame of about 0.033 seconds holds one fixed step. deltaTime must read 0.02 during that step
  // and be back at the full frame time when Update runs.
  world.Tick(1.f / 30.f);
  EXPECT_FLOAT_EQ(p->inFixed, 0.02f);
  EXPECT_FLOAT_EQ(p->inUpdate, 1.f / 30.f);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* g = world.CreateObject("B");
  // The object is switched off before the component is added, so Awake is held back. That is also
  // why the log shows "B.Awake" with its tag.
  g->SetActive(false);
  auto* r = g->AddComponent<Recorder>();
  r->tag = "B";
  world.Tick(0.02f);
  EXPECT_TRUE(g_log.empty());
  g->SetActive(true);
  world.Tick(0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"B.Awake", "B.OnEnable", "B.Start", "B.FixedUpdate", "B.Update",
                                             "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
  GameObject* parent = world.CreateObject("P");
  GameObject* child = world.CreateObject("C", &parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->tag = "C";
  world.Tick(0.02f);
  g_log.clear();
  // Only the parent's own flag changes. The child keeps activeSelf true and counts as inactive
  // through its parent, so turning the parent on again is enough to bring it back.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  world.Tick(0.02f);
  // OnDisable is the only entry although a whole frame ran, so the child got none of the frame
  // hooks.
  EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable"}));
  g_log.clear();
  parent->SetActive(true);
  world.Tick(0.02f);
  // Start does not run twice.
  EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnEnable", "C.FixedUpdate", "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
  auto* r = world.CreateObject("A")->AddComponent<Recorder>();
  r->tag = "A";
  // Awake has already run by now but Start has not. Start stays pending while the component is
  // disabled and runs once in the first frame after it is enabled.
  r->SetEnabled(false);
  world.Tick(0.02f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "A.Start"), 0);
  r->SetEnabled(true);
  world.Tick(0.02f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "A.Start"), 1);
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndDelayedDestroyWaits) {
  GameObject* a = world.CreateObject("A");
  auto* r = a->AddComponent<Recorder>();
  r->tag = "A";
  GameObject* b = world.CreateObject("B");
  // A Ref turns false once its object is gone, so it can be tested after the destruction, when the
  // raw pointers a and b may no longer be used.
  Ref<GameObject> refA(a), refB(b);
  world.Tick(0.02f);
  g_log.clear();
  world.Destroy(a);
  EXPECT_TRUE(refA);  // still there until the frame's end
  // The delay counts from here. The Tick and RunFor(0.4f) reach about 0.42 seconds, before the 0.5
  // mark, and the next 0.2 seconds pass it.
  world.Destroy(b, 0.5f);
  world.Tick(0.02f);
  EXPECT_FALSE(refA);
  // An object marked for destruction still goes through its whole last frame; OnDisable and then
  // OnDestroy follow after LateUpdate.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable",
                                             "A.OnDestroy"}));
  world.RunFor(0.4f);
  EXPECT_TRUE(refB);
  world.RunFor(0.2f);
  EXPECT_FALSE(refB);
}

// Components destroyed frame after frame, alone or with their object, are freed at each of those
// frames' ends; objects they leave behind keep the rest.
TEST_F(LifecycleTest, DestroyedComponentsAreFreedAtTheEndOfEachFrame) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  std::vector<Ref<Component>> parts;
  for (int i = 0; i < 3; ++i) parts.emplace_back(a->AddComponent<Recorder>());
  Ref<Component> onB(b->AddComponent<Recorder>());
  Ref<GameObject> refB(b);
  world.Tick(0.02f);
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    world.Destroy(parts[i].get());
    if (i == 1) world.Destroy(b);
    world.Tick(0.02f);
    EXPECT_FALSE(parts[i]);
    EXPECT_EQ(a->components().size(), parts.size() - 1 - i);
    EXPECT_EQ(bool(refB), i < 1);
    EXPECT_EQ(bool(onB), i < 1);
  }
}

// Whichever objects go, old or young, one at a time or several in one frame, the rest stay, in
// the order they were made (finders and scene saves walk them in that order).
TEST_F(LifecycleTest, FreedObjectsLeaveTheRestInCreationOrder) {
  struct Case {
    std::vector<std::vector<int>> framesOfDestroys;  // per frame, which of the five objects go
    std::string left;
  };
  const Case cases[] = {
      {{{0}}, "1234"},
      {{{4}}, "0123"},
      {{{3, 1}}, "024"},
      {{{3}, {1}}, "024"},
      {{{1}, {3}}, "024"},
      {{{4, 0}, {2}}, "13"},
      {{{0, 1, 2, 3, 4}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    World w;
    std::vector<GameObject*> made;
    for (int i = 0; i < 5; ++i) made.push_back(w.CreateObject(std::to_string(i)));
    w.Tick(0.02f);
    for (const auto& frame : c.framesOfDestroys) {
      for (int i : frame) w.Destroy(made[static_cast<size_t>(i)]);
      w.Tick(0.02f);
    }
    w.CreateObject("5");  // made after the sweeps: it goes to the end
    std::string left;
    for (const auto& o : w.objects()) left += o->name;
    EXPECT_EQ(left, c.left + "5");
  }
}

// A destroy asked for in a frame's network phase, then the scene swap that starts the same frame
// (a host's scene load behind a destroyed object), or an immediate destroy of the same object:
// the object is gone before the frame's destroy queue runs, and the queue must not touch it.
TEST_F(LifecycleTest, QueuedDestroysOfObjectsFreedMeanwhileAreForgotten) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    g_log.clear();
    World w;
    GameObject* a = w.CreateObject("A");
    a->AddComponent<Recorder>()->tag = "A";
    GameObject* b = w.CreateObject("B");
    auto* c = b->AddComponent<Recorder>();
    c->tag = "C";
    w.Tick(0.02f);
    g_log.clear();
    w.Destroy(a);
    w.Destroy(c);
    if (way == 0) w.LoadScene("NoSuchScene");
    if (way == 1) w.DestroyImmediate(a);
    if (way == 2) w.DestroyImmediate(b);
    w.Tick(0.02f);
    w.Tick(0.02f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "A.OnDestroy"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "C.OnDestroy"), 1);
  }
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool spawned = false;
    void Update() override {
      // Without this guard a new Recorder would appear every frame, and the counts of exactly one
      // below would not hold.
      if (spawned) return;
      spawned = true;
      auto* r = world().CreateObject("late")->AddComponent<Recorder>();
      r->tag = "N";
    }
  };
  world.CreateObject("s")->AddComponent<Spawner>();
  world.Tick(0.01f);
  // The new component joins too late for this frame's updates. In the next frame it gets its Start
  // and its first Update.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "N.Update"), 0);
  world.Tick(0.01f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "N.Start"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "N.Update"), 1);
}

TEST_F(LifecycleTest, PauseIsDeliveredToActiveComponents) {
  struct P : Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto* on = world.CreateObject("on")->AddComponent<P>();
  GameObject* offObj = world.CreateObject("off");
  auto* off = offObj->AddComponent<P>();
  // The object is off before the first SetPaused, so its component must see neither the pause nor
  // the resume.
  offObj->SetActive(false);
  world.SetPaused(true);
  world.SetPaused(false);
  // Each SetPaused call delivers one hook carrying the new state, without a Tick in between.
  EXPECT_EQ(on->seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(off->seen.empty());
}

}  // namespace
}  // namespace rr
