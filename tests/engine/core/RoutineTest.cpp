// Timed routines and scheduled calls, and how they differ when stopped.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr {
namespace {

struct Sequencer : Component {
  std::vector<std::string> log;
  bool flag = false;
  int invoked = 0;

  Routine Child() {
    log.push_back("child-begin");
    co_await WaitForSeconds(0.1f);
    log.push_back("child-end");
  }
  // Main meets each kind of wait once and logs right after it, so the last log entry tells which
  // wait the routine is held at.
  Routine Main() {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("next-frame");
    co_await WaitForSeconds(0.5f);
    log.push_back("half-second");
    // The condition is checked again on each poll, and it reads the flag through this, so the
    // routine must not be polled once the component is gone.
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
    // Awaiting another routine runs it to its end before Main goes on.
    co_await Child();
    log.push_back("after-child");
    co_await WaitForFixedUpdate();
    log.push_back("fixed");
  }
  // The wait comes before the log entry, so starting the routine logs nothing and each frame adds
  // exactly one "tick".
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      log.push_back("tick");
    }
  }
  void Ping() { ++invoked; }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Invoke and InvokeRepeating look up a method by its text name, so Ping has to be registered
  // before it can be scheduled.
  void SetUp() override { Registry::Register<Sequencer>("TestSequencer").Method("Ping", &Sequencer::Ping); }
  World world;
  Sequencer* Make() { return world.CreateObject("s")->AddComponent<Sequencer>(); }
};

TEST_F(RoutineTest, AwaitablesResumeWhenTheirConditionHolds) {
  Sequencer* s = Make();
  s->StartCoroutine(s->Main());
  EXPECT_EQ(s->log, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
  world.Tick(0.1f);
  EXPECT_EQ(s->log.back(), "next-frame");
  // The half-second wait began in the Tick above. Four steps bring it to 0.4, and the next Tick
  // completes it.
  world.RunFor(0.4f, 0.1f);
  EXPECT_EQ(s->log.back(), "next-frame");
  world.Tick(0.1f);
  EXPECT_EQ(s->log.back(), "half-second");
  world.StepFrames(3, 0.1f);
  EXPECT_EQ(s->log.back(), "half-second");
  // Setting the flag resumes nothing by itself. The next poll sees it, enters Child in that same
  // poll and stops at Child's own wait.
  s->flag = true;
  world.Tick(0.1f);
  EXPECT_EQ(s->log.back(), "child-begin");
  world.Tick(0.1f);  // child's wait ends, parent resumes in the same poll, then waits for a fixed step
  EXPECT_EQ(s->log.back(), "after-child");
  world.Tick(0.02f);
  EXPECT_EQ(s->log.back(), "fixed");
}

TEST_F(RoutineTest, StopAllCoroutinesLeavesScheduledCallsAlone) {
  Sequencer* s = Make();
  s->StartCoroutine(s->Forever());
  // Ping is due at 0.3, after the routines are stopped at 0.2, so it must still arrive during the
  // later frames.
  s->Invoke("Ping", 0.3f);
  world.StepFrames(2, 0.1f);
  s->StopAllCoroutines();
  size_t ticks = s->log.size();
  world.StepFrames(3, 0.1f);
  EXPECT_EQ(s->log.size(), ticks);
  EXPECT_EQ(s->invoked, 1);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  Sequencer* s = Make();
  s->StartCoroutine(s->Forever());
  s->SetEnabled(false);
  world.StepFrames(2, 0.1f);
  // Two frames gave two ticks although the component was disabled.
  EXPECT_EQ(s->log.size(), 2u);
  s->SetEnabled(true);
  // Switching off the object, unlike disabling the component, ends the routine for good.
  s->gameObject().SetActive(false);
  world.StepFrames(2, 0.1f);
  EXPECT_EQ(s->log.size(), 2u);
  s->gameObject().SetActive(true);
  world.StepFrames(2, 0.1f);
  EXPECT_EQ(s->log.size(), 2u);  // not resumed by reactivation
}

TEST_F(RoutineTest, DestroyEndsRoutinesAndScheduledCalls) {
  Sequencer* s = Make();
  s->StartCoroutine(s->Forever());
  s->Invoke("Ping", 0.2f);
  // The object goes at the end of the first frame, before Ping falls due at 0.2, so both the
  // routine and the call have to be dropped with it.
  world.Destroy(&s->gameObject());
  world.StepFrames(5, 0.1f);  // nothing may touch the freed component
  SUCCEED();
}

TEST_F(RoutineTest, InvokeRepeatingAndCancel) {
  Sequencer* s = Make();
  s->InvokeRepeating("Ping", 0.1f, 0.2f);
  EXPECT_TRUE(s->IsInvoking("Ping"));
  // Ending at 0.55 lies between two calls, so small rounding errors in the steps can neither add
  // nor lose one.
  world.RunFor(0.55f, 0.05f);  // at 0.1, 0.3, 0.5
  EXPECT_EQ(s->invoked, 3);
  s->CancelInvoke("Ping");
  EXPECT_FALSE(s->IsInvoking("Ping"));
  // Calls at 0.7 and 0.9 would fall within this span if the cancel had not worked.
  world.RunFor(0.5f, 0.05f);
  EXPECT_EQ(s->invoked, 3);
}

TEST_F(RoutineTest, RoutineThatStopsItselfIsSafe) {
  struct SelfStop : Component {
    int steps = 0;
    Routine Run() {
      for (;;) {
        ++steps;
        // The stop comes from inside the running routine, which still has to reach its co_await,
        // so its state must not be freed during the call. The first step runs at the start and the
        // second in the first frame; without the stop, five frames would give six steps.
        if (steps == 2) StopAllCoroutines();
        co_await NextFrame();
      }
    }
  };
  auto* c = world.CreateObject("x")->AddComponent<SelfStop>();
  c->StartCoroutine(c->Run());
  world.StepFrames(5);
  EXPECT_EQ(c->steps, 2);
}

}  // namespace
}  // namespace rr
