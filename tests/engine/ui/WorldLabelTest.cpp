// Names over far racers fade and shrink instead of piling up at full size.
#include <gtest/gtest.h>

#include "engine/ui/WorldLabel.h"

namespace rr {
namespace {

TEST(WorldLabelVisibility, FullNearFadingFarGoneBeyondItsRange) {
  WorldLabel label;
  label.fadeDistance = 20;
  label.maxDistance = 60;
  struct Case {
    float distance, shown;
  } cases[] = {{1, 1}, {20, 1}, {40, 0.5f}, {59, 0.025f}, {60, 0}, {200, 0}};
  for (const Case& c : cases) EXPECT_NEAR(label.Visibility(c.distance), c.shown, 1e-4f) << c.distance;
  // A label whose fade starts beyond its range stays whole until it is cut.
  label.fadeDistance = 80;
  EXPECT_EQ(label.Visibility(59), 1);
  EXPECT_EQ(label.Visibility(60), 0);
}

}  // namespace
}  // namespace rr
