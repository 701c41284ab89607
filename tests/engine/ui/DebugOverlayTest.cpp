// The development overlay is immediate: a frame's labels are drawn once and then forgotten, also
// when nothing draws them (headless), so they never pile up.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/DebugOverlay.h"
#include "engine/ui/UiSystem.h"

namespace rr {
namespace {

struct EveryFrameLabel : Component {
  void Update() override { DebugOverlay::Text("16.7 ms (60 fps)", {1, 0, 0, 1}); }
};

TEST(DebugOverlay, LabelsLastOneFrameAndStayBounded) {
  World world;
  world.AddSystem<UiSystem>(world).SetPointerFromInput(false);
  world.CreateObject("fps")->AddComponent<EveryFrameLabel>();
  world.StepFrames(200);
  ASSERT_EQ(DebugOverlay::labels().size(), 1u) << "only this frame's label is waiting to be drawn";
  EXPECT_EQ(DebugOverlay::labels()[0].text, "16.7 ms (60 fps)");

  DebugOverlay::Clear();
  for (int i = 0; i < 5000; ++i) DebugOverlay::Label(0, 0, 10, 10, "x", 12, {1, 1, 1, 1});
  EXPECT_LE(DebugOverlay::labels().size(), 512u) << "a world without the UI system must not grow it forever";
  DebugOverlay::Clear();
}

}  // namespace
}  // namespace rr
