// Punches (upper body only, for the punch layer) and the reactions to being hit.
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/internal/PoseKeys.h"

namespace rr {

using namespace posekeys;

namespace {

// A left jab from a guard; the right one is its mirror. Only the torso and arms are keyed, so
// on its layer the legs keep running underneath.
Turns Guard() {
  return {{"UpperArm_L", -50, 0, -10}, {"LowerArm_L", -100, 0, 0}, {"UpperArm_R", -50, 0, 10},
          {"LowerArm_R", -100, 0, 0},  {"Spine", 10, 0, 0},        {"Chest", 0, 0, 0}};
}
// The torso turns towards the punching side (negative yaw is to the left): the punch goes to the
// racer it was aimed at, which stands on that side.
Turns StrikeLeft(float reach) {
  return {{"UpperArm_L", -90, 0, 0},  {"LowerArm_L", -5 * reach, 0, 0}, {"UpperArm_R", -40, 0, 15},
          {"LowerArm_R", -110, 0, 0}, {"Spine", 10, -25, 0},            {"Chest", 0, -10 * reach, 0}};
}

std::shared_ptr<AnimationClip> Punch(const std::string& name, bool right) {
  auto c = std::make_shared<AnimationClip>(HumanoidClips::Name(name), 0.5f, false);
  PoseKeys k(*c);
  auto side = [&](Turns t) { return right ? Mirror(t) : t; };
  k.At(0, side(Guard())).At(0.15f, side(StrikeLeft(1))).At(0.28f, side(StrikeLeft(0.8f))).At(0.5f, side(Guard()));
  return c;
}

}  // namespace

void HumanoidClips::AddReactions(std::vector<std::shared_ptr<AnimationClip>>& out) {
  out.push_back(Punch("PunchLeft", false));
  out.push_back(Punch("PunchRight", true));

  // Thrown onto the back; the hips carry the whole body round and down.
  Turns lying = {{"Hips", -85, 0, 0},        {"UpperLeg_L", -10, 0, -10}, {"UpperLeg_R", -10, 0, 10},
                 {"LowerLeg_L", 20, 0, 0},   {"LowerLeg_R", 20, 0, 0},    {"Spine", 0, 0, 0},
                 {"Head", 10, 0, 0},         {"UpperArm_L", 0, 0, -80},   {"UpperArm_R", 0, 0, 80},
                 {"LowerArm_L", 0, 0, 0},    {"LowerArm_R", 0, 0, 0}};
  const Vector3 lyingHips{0, -0.8f, -0.55f};
  {
    auto c = std::make_shared<AnimationClip>(Name("KnockDown"), 1.2f, false);
    PoseKeys k(*c);
    k.At(0, {{"Hips", 0, 0, 0}, {"UpperLeg_L", 0, 0, 0}, {"UpperLeg_R", 0, 0, 0}, {"LowerLeg_L", 0, 0, 0},
             {"LowerLeg_R", 0, 0, 0}, {"Spine", -20, 0, 0}, {"Head", -20, 0, 0}, {"UpperArm_L", -60, 0, -30},
             {"UpperArm_R", -60, 0, 30}, {"LowerArm_L", -20, 0, 0}, {"LowerArm_R", -20, 0, 0}});
    k.At(0.3f, {{"Hips", -45, 0, 0}, {"UpperLeg_L", -50, 0, 0}, {"UpperLeg_R", -40, 0, 0}, {"LowerLeg_L", 40, 0, 0},
                {"LowerLeg_R", 30, 0, 0}, {"Spine", -10, 0, 0}, {"Head", 0, 0, 0}, {"UpperArm_L", -150, 0, -40},
                {"UpperArm_R", -150, 0, 40}, {"LowerArm_L", -10, 0, 0}, {"LowerArm_R", -10, 0, 0}});
    k.At(0.6f, lying).At(1.2f, lying);
    k.Hips(0, {0, 0, 0}).Hips(0.3f, {0, -0.35f, -0.2f}).Hips(0.6f, lyingHips)
        .Hips(0.8f, lyingHips + Vector3(0, 0.03f, 0)).Hips(1.0f, lyingHips);
    out.push_back(c);
  }
  {  // Sit up, tuck the feet in, stand.
    auto c = std::make_shared<AnimationClip>(Name("GetUp"), 0.9f, false);
    PoseKeys k(*c);
    k.At(0, lying);
    // The thighs turn against the hips so the feet stay down while the back comes up.
    k.At(0.2f, {{"Hips", -50, 0, 0}, {"UpperLeg_L", -45, 0, 0}, {"UpperLeg_R", -45, 0, 0}, {"LowerLeg_L", 60, 0, 0},
                {"LowerLeg_R", 60, 0, 0}, {"Spine", 20, 0, 0}, {"Head", 5, 0, 0}, {"UpperArm_L", -20, 0, -40},
                {"UpperArm_R", -20, 0, 40}, {"LowerArm_L", -10, 0, 0}, {"LowerArm_R", -10, 0, 0}});
    k.At(0.35f, {{"Hips", -30, 0, 0}, {"UpperLeg_L", -65, 0, 0}, {"UpperLeg_R", -65, 0, 0}, {"LowerLeg_L", 130, 0, 0},
                 {"LowerLeg_R", 130, 0, 0}, {"Spine", 40, 0, 0}, {"Head", 0, 0, 0}, {"UpperArm_L", -40, 0, -20},
                 {"UpperArm_R", -40, 0, 20}, {"LowerArm_L", -20, 0, 0}, {"LowerArm_R", -20, 0, 0}});
    k.At(0.65f, {{"Hips", 0, 0, 0}, {"UpperLeg_L", -70, 0, 0}, {"UpperLeg_R", -70, 0, 0}, {"LowerLeg_L", 120, 0, 0},
                 {"LowerLeg_R", 120, 0, 0}, {"Spine", 35, 0, 0}, {"Head", -10, 0, 0}, {"UpperArm_L", -20, 0, -10},
                 {"UpperArm_R", -20, 0, 10}, {"LowerArm_L", -30, 0, 0}, {"LowerArm_R", -30, 0, 0}});
    k.Hips(0, lyingHips).Hips(0.2f, {0, -0.68f, -0.5f}).Hips(0.35f, {0, -0.6f, -0.45f}).Hips(0.65f, {0, -0.35f, -0.15f});
    k.BackToRest(0.9f);
    out.push_back(c);
  }
  {  // A flinch: head and shoulders snap back, arms up.
    auto c = std::make_shared<AnimationClip>(Name("GetHit"), 0.45f, false);
    PoseKeys k(*c);
    Turns flinch = {{"Spine", -20, 0, 0}, {"Chest", -10, 0, 0}, {"Head", -25, 0, 0}, {"UpperArm_L", -40, 0, -35},
                    {"UpperArm_R", -40, 0, 35}, {"LowerArm_L", -90, 0, 0}, {"LowerArm_R", -90, 0, 0}};
    k.At(0.05f, flinch).At(0.15f, flinch);
    k.Hips(0.05f, {0, -0.04f, -0.05f}).Hips(0.15f, {0, -0.04f, -0.05f});
    k.BackToRest(0.45f);
    out.push_back(c);
  }
  {  // Shoved sideways: leaning over, arms out for balance.
    auto c = std::make_shared<AnimationClip>(Name("Stumble"), 0.5f, false);
    PoseKeys k(*c);
    Turns lean = {{"Spine", 0, 0, 20}, {"Head", 0, 0, -10}, {"UpperArm_L", 0, 0, -70}, {"UpperArm_R", 0, 0, 70},
                  {"UpperLeg_L", 0, 0, -20}, {"LowerLeg_L", 20, 0, 0}, {"UpperLeg_R", 0, 0, 5}};
    k.At(0.1f, lean).At(0.25f, lean);
    k.Hips(0.1f, {0, -0.03f, 0});
    k.BackToRest(0.5f);
    out.push_back(c);
  }
}

}  // namespace rr
