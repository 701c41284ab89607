/*
 * Finds a character's bones by name, records their local pose as the rest pose, and answers
 * lookups and resets from that list. Collect has to run first, while the skeleton still stands at
 * rest. Bones may be destroyed later, so lookups and ResetPose check the reference before using
 * it.
 */
#include "engine/animation/Rig.h"

#include <functional>
#include <unordered_set>

#include "engine/core/GameObject.h"

namespace rr {

const std::vector<std::string>& HumanoidBone::All() {
  static const std::vector<std::string> all = {
      kHips,      kSpine,     kChest,     kNeck,      kHead,       kShoulderL, kUpperArmL,
      kLowerArmL, kHandL,     kShoulderR, kUpperArmR, kLowerArmR,  kHandR,     kUpperLegL,
      kLowerLegL, kFootL,     kToesL,     kUpperLegR, kLowerLegR,  kFootR,     kToesR};
  return all;
}

// Bones collected earlier keep their recorded rest pose.
void Rig::Awake() {
  if (bones_.empty()) Collect();
}

void Rig::Collect() {
  bones_.clear();
  static const std::unordered_set<std::string> names(HumanoidBone::All().begin(), HumanoidBone::All().end());
  // Depth first, parents before children; the first object of a name wins (a weapon or prop
  // further down named like a bone must not steal it).
  std::unordered_set<std::string> seen;
  std::function<void(Transform&)> walk = [&](Transform& t) {
    for (Transform* ch : t.children()) {
      GameObject& g = ch->gameObject();
      if (names.count(g.name) && seen.insert(g.name).second)
        bones_.push_back(Bone{g.name, Ref<GameObject>(&g), ch->localPosition(), ch->localRotation(), ch->localScale()});
      // Descends below objects that are not bones too, so a bone under a helper object is still
      // found.
      walk(*ch);
    }
  };
  walk(transform());
}

// The pointer leads into bones_, so do not keep it across a Collect.
const Rig::Bone* Rig::BoneInfo(const std::string& name) const {
  for (auto& b : bones_)
    if (b.name == name) return b.object ? &b : nullptr;
  return nullptr;
}

Transform* Rig::FindBone(const std::string& name) const {
  const Bone* b = BoneInfo(name);
  return b ? &b->object->transform() : nullptr;
}

void Rig::ResetPose() {
  for (auto& b : bones_)
    if (GameObject* g = b.object.get()) {
      // These are local values, so the order in which bones are reset does not matter.
      g->transform().SetLocalPosition(b.restPosition);
      g->transform().SetLocalRotation(b.restRotation);
      g->transform().SetLocalScale(b.restScale);
    }
}

}  // namespace rr
