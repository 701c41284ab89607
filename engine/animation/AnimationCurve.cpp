#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cstdint>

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
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  return Between(static_cast<size_t>(next - keys_.begin()) - 1, time);
}

glm::vec4 AnimationCurve::Evaluate(float time, size_t& segment) const {
  if (keys_.empty()) return glm::vec4(0);
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment is the last key at or before `time`, exactly the one a search from the start
  // finds (keys at equal times included), so both ways give the same value.
  size_t a = segment;
  if (a + 1 < keys_.size() && keys_[a].time <= time) {
    if (time >= keys_[a + 1].time) {
      ++a;
      if (a + 1 >= keys_.size() || time >= keys_[a + 1].time) a = SIZE_MAX;
    }
  } else {
    a = SIZE_MAX;
  }
  if (a == SIZE_MAX) {
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    a = static_cast<size_t>(next - keys_.begin()) - 1;
  }
  segment = a;
  return Between(a, time);
}

glm::vec4 AnimationCurve::Between(size_t i, float time) const {
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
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
