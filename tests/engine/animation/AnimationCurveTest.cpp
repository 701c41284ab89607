// Keyframe curves: values between, on and outside the keys, and a sample that starts its key
// search where the last one ended giving the very same value wherever the time jumps.
#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"

namespace rr {
namespace {

// Keys out of order, and two at the same time: the value steps there.
AnimationCurve Steps(CurveInterpolation interpolation) {
  AnimationCurve c(1, interpolation);
  c.AddKey(2.f, 30.f);
  c.AddKey(0.f, 0.f);
  c.AddKey(1.f, 10.f);
  c.AddKey(1.f, 20.f);
  c.AddKey(4.f, 30.f);
  return c;
}

TEST(AnimationCurve, ValuesBetweenOnAndOutsideTheKeys) {
  struct Case {
    CurveInterpolation interpolation;
    float time, value;
  };
  const Case cases[] = {
      {CurveInterpolation::Linear, -1, 0},   {CurveInterpolation::Linear, 0.5f, 5},
      {CurveInterpolation::Linear, 1, 20},   {CurveInterpolation::Linear, 1.5f, 25},
      {CurveInterpolation::Linear, 3, 30},   {CurveInterpolation::Linear, 9, 30},
      {CurveInterpolation::Smooth, 0.25f, 10 * 0.15625f}, {CurveInterpolation::Smooth, 1.5f, 25},
      {CurveInterpolation::Constant, 0.9f, 0}, {CurveInterpolation::Constant, 1.5f, 20},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Steps(c.interpolation).Evaluate(c.time).x, c.value)
        << "at " << c.time << " interpolation " << static_cast<int>(c.interpolation);
}

TEST(AnimationCurve, ASearchFromTheLastKeyGivesTheSameValueWhereverTimeGoes) {
  // Frame by frame forward, onto keys, back to the start (a loop), far ahead, back a little,
  // out past both ends and in again.
  const float times[] = {0,    0.016f, 0.5f, 0.999f, 1,    1.001f, 1.7f, 2,   2.3f, 0.1f, 3.9f,
                         2.5f, 1.f,    0.f,  -2,     0.3f, 5,      3.5f, 1.2f, 1.2f, 0.95f};
  for (CurveInterpolation interpolation :
       {CurveInterpolation::Linear, CurveInterpolation::Smooth, CurveInterpolation::Constant}) {
    const AnimationCurve c = Steps(interpolation);
    size_t segment = 0;
    for (float t : times)
      EXPECT_EQ(c.Evaluate(t, segment), c.Evaluate(t)) << "at " << t << " interpolation " << static_cast<int>(interpolation);
  }
  size_t stale = 99;  // a segment from a longer curve
  EXPECT_EQ(Steps(CurveInterpolation::Linear).Evaluate(1.5f, stale).x, 25);
  AnimationCurve none;
  size_t segment = 0;
  EXPECT_EQ(none.Evaluate(1, segment), glm::vec4(0));
}

}  // namespace
}  // namespace rr
