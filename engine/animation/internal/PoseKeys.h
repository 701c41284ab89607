#pragma once
// Shorthand for writing the humanoid's keyframes in code.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/RigBuilder.h"

namespace rr::posekeys {

struct BoneTurn {
  std::string bone;
  float x = 0, y = 0, z = 0;  // Euler degrees
};
using Turns = std::vector<BoneTurn>;

// The same turns on the other side of the body: _L ↔ _R, and yaw and roll change sign.
inline Turns Mirror(const Turns& turns) {
  Turns out;
  for (auto t : turns) {
    auto swap = [](std::string& n) {
      if (n.size() > 2 && n.compare(n.size() - 2, 2, "_L") == 0) n.back() = 'R';
      else if (n.size() > 2 && n.compare(n.size() - 2, 2, "_R") == 0) n.back() = 'L';
    };
    swap(t.bone);
    t.y = -t.y;
    t.z = -t.z;
    out.push_back(t);
  }
  return out;
}

inline Turns Join(Turns a, const Turns& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PoseKeys {
 public:
  explicit PoseKeys(AnimationClip& clip) : clip_(clip) {}

  PoseKeys& At(float t, const Turns& turns) {
    for (auto& b : turns)
      clip_.Curve(b.bone, ClipProperty::LocalEulerAngles, CurveInterpolation::Smooth).curve.AddKey(t, Vector3(b.x, b.y, b.z));
    return *this;
  }
  // The hips' position as an offset from where the rest pose has them.
  PoseKeys& Hips(float t, const Vector3& offset) {
    clip_.Curve("Hips", ClipProperty::LocalPosition, CurveInterpolation::Smooth)
        .curve.AddKey(t, RigBuilder::RestOffset("Hips") + offset);
    return *this;
  }
  // Repeats each curve's first key at the end, so a loop joins without a jump.
  void CloseLoop() {
    float end = clip_.length();
    for (auto& c : clip_.mutableCurves())
      if (!c.curve.keys().empty() && c.curve.endTime() < end - 1e-4f) c.curve.AddKey(end, c.curve.keys().front().value);
  }
  // Ends a gesture in the rest pose, so leaving it needs no long blend.
  void BackToRest(float t) {
    for (auto& c : clip_.mutableCurves()) {
      if (c.property == ClipProperty::LocalPosition) c.curve.AddKey(t, RigBuilder::RestOffset(c.path));
      else c.curve.AddKey(t, Vector3(0));
    }
  }

 private:
  AnimationClip& clip_;
};

}  // namespace rr::posekeys
