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
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  return Between(static_cast<size_t>(next - keys_.begin()) - 1, time);
}

glm::vec4 AnimationCurve::Search(float time, size_t& segment) const {
  if (keys_.empty()) return glm::vec4(0);
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment is the last key at or before `time`, exactly the one a search from the start
  // finds (keys at equal times included), so both ways give the same value. Most often it is
  // the one after the last.
  size_t a = segment + 1;
  if (!(a + 1 < keys_.size() && keys_[a].time <= time && time < keys_[a + 1].time)) {
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    a = static_cast<size_t>(next - keys_.begin()) - 1;
  }
  segment = a;
  return Between(a, time);
}

}  // namespace rr
