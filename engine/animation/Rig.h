#pragma once
// A character's skeleton: named bone transforms under one root, with their rest pose. The
// animator drives the bones by name, so several model packs can each bring their own rig (the
// "avatar" an animator is switched to) as long as they use the same bone names.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace rr {

// The humanoid's bone names, parents before children.
namespace HumanoidBone {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kChest = "Chest";
inline constexpr const char* kNeck = "Neck";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kShoulderL = "Shoulder_L";
inline constexpr const char* kUpperArmL = "UpperArm_L";
inline constexpr const char* kLowerArmL = "LowerArm_L";
inline constexpr const char* kHandL = "Hand_L";
inline constexpr const char* kShoulderR = "Shoulder_R";
inline constexpr const char* kUpperArmR = "UpperArm_R";
inline constexpr const char* kLowerArmR = "LowerArm_R";
inline constexpr const char* kHandR = "Hand_R";
inline constexpr const char* kUpperLegL = "UpperLeg_L";
inline constexpr const char* kLowerLegL = "LowerLeg_L";
inline constexpr const char* kFootL = "Foot_L";
inline constexpr const char* kToesL = "Toes_L";
inline constexpr const char* kUpperLegR = "UpperLeg_R";
inline constexpr const char* kLowerLegR = "LowerLeg_R";
inline constexpr const char* kFootR = "Foot_R";
inline constexpr const char* kToesR = "Toes_R";
const std::vector<std::string>& All();
}  // namespace HumanoidBone

class Rig : public Component {
 public:
  struct Bone {
    std::string name;
    Ref<GameObject> object;
    Vector3 restPosition{0};
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restScale{1};
  };

  float height = 1.8f;  // units, feet to the top of the head in the rest pose

  // Finds the humanoid bones among this object's descendants and takes their current pose as the
  // rest pose (RigBuilder calls it; a rig laid out in scene data gets it on Awake).
  void Collect();
  void Awake() override;

  // Null when the rig has no bone of that name (or it was destroyed).
  Transform* FindBone(const std::string& name) const;
  const Bone* BoneInfo(const std::string& name) const;
  const std::vector<Bone>& bones() const { return bones_; }
  // Puts every bone back into its rest pose.
  void ResetPose();

 private:
  std::vector<Bone> bones_;
};

}  // namespace rr
