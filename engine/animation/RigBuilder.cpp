#include "engine/animation/RigBuilder.h"

#include <map>

#include "engine/animation/Rig.h"
#include "engine/core/World.h"

namespace rr {

namespace {

struct BoneDef {
  const char* parent;
  Vector3 offset;  // from the parent, for a 1.8 unit character
};

// Proportions of a slightly chunky cartoon runner: short legs, big head room. Arms hang down in
// the rest pose, so idle is close to rest and clips rotate limbs away from the body.
const std::map<std::string, BoneDef>& Defs() {
  using namespace HumanoidBone;
  static const std::map<std::string, BoneDef> defs = {
      {kHips, {"", {0, 0.92f, 0}}},
      {kSpine, {kHips, {0, 0.12f, 0}}},
      {kChest, {kSpine, {0, 0.2f, 0}}},
      {kNeck, {kChest, {0, 0.22f, 0}}},
      {kHead, {kNeck, {0, 0.08f, 0}}},  // head bone at 1.54; the head reaches 1.8
      {kShoulderL, {kChest, {-0.07f, 0.17f, 0}}},
      {kUpperArmL, {kShoulderL, {-0.13f, 0, 0}}},
      {kLowerArmL, {kUpperArmL, {0, -0.27f, 0}}},
      {kHandL, {kLowerArmL, {0, -0.25f, 0}}},
      {kShoulderR, {kChest, {0.07f, 0.17f, 0}}},
      {kUpperArmR, {kShoulderR, {0.13f, 0, 0}}},
      {kLowerArmR, {kUpperArmR, {0, -0.27f, 0}}},
      {kHandR, {kLowerArmR, {0, -0.25f, 0}}},
      {kUpperLegL, {kHips, {-0.1f, -0.04f, 0}}},
      {kLowerLegL, {kUpperLegL, {0, -0.4f, 0}}},
      {kFootL, {kLowerLegL, {0, -0.4f, 0}}},  // ankle at 0.08
      {kToesL, {kFootL, {0, -0.08f, 0.12f}}},  // on the ground, ahead of the ankle
      {kUpperLegR, {kHips, {0.1f, -0.04f, 0}}},
      {kLowerLegR, {kUpperLegR, {0, -0.4f, 0}}},
      {kFootR, {kLowerLegR, {0, -0.4f, 0}}},
      {kToesR, {kFootR, {0, -0.08f, 0.12f}}},
  };
  return defs;
}

constexpr float kBaseHeight = 1.8f;

}  // namespace

Vector3 RigBuilder::RestOffset(const std::string& bone) {
  auto it = Defs().find(bone);
  return it == Defs().end() ? Vector3(0) : it->second.offset;
}

const std::string& RigBuilder::ParentOf(const std::string& bone) {
  static const std::string none;
  static std::map<std::string, std::string> parents;
  if (parents.empty())
    for (auto& [name, def] : Defs()) parents[name] = def.parent;
  auto it = parents.find(bone);
  return it == parents.end() ? none : it->second;
}

Rig* RigBuilder::Build(World& world, Transform* parent, const RigSettings& settings) {
  GameObject* root = world.CreateObject(settings.rootName, parent);
  root->transform().SetLocalScale(Vector3(settings.scale));
  std::map<std::string, Transform*> made;
  // HumanoidBone::All lists parents before children.
  for (const std::string& name : HumanoidBone::All()) {
    const BoneDef& def = Defs().at(name);
    Transform* p = *def.parent ? made.at(def.parent) : &root->transform();
    GameObject* bone = world.CreateObject(name, p);
    bone->layer = root->layer;
    bone->transform().SetLocalPosition(def.offset);
    made[name] = &bone->transform();
  }
  // Added last, so that its Awake sees the finished skeleton.
  Rig* rig = root->AddComponent<Rig>();
  rig->height = kBaseHeight * settings.scale;
  rig->Collect();
  return rig;
}

}  // namespace rr
