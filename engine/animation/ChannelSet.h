#pragma once
// The transform properties a player animates, resolved to objects: each (path, property) pair of
// its clips becomes one channel with a rest value. Values travel as vec4: positions, Euler-free
// rotations (quaternion x, y, z, w), scales and alpha, so that layers and cross-fades blend
// rotations by slerp and everything else linearly.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace rr {

class AlphaTarget;
class Component;
class GameObject;
class Rig;

// Per-channel values with a weight: how much of the channel this pose defines (0 = untouched).
struct Pose {
  std::vector<glm::vec4> value;
  std::vector<float> weight;
  void Resize(size_t n) {
    value.assign(n, glm::vec4(0));
    weight.assign(n, 0.f);
  }
  // Defines nothing again. A value without weight is never read, so only the weights are reset
  // (a pose a frame is cleared like this for every layer of every racer).
  void Clear(size_t n) {
    if (value.size() != n) return Resize(n);
    std::fill(weight.begin(), weight.end(), 0.f);
  }
};

class ChannelSet {
 public:
  // The channel index for a target and property, added when new (then Bind again).
  int Add(const std::string& path, ClipProperty property);
  // Adds the channels the clip's curves drive (cached per clip; then Bind again).
  void Map(const std::shared_ptr<const AnimationClip>& clip);

  // Resolves targets under `root`: rig bones by name first, then child paths. Rest values come
  // from the rig's rest pose for bones, else from the target's current value.
  void Bind(GameObject& root, const Rig* rig);
  bool bound() const { return bound_; }
  void Invalidate() { bound_ = false; }
  size_t size() const { return channels_.size(); }

  // Samples a clip at `seconds` into `out` (weight 1 on the channels it drives).
  void Sample(const std::shared_ptr<const AnimationClip>& clip, float seconds, Pose& out);
  // out = out blended towards `over` by `t` on the channels `over` defines.
  static void BlendOver(Pose& out, const Pose& over, float t, const ChannelSet& set);
  // Writes a pose: channels with weight below 1 lean towards their rest value; channels with no
  // weight at all are left alone unless `restUntouched` (an animator owns its whole skeleton).
  void Apply(const Pose& pose, bool restUntouched);

  bool IsRotation(size_t i) const { return channels_[i].property == ClipProperty::LocalEulerAngles; }
  glm::vec4 Blend(size_t i, const glm::vec4& a, const glm::vec4& b, float t) const;

 private:
  struct Channel {
    std::string path;
    ClipProperty property;
    Ref<GameObject> target;
    std::vector<std::pair<Ref<Component>, AlphaTarget*>> alphaTargets;  // of `target`, found on Bind
    glm::vec4 rest{0};
    // The last rotation Apply wrote and what the bone held after it (NaN: nothing yet).
    glm::vec4 applied{std::numeric_limits<float>::quiet_NaN()};
    Quaternion written{1, 0, 0, 0};
  };
  // What this set keeps of each curve of a clip, side by side, as a sample reads it all: the
  // channel it drives, the key the last sample started from and, as a clip's rotation curves
  // often hold still (held keys, past the last key), the last Euler value it gave and its
  // quaternion, so that a repeat costs no trigonometry.
  struct CurveMemo {
    glm::vec4 euler{0};
    glm::vec4 quat{0};
    size_t segment = 0;
    int channel = 0;
    bool valid = false;
  };
  struct ClipMap {
    std::vector<CurveMemo> curves;
  };
  ClipMap& MapOf(const std::shared_ptr<const AnimationClip>& clip);

  std::vector<Channel> channels_;
  std::unordered_map<const AnimationClip*, ClipMap> maps_;
  // The two clips sampled last and their maps (a cross-fade samples two clips a frame), so that a
  // sample costs no hashing. The maps live in maps_'s nodes; a copied or moved set starts afresh
  // (and a moved-from one forgets), as the nodes stay with maps_.
  struct Recent {
    const AnimationClip* clip[2] = {nullptr, nullptr};
    ClipMap* map[2] = {nullptr, nullptr};
    Recent() = default;
    Recent(const Recent&) {}
    Recent(Recent&& o) noexcept { o.Forget(); }
    Recent& operator=(const Recent&) {
      Forget();
      return *this;
    }
    Recent& operator=(Recent&& o) noexcept {
      Forget();
      o.Forget();
      return *this;
    }
    void Forget() {
      clip[0] = clip[1] = nullptr;
      map[0] = map[1] = nullptr;
    }
  };
  Recent recent_;
  // Clips whose maps are cached, kept alive so a freed clip's address is never reused as a key.
  std::vector<std::shared_ptr<const AnimationClip>> keep_;
  bool bound_ = false;
};

}  // namespace rr
