// The menu character's gestures. Each starts and ends near the rest pose, so the menu controller
// can blend in and out of idle quickly.
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/internal/PoseKeys.h"

namespace rr {

using namespace posekeys;

namespace {

// One pose of a gesture. The hips' offset is measured from their rest position, and leaving it out
// means zero, not "unchanged", because Gesture keys the hips on every beat.
struct Beat {
  float t;
  Turns turns;
  Vector3 hips{0};
};

// Turns the beats into a clip that runs from rest through each beat and back to rest at length.
// Beats belong between 0 and length: one at 0 would keep its own pose there, as only curves
// starting later get the extra rest key.
std::shared_ptr<AnimationClip> Gesture(const std::string& name, float length, const std::vector<Beat>& beats) {
  auto c = std::make_shared<AnimationClip>(HumanoidClips::Name(name), length, false);
  PoseKeys k(*c);
  // A beat keys only the bones it lists. A bone left out gets no key there and blends straight
  // between its neighbouring keys.
  for (auto& b : beats) k.At(b.t, b.turns).Hips(b.t, b.hips);
  // Must follow the beats, since BackToRest only adds keys to curves that already exist.
  k.BackToRest(length);
  // Start from rest as well, so the first frame does not jump to the first beat.
  for (auto& curve : c->mutableCurves())
    if (curve.curve.keys().front().time > 0)
      curve.curve.AddKey(0.f, curve.property == ClipProperty::LocalPosition ? RigBuilder::RestOffset(curve.path) : Vector3(0));
  return c;
}

// The upper arm's 150 stops 30 degrees short of straight up. Alternating the sign of elbowRoll
// between beats makes the wave, and 0 straightens the elbow.
Turns WaveRight(float elbowRoll) {
  return {{"UpperArm_R", 0, 0, 150}, {"LowerArm_R", 0, 0, elbowRoll}, {"Head", 0, 10, 5}, {"Spine", -3, 0, -3}};
}
// The spread counts from the hanging arm: 90 is level, 180 straight up. The forearms add 20 in the
// same direction, so at 170 they reach 190 and tip inward over the head.
Turns ArmsUp(float spread) {
  return {{"UpperArm_L", 0, 0, -spread}, {"UpperArm_R", 0, 0, spread}, {"LowerArm_L", 0, 0, -20},
          {"LowerArm_R", 0, 0, 20}, {"Head", -15, 0, 0}, {"Spine", -8, 0, 0}};
}
Turns Slump(float depth) {
  return {{"Spine", 20 * depth, 0, 0}, {"Chest", 10 * depth, 0, 0}, {"Head", 35 * depth, 0, 0},
          {"UpperArm_L", 10, 0, -3}, {"UpperArm_R", 10, 0, 3}};
}
// A larger value rolls both arms outward, so beats switching between 25 and 5 open and close the
// hands.
Turns Clap(float apart) {
  return {{"UpperArm_L", -60, 0, -apart}, {"UpperArm_R", -60, 0, apart}, {"LowerArm_L", -60, 40, 0},
          {"LowerArm_R", -60, -40, 0}, {"Head", -5, 0, 0}};
}

}  // namespace

// Appends to out and leaves its earlier entries alone. In these gestures the last beat comes at
// least 0.4 before the end, which is the time left for returning to rest.
void HumanoidClips::AddGestures(std::vector<std::shared_ptr<AnimationClip>>& out) {
  // Waiting: small things a bored runner does.
  out.push_back(Gesture("Waiting1", 3.0f, {{0.6f, {{"Head", 0, -45, 0}, {"Spine", 0, -10, 0}}},
                                           {1.4f, {{"Head", 0, -45, 0}, {"Spine", 0, -10, 0}}},
                                           {2.0f, {{"Head", 0, 45, 0}, {"Spine", 0, 10, 0}}},
                                           {2.6f, {{"Head", 0, 40, 0}, {"Spine", 0, 8, 0}}}}));
  // The last beat gives no hips offset, so they are back at rest height by 2.4 rather than sinking
  // until 3.0. Join appends instead of replacing, so at 1.8 Spine is keyed twice, first with the
  // turn from ArmsUp and then with this one.
  out.push_back(Gesture("Waiting2", 3.0f, {{0.8f, ArmsUp(170), {0, 0.03f, 0}},
                                           {1.8f, Join(ArmsUp(175), {{"Spine", -12, 0, 8}}), {0, 0.04f, 0}},
                                           {2.4f, ArmsUp(160)}}));
  // The hips shift right, left and a little right again (the character's left is -x). The leg on
  // the side they move away from rolls out by 8 or 6 degrees, the other by 2.
  out.push_back(Gesture("Waiting3", 3.0f, {{0.7f, {{"Spine", 0, 0, 6}, {"UpperLeg_L", 0, 0, -8}, {"UpperLeg_R", 0, 0, 2}}, {0.05f, -0.01f, 0}},
                                           {1.6f, {{"Spine", 0, 0, -6}, {"UpperLeg_L", 0, 0, -2}, {"UpperLeg_R", 0, 0, 8}}, {-0.05f, -0.01f, 0}},
                                           {2.4f, {{"Spine", 0, 0, 4}, {"UpperLeg_L", 0, 0, -6}, {"UpperLeg_R", 0, 0, 2}}, {0.03f, 0, 0}}}));
  // Used for two beats in a row, which holds the pose from 0.6 to 2.2.
  Turns watch = {{"UpperArm_L", -50, 0, -20}, {"LowerArm_L", -100, 30, 0}, {"Head", 30, -15, 0}};
  out.push_back(Gesture("Waiting4", 3.0f, {{0.6f, watch}, {2.2f, watch}}));
  Turns tapUp = {{"Foot_R", -25, 0, 0}, {"UpperArm_L", 0, 0, -15}, {"UpperArm_R", 0, 0, 15}};
  // The zero turn of Foot_R is needed: without it the foot would have no key on the down beats and
  // would stay at -25 from one tapUp to the next.
  Turns tapDown = {{"Foot_R", 0, 0, 0}, {"UpperArm_L", 0, 0, -15}, {"UpperArm_R", 0, 0, 15}};
  out.push_back(Gesture("Waiting5", 2.0f, {{0.3f, tapUp}, {0.5f, tapDown}, {0.7f, tapUp}, {0.9f, tapDown},
                                           {1.1f, tapUp}, {1.3f, tapDown}}));

  out.push_back(Gesture("Hello1", 2.0f, {{0.4f, WaveRight(-30)}, {0.7f, WaveRight(30)}, {1.0f, WaveRight(-30)},
                                         {1.3f, WaveRight(30)}, {1.6f, WaveRight(0)}}));

  // The hips dip before each jump: -0.08 then 0.15, and -0.06 then a lower 0.12.
  out.push_back(Gesture("Victory1", 2.0f, {{0.3f, ArmsUp(150), {0, -0.08f, 0}}, {0.6f, ArmsUp(170), {0, 0.15f, 0}},
                                           {0.9f, ArmsUp(150), {0, -0.06f, 0}}, {1.2f, ArmsUp(170), {0, 0.12f, 0}},
                                           {1.5f, ArmsUp(155)}}));
  Turns pumpUp = {{"UpperArm_R", -170, 0, 10}, {"LowerArm_R", -20, 0, 0}, {"Spine", -5, 0, 0}, {"Head", -10, 0, 0}};
  // Head is keyed at zero for the same reason as the foot in tapDown: it must come back from -10
  // between pumps.
  Turns pumpDown = {{"UpperArm_R", -100, 0, 10}, {"LowerArm_R", -110, 0, 0}, {"Spine", 10, 0, 0}, {"Head", 0, 0, 0}};
  out.push_back(Gesture("Victory3", 2.0f, {{0.3f, pumpUp}, {0.6f, pumpDown}, {0.9f, pumpUp}, {1.2f, pumpDown},
                                           {1.5f, pumpUp}}));

  // The slightly deeper second beat keeps the pose sinking slowly, the head from 35 to 38.5
  // degrees, instead of freezing.
  out.push_back(Gesture("Defeat1", 2.5f, {{0.6f, Slump(1)}, {2.0f, Slump(1.1f)}}));
  Turns handsOnHead = {{"UpperArm_L", -40, 0, -140}, {"UpperArm_R", -40, 0, 140}, {"LowerArm_L", 0, 0, -120},
                       {"LowerArm_R", 0, 0, 120}, {"Head", -10, 0, 0}, {"Spine", -5, 0, 0}};
  out.push_back(Gesture("Defeat2", 2.5f, {{0.5f, handsOnHead}, {1.2f, Join(handsOnHead, {{"Head", -10, 25, 0}})},
                                          {1.8f, Join(handsOnHead, {{"Head", -10, -25, 0}})}}));
  Turns kick = {{"UpperLeg_R", -35, 0, 0}, {"LowerLeg_R", 10, 0, 0}, {"Spine", 10, 0, 0}, {"Head", 25, 0, 0}};
  // The right leg is keyed only at 1.0, so its swing builds from the start of the clip and fades
  // out until the end.
  out.push_back(Gesture("Defeat3", 2.5f, {{0.5f, Slump(0.6f)}, {1.0f, Join(Slump(0.6f), kick)}, {1.4f, Slump(0.8f)}}));

  out.push_back(Gesture("Buy2", 2.0f, {{0.25f, Clap(25)}, {0.45f, Clap(5)}, {0.65f, Clap(25)}, {0.85f, Clap(5)},
                                       {1.05f, Clap(25)}, {1.25f, Clap(5)}}));
  Turns thumbs = {{"UpperArm_R", -80, 0, 10}, {"LowerArm_R", -60, 0, 0}, {"Hand_R", 0, 0, 90}, {"Head", -5, 10, 0}};
  out.push_back(Gesture("Select1", 1.5f, {{0.35f, thumbs}, {1.1f, thumbs}}));
  // Leaves Head out on purpose, so each Join below supplies the beat's only head key and the nod
  // can differ per beat.
  Turns point = {{"UpperArm_R", -95, 0, 0}, {"LowerArm_R", -5, 0, 0}, {"Spine", 5, 0, 0}};
  out.push_back(Gesture("Select2", 1.5f, {{0.3f, Join(point, {{"Head", 15, 0, 0}})}, {0.6f, Join(point, {{"Head", -5, 0, 0}})},
                                          {0.9f, Join(point, {{"Head", 15, 0, 0}})}}));

  // Bending shortens the legs (0.4 for thigh and shin each): the left by about 0.03, the right by
  // about 0.11. The beats lower the hips by 0.06, between the two.
  Turns ready = {{"UpperArm_L", -50, 0, -10}, {"LowerArm_L", -100, 0, 0}, {"UpperArm_R", -50, 0, 10},
                 {"LowerArm_R", -100, 0, 0}, {"UpperLeg_L", -20, 0, 0}, {"LowerLeg_L", 30, 0, 0},
                 {"UpperLeg_R", 15, 0, 0}, {"LowerLeg_R", 25, 0, 0}, {"Spine", 15, 0, 0}};
  out.push_back(Gesture("Play1", 2.0f, {{0.4f, ready, {0, -0.06f, 0}}, {1.6f, ready, {0, -0.06f, 0}}}));
  Turns stepA = {{"UpperLeg_L", -50, 0, 0}, {"LowerLeg_L", 70, 0, 0}, {"UpperArm_L", 40, 0, -6},
                 {"UpperArm_R", -40, 0, 6}, {"LowerArm_L", -80, 0, 0}, {"LowerArm_R", -80, 0, 0}, {"Spine", 8, 0, 0}};
  out.push_back(Gesture("Play2", 2.0f, {{0.3f, stepA}, {0.6f, Mirror(stepA)}, {0.9f, stepA}, {1.2f, Mirror(stepA)},
                                        {1.5f, stepA}}));
}

}  // namespace rr
