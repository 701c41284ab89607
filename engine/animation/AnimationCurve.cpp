/*
 * Keeps a curve's keys in time order and samples a value between the two keys around a given time.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace rr {

void AnimationCurve::AddKey(float time, const glm::vec4& value) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, Keyframe{time, value});
}

glm::vec4 AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return glm::vec4(0);
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two checks above leave a time strictly inside the key range, so next is neither begin nor
  // end and next - 1 exists. Of keys sharing one time, the last added becomes a.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (time - a.time) / span : 1.f;
  switch (interpolation_) {
    case CurveInterpolation::Constant: return a.value;
    case CurveInterpolation::Smooth: u = u * u * (3.f - 2.f * u); break;
    case CurveInterpolation::Linear: break;
  }
  return a.value + (b.value - a.value) * u;
}

}  // namespace rr
