#pragma once
// Keyframes of one animated property: a value of 1 to 4 floats per key, sampled by time.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace rr {

enum class CurveInterpolation {
  Linear,    // straight between keys
  Smooth,    // eases in and out of every key (flat tangents): poses settle instead of snapping
  Constant,  // holds each key until the next one
};

struct Keyframe {
  float time = 0;       // s
  glm::vec4 value{0};   // only the first `dimension` components are used
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(int dimension, CurveInterpolation interpolation = CurveInterpolation::Linear)
      : dimension_(dimension), interpolation_(interpolation) {}

  // Keys may come in any order; they are kept sorted by time.
  void AddKey(float time, const glm::vec4& value);
  void AddKey(float time, float value) { AddKey(time, glm::vec4(value, 0, 0, 0)); }
  void AddKey(float time, const glm::vec3& value) { AddKey(time, glm::vec4(value, 0)); }

  // Before the first key the first value holds, after the last key the last one.
  glm::vec4 Evaluate(float time) const;
  // The same value, starting the key search at `segment` (the key the last sample started from)
  // and leaving the new one there: a player moves forward a frame at a time, so the search is
  // nearly always over at the first or second look.
  glm::vec4 Evaluate(float time, size_t& segment) const {
    const size_t a = segment;
    if (a + 1 < keys_.size() && keys_[a].time <= time && time < keys_[a + 1].time) return Between(a, time);
    return Search(time, segment);
  }

  int dimension() const { return dimension_; }
  CurveInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(CurveInterpolation i) { interpolation_ = i; }
  const std::vector<Keyframe>& keys() const { return keys_; }
  float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  glm::vec4 Search(float time, size_t& segment) const;
  // Between key i and the next (i.time <= time < next.time).
  glm::vec4 Between(size_t i, float time) const {
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    float u = (time - a.time) / (b.time - a.time);
    switch (interpolation_) {
      case CurveInterpolation::Constant: return a.value;
      case CurveInterpolation::Smooth: u = u * u * (3.f - 2.f * u); break;
      case CurveInterpolation::Linear: break;
    }
    return a.value + (b.value - a.value) * u;
  }

  int dimension_ = 1;
  CurveInterpolation interpolation_ = CurveInterpolation::Linear;
  std::vector<Keyframe> keys_;
};

}  // namespace rr
