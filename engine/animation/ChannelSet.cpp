/*
 * Turns clip curves into numbered channels and writes blended values back onto transforms and
 * alpha components. Mapping a clip finds or creates one channel per path and property, Bind then
 * ties each channel to an object and a rest value, and Sample fills a Pose whose slots line up
 * with the channel indices. BlendOver stacks such poses and Apply writes the result to the
 * objects. Sampling an unmapped clip can add channels and so clear the bound flag, which calls for
 * another Bind before the new channels reach an object.
 */
#include "engine/animation/ChannelSet.h"

#include <utility>

#include "engine/animation/AlphaTarget.h"
#include "engine/animation/Rig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rr {

namespace {

glm::vec4 FromQuat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The vec4 holds w last while the constructor takes it first. Normalising gives the slerp in Blend
// unit inputs.
Quaternion ToQuat(const glm::vec4& v) { return glm::normalize(Quaternion(v.w, v.x, v.y, v.z)); }

glm::vec4 ReadValue(GameObject& g, ClipProperty p) {
  Transform& t = g.transform();
  switch (p) {
    case ClipProperty::LocalPosition: return glm::vec4(t.localPosition(), 0);
    case ClipProperty::LocalEulerAngles: return FromQuat(t.localRotation());
    case ClipProperty::LocalScale: return glm::vec4(t.localScale(), 0);
    case ClipProperty::Alpha: return glm::vec4(1, 0, 0, 0);
  }
  return glm::vec4(0);
}

}  // namespace

int ChannelSet::Add(const std::string& path, ClipProperty property) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].path == path && channels_[i].property == property) return static_cast<int>(i);
  // Channels are only ever appended, so an index handed out earlier, and kept in a curve memo,
  // stays valid.
  channels_.push_back(Channel{path, property, {}, {}, glm::vec4(0)});
  bound_ = false;
  return static_cast<int>(channels_.size() - 1);
}

void ChannelSet::Map(const std::shared_ptr<const AnimationClip>& clip) { MapOf(clip); }

ChannelSet::ClipMap& ChannelSet::MapOf(const std::shared_ptr<const AnimationClip>& clip) {
  const AnimationClip* key = clip.get();
  Recent& r = recent_;
  if (r.clip[0] == key) return *r.map[0];
  if (r.clip[1] == key) {
    // Keeps the latest clip in slot 0, so the swap leaves the other clip of a cross-fade in slot 1
    // instead of evicting it.
    std::swap(r.clip[0], r.clip[1]);
    std::swap(r.map[0], r.map[1]);
    return *r.map[0];
  }
  auto it = maps_.find(key);
  if (it == maps_.end()) {
    ClipMap m;
    for (auto& c : clip->curves()) {
      CurveMemo memo;
      memo.channel = Add(c.path, c.property);
      m.curves.push_back(memo);
    }
    keep_.push_back(clip);
    it = maps_.emplace(key, std::move(m)).first;
  }
  r.clip[1] = r.clip[0];
  r.map[1] = r.map[0];
  r.clip[0] = key;
  // Pointers to unordered_map elements survive rehashing, so this one stays good as more clips are
  // added.
  r.map[0] = &it->second;
  return it->second;
}

void ChannelSet::Bind(GameObject& root, const Rig* rig) {
  for (auto& ch : channels_) {
    ch.target = nullptr;
    ch.alphaTargets.clear();
    const Rig::Bone* bone = (rig && !ch.path.empty()) ? rig->BoneInfo(ch.path) : nullptr;
    GameObject* g = nullptr;
    if (bone) g = bone->object.get();
    else if (ch.path.empty()) g = &root;
    else if (Transform* t = root.transform().Find(ch.path)) g = &t->gameObject();
    else if (rig)
      if (Transform* t = rig->transform().Find(ch.path)) g = &t->gameObject();
    // An unresolved channel keeps a null target, which Apply skips; its index stays in use so that
    // poses still line up.
    if (!g) continue;
    ch.target = g;
    if (ch.property == ClipProperty::Alpha) {
      for (auto& c : g->components())
        if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) ch.alphaTargets.emplace_back(Ref<Component>(c.get()), a);
    }
    if (bone) {
      switch (ch.property) {
        case ClipProperty::LocalPosition: ch.rest = glm::vec4(bone->restPosition, 0); break;
        case ClipProperty::LocalEulerAngles: ch.rest = FromQuat(bone->restRotation); break;
        case ClipProperty::LocalScale: ch.rest = glm::vec4(bone->restScale, 0); break;
        case ClipProperty::Alpha: ch.rest = glm::vec4(1, 0, 0, 0); break;
      }
    } else {
      ch.rest = ReadValue(*g, ch.property);
    }
  }
  bound_ = true;
}

void ChannelSet::Sample(const std::shared_ptr<const AnimationClip>& clip, float seconds, Pose& out) {
  ClipMap& m = MapOf(clip);
  // Runs after MapOf, which may have added channels. A resize wipes the whole pose; otherwise
  // channels this clip doesn't drive keep what they held.
  if (out.value.size() != channels_.size()) out.Resize(channels_.size());
  const auto& curves = clip->curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    CurveMemo& memo = m.curves[i];
    const size_t ch = static_cast<size_t>(memo.channel);
    glm::vec4 v = curves[i].curve.Evaluate(seconds, memo.segment);
    if (curves[i].property == ClipProperty::LocalEulerAngles) {
      // Compares the Euler value, not the time, so a held key reuses its quaternion however far
      // the clip has moved on.
      if (!memo.valid || memo.euler != v) {
        memo.euler = v;
        memo.quat = FromQuat(Quat::Euler(v.x, v.y, v.z));
        memo.valid = true;
      }
      v = memo.quat;
    }
    out.value[ch] = v;
    out.weight[ch] = 1.f;
  }
}

glm::vec4 ChannelSet::Blend(size_t i, const glm::vec4& a, const glm::vec4& b, float t) const {
  if (t <= 0) return a;
  if (t >= 1) return b;
  if (IsRotation(i)) return FromQuat(Quat::Slerp(ToQuat(a), ToQuat(b), t));
  return a + (b - a) * t;
}

void ChannelSet::BlendOver(Pose& out, const Pose& over, float t, const ChannelSet& set) {
  if (t <= 0) return;
  size_t n = std::min(out.value.size(), over.value.size());
  for (size_t i = 0; i < n; ++i) {
    // The layer's own weight scales the fade: weight 0.5 at t 0.5 moves the channel a quarter of
    // the way.
    float w = over.weight[i] * t;
    if (w <= 0) continue;
    if (out.weight[i] <= 0) {
      // Nothing below: lean the layer's value in from the rest pose.
      out.value[i] = set.Blend(i, set.channels_[i].rest, over.value[i], w);
      // The lean from rest is now part of the value, so full weight stops Apply from blending
      // towards rest a second time.
      out.weight[i] = 1.f;
    } else {
      out.value[i] = set.Blend(i, out.value[i], over.value[i], w);
    }
  }
}

void ChannelSet::Apply(const Pose& pose, bool restUntouched) {
  for (size_t i = 0; i < channels_.size() && i < pose.value.size(); ++i) {
    Channel& ch = channels_[i];
    GameObject* g = ch.target.get();
    if (!g || (!restUntouched && pose.weight[i] <= 0)) continue;
    // With restUntouched, a channel of weight 0 gets exactly its rest value, as Blend returns its
    // first input at t 0.
    glm::vec4 v = pose.weight[i] >= 1.f ? pose.value[i] : Blend(i, ch.rest, pose.value[i], pose.weight[i]);
    Transform& t = g->transform();
    switch (ch.property) {
      case ClipProperty::LocalPosition:
        // Likewise a bone at the place it already has is not moved again: a write marks the bone
        // and all below it as moved, for the physics to sync their colliders once more.
        if (t.localPosition() != Vector3(v)) t.SetLocalPosition(Vector3(v));
        break;
      case ClipProperty::LocalEulerAngles:
        // Many bones hold still from one frame to the next (every bone the clip leaves alone
        // sits at rest): a rotation the bone already has is not written again.
        if (v != ch.applied || t.localRotation() != ch.written) {
          t.SetLocalRotation(Quaternion(v.w, v.x, v.y, v.z));  // which normalises it
          ch.applied = v;
          // Read back rather than copied from v, since normalising may change the last bits. A
          // later mismatch then means something else turned the bone, and the rotation is written
          // again.
          ch.written = t.localRotation();
        }
        break;
      case ClipProperty::LocalScale:
        if (t.localScale() != Vector3(v)) t.SetLocalScale(Vector3(v));
        break;
      case ClipProperty::Alpha:
        // The raw AlphaTarget pointer is used only after the Ref beside it shows that the
        // component still exists.
        for (auto& [c, a] : ch.alphaTargets)
          if (c && !c->destroyed()) a->SetAnimatedAlpha(v.x);
        break;
    }
  }
}

}  // namespace rr
