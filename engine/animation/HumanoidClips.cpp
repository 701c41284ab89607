// Locomotion and the race's whole-body states: idle, walk, run, jump, fall, climb, sit, victory.
#include "engine/animation/HumanoidClips.h"

#include "engine/animation/internal/PoseKeys.h"

namespace rr {

using namespace posekeys;

namespace {

// Filled by position in AddLocomotion, so reordering fields silently changes both gaits. Angles
// are degrees about x: negative swings a thigh or arm forward, positive bends a knee.
struct GaitShape {
  float period;     // s per two steps
  float thigh;      // degrees the leading thigh swings forward
  float knee;       // leading knee at contact
  float rearKnee;   // trailing knee at contact
  float passKnee;   // swinging knee as it passes under the body
  float arm;        // arm swing
  float elbow;      // elbow bend
  float lean;       // forward lean of the spine
  float bounce;     // units the hips rise and fall
};

// Builds one cycle of two steps from two poses, contact and passing. The second step reuses both
// through Mirror, so left and right stay alike and a change to one pose changes both steps. With
// Run's thigh of 45, the left thigh is at -45 at contact and the right one trails at 31.5.
std::shared_ptr<AnimationClip> Gait(const std::string& name, const GaitShape& g) {
  auto clip = std::make_shared<AnimationClip>(HumanoidClips::Name(name), g.period, true);
  PoseKeys k(*clip);
  // Left foot strikes ahead, right foot pushes off behind; the arms swing against the legs.
  Turns contact = {{"UpperLeg_L", -g.thigh, 0, 0},      {"LowerLeg_L", g.knee, 0, 0},
                   {"UpperLeg_R", g.thigh * 0.7f, 0, 0}, {"LowerLeg_R", g.rearKnee, 0, 0},
                   {"UpperArm_L", g.arm, 0, -6},        {"LowerArm_L", -g.elbow, 0, 0},
                   {"UpperArm_R", -g.arm, 0, 6},        {"LowerArm_R", -g.elbow * 1.2f, 0, 0},
                   {"Spine", g.lean, 6, 0},             {"Chest", 0, 4, 0},
                   {"Head", -g.lean * 0.6f, -8, 0}};
  // The left leg now carries the body, almost straight, while the right one swings through with
  // its knee folded by passKnee. For Run that is 4.5 degrees of thigh and 12 of knee on the left,
  // against -22.5 and 100 on the right. The twist of spine and chest passes through zero here.
  Turns passing = {{"UpperLeg_L", g.thigh * 0.1f, 0, 0}, {"LowerLeg_L", g.knee * 0.6f, 0, 0},
                   {"UpperLeg_R", -g.thigh * 0.5f, 0, 0}, {"LowerLeg_R", g.passKnee, 0, 0},
                   {"UpperArm_L", 0, 0, -6},              {"LowerArm_L", -g.elbow, 0, 0},
                   {"UpperArm_R", 0, 0, 6},               {"LowerArm_R", -g.elbow, 0, 0},
                   {"Spine", g.lean, 0, 0},               {"Chest", 0, 0, 0},
                   {"Head", -g.lean * 0.6f, 0, 0}};
  // Four keys a quarter period apart: Run's 0.6 s puts them at 0, 0.15, 0.3 and 0.45.
  float q = g.period / 4;
  k.At(0, contact).At(q, passing).At(2 * q, Mirror(contact)).At(3 * q, Mirror(passing));
  // The hips go through two rises per cycle, one for each step: lowest at the contacts, highest at
  // the passings. Run's bounce of 0.04 is thus 0.08 units of travel from bottom to top.
  k.Hips(0, {0, -g.bounce, 0}).Hips(q, {0, g.bounce, 0}).Hips(2 * q, {0, -g.bounce, 0}).Hips(3 * q, {0, g.bounce, 0});
  // Called once every key is in place; the keys above stop a quarter period short of the end.
  k.CloseLoop();
  return clip;
}

}  // namespace

void HumanoidClips::AddLocomotion(std::vector<std::shared_ptr<AnimationClip>>& out) {
  // Values follow the order of GaitShape. A period covers two steps, so Run takes about 3.3 steps
  // a second and Walk takes 2.
  out.push_back(Gait("Run", {0.6f, 45, 20, 60, 100, 45, 80, 14, 0.04f}));
  out.push_back(Gait("Walk", {1.0f, 25, 5, 15, 45, 20, 15, 4, 0.02f}));

  {  // Breathing on the spot.
    auto c = std::make_shared<AnimationClip>(Name("Idle"), 2.4f, true);
    PoseKeys k(*c);
    k.At(0, {{"Spine", 2, 0, 0}, {"Chest", 1, 0, 0}, {"Head", -2, 0, 0},
             {"UpperArm_L", 0, 0, -6}, {"UpperArm_R", 0, 0, 6}, {"LowerArm_L", -12, 0, 0}, {"LowerArm_R", -12, 0, 0},
             {"UpperLeg_L", 0, 0, -3}, {"UpperLeg_R", 0, 0, 3}});
    // The leg turns repeat those of the first key, so the stance stays still while the spine,
    // chest, head and arms move.
    k.At(1.2f, {{"Spine", 4, 0, 0}, {"Chest", 2, 0, 0}, {"Head", -1, 0, 0},
                {"UpperArm_L", 0, 0, -9}, {"UpperArm_R", 0, 0, 9}, {"LowerArm_L", -15, 0, 0}, {"LowerArm_R", -15, 0, 0},
                {"UpperLeg_L", 0, 0, -3}, {"UpperLeg_R", 0, 0, 3}});
    k.Hips(0, {0, 0, 0}).Hips(1.2f, {0, -0.01f, 0});
    k.CloseLoop();
    out.push_back(c);
  }
  {  // Crouch, spring up with the arms thrown high, tuck in the air (held until the fall takes over).
    auto c = std::make_shared<AnimationClip>(Name("Jump"), 0.6f, false);
    PoseKeys k(*c);
    // The leg angles add up to zero (-35 + 70 - 35), which keeps the soles level in the crouch.
    // Keep that sum when changing the depth.
    k.At(0, {{"UpperLeg_L", -35, 0, 0}, {"UpperLeg_R", -35, 0, 0}, {"LowerLeg_L", 70, 0, 0}, {"LowerLeg_R", 70, 0, 0},
             {"Foot_L", -35, 0, 0}, {"Foot_R", -35, 0, 0}, {"Spine", 25, 0, 0}, {"Head", -15, 0, 0},
             {"UpperArm_L", 40, 0, -10}, {"UpperArm_R", 40, 0, 10}, {"LowerArm_L", -20, 0, 0}, {"LowerArm_R", -20, 0, 0}});
    k.At(0.15f, {{"UpperLeg_L", -10, 0, 0}, {"UpperLeg_R", 10, 0, 0}, {"LowerLeg_L", 10, 0, 0}, {"LowerLeg_R", 20, 0, 0},
                 {"Foot_L", 20, 0, 0}, {"Foot_R", 20, 0, 0}, {"Spine", -5, 0, 0}, {"Head", -10, 0, 0},
                 {"UpperArm_L", -160, 0, -15}, {"UpperArm_R", -160, 0, 15}, {"LowerArm_L", -10, 0, 0}, {"LowerArm_R", -10, 0, 0}});
    Turns tuck = {{"UpperLeg_L", -70, 0, 0}, {"UpperLeg_R", -30, 0, 0}, {"LowerLeg_L", 100, 0, 0}, {"LowerLeg_R", 60, 0, 0},
                  {"Foot_L", 0, 0, 0}, {"Foot_R", 0, 0, 0}, {"Spine", 10, 0, 0}, {"Head", -5, 0, 0},
                  {"UpperArm_L", -120, 0, -30}, {"UpperArm_R", -120, 0, 30}, {"LowerArm_L", -30, 0, 0}, {"LowerArm_R", -30, 0, 0}};
    // The same pose at both times keeps the body still for the last 0.15 s, so the clip ends at
    // rest in the tuck rather than in mid-movement.
    k.At(0.45f, tuck).At(0.6f, tuck);
    k.Hips(0, {0, -0.12f, 0}).Hips(0.15f, {0, 0.05f, 0}).Hips(0.45f, {0, 0, 0});
    out.push_back(c);
  }
  {  // Arms flailing, legs pedalling.
    auto c = std::make_shared<AnimationClip>(Name("Fall"), 0.8f, true);
    PoseKeys k(*c);
    // The pose is lopsided on purpose: the second key is its mirror image, and a symmetric pose
    // would give no movement between the two.
    Turns a = {{"UpperArm_L", -30, 0, -110}, {"LowerArm_L", -30, 0, 0}, {"UpperArm_R", -10, 0, 130},
               {"LowerArm_R", -50, 0, 0},    {"UpperLeg_L", -40, 0, 0}, {"LowerLeg_L", 60, 0, 0},
               {"UpperLeg_R", -10, 0, 0},    {"LowerLeg_R", 30, 0, 0},  {"Spine", -8, 0, 0},
               {"Head", -10, 0, 0}};
    k.At(0, a).At(0.4f, Mirror(a));
    k.CloseLoop();
    out.push_back(c);
  }
  {  // Hand over hand up a ladder.
    auto c = std::make_shared<AnimationClip>(Name("Climb"), 1.0f, true);
    PoseKeys k(*c);
    // The left arm reaches high while the right knee is drawn up, so opposite hand and foot climb
    // together. The mirrored pose half a cycle later swaps the sides.
    Turns a = {{"UpperArm_L", -170, 0, -10}, {"LowerArm_L", -20, 0, 0}, {"UpperArm_R", -120, 0, 10},
               {"LowerArm_R", -70, 0, 0},    {"UpperLeg_L", -20, 0, 0}, {"LowerLeg_L", 40, 0, 0},
               {"UpperLeg_R", -60, 0, 0},    {"LowerLeg_R", 100, 0, 0}, {"Spine", 5, 0, 0},
               {"Head", -15, 0, 0}};
    k.At(0, a).At(0.5f, Mirror(a));
    k.CloseLoop();
    out.push_back(c);
  }
  {  // Pulling over the top edge and stepping off.
    auto c = std::make_shared<AnimationClip>(Name("ClimbTop"), 0.9f, false);
    PoseKeys k(*c);
    // Legs, spine, head and left arm match the first pose of Climb, and only the right arm has
    // moved up beside the left. Change the two together, or the step from one clip to the other
    // grows.
    k.At(0, {{"UpperArm_L", -170, 0, -10}, {"UpperArm_R", -170, 0, 10}, {"LowerArm_L", -20, 0, 0}, {"LowerArm_R", -20, 0, 0},
             {"UpperLeg_L", -20, 0, 0}, {"UpperLeg_R", -60, 0, 0}, {"LowerLeg_L", 40, 0, 0}, {"LowerLeg_R", 100, 0, 0},
             {"Spine", 5, 0, 0}, {"Head", -15, 0, 0}});
    // The arms come down from -170 to -40 while the spine folds to 45 and the hips rise, which
    // reads as pushing the body up over the edge.
    k.At(0.35f, {{"UpperArm_L", -40, 0, -20}, {"UpperArm_R", -40, 0, 20}, {"LowerArm_L", -60, 0, 0}, {"LowerArm_R", -60, 0, 0},
                 {"UpperLeg_L", -80, 0, 0}, {"UpperLeg_R", -30, 0, 0}, {"LowerLeg_L", 110, 0, 0}, {"LowerLeg_R", 60, 0, 0},
                 {"Spine", 45, 0, 0}, {"Head", -20, 0, 0}});
    k.At(0.7f, {{"UpperArm_L", 20, 0, -10}, {"UpperArm_R", 20, 0, 10}, {"LowerArm_L", -20, 0, 0}, {"LowerArm_R", -20, 0, 0},
                {"UpperLeg_L", -50, 0, 0}, {"UpperLeg_R", 0, 0, 0}, {"LowerLeg_L", 60, 0, 0}, {"LowerLeg_R", 20, 0, 0},
                {"Spine", 20, 0, 0}, {"Head", -5, 0, 0}});
    k.Hips(0, {0, 0, 0}).Hips(0.35f, {0, 0.08f, 0}).Hips(0.7f, {0, 0, 0});
    // Placed at the clip's full length, leaving 0.2 s after the stepping pose at 0.7 s.
    k.BackToRest(0.9f);
    out.push_back(c);
  }
  {  // Both arms up, hopping.
    auto c = std::make_shared<AnimationClip>(Name("Victory"), 0.8f, true);
    PoseKeys k(*c);
    k.At(0, {{"UpperArm_L", 0, 0, -155}, {"LowerArm_L", 0, 0, -15}, {"UpperArm_R", 0, 0, 155}, {"LowerArm_R", 0, 0, 15},
             {"Spine", -8, 0, 0}, {"Head", -15, 0, 0}, {"UpperLeg_L", -25, 0, 0}, {"UpperLeg_R", -25, 0, 0},
             {"LowerLeg_L", 50, 0, 0}, {"LowerLeg_R", 50, 0, 0}});
    // The legs stretch as the hips go from -0.08 to 0.1, a hop of 0.18 units; the knees and the
    // hips' keys have to share their times for it to look like a push.
    k.At(0.4f, {{"UpperArm_L", 0, 0, -170}, {"LowerArm_L", 0, 0, -35}, {"UpperArm_R", 0, 0, 170}, {"LowerArm_R", 0, 0, 35},
                {"Spine", -12, 0, 0}, {"Head", -25, 0, 0}, {"UpperLeg_L", -10, 0, 0}, {"UpperLeg_R", -10, 0, 0},
                {"LowerLeg_L", 15, 0, 0}, {"LowerLeg_R", 15, 0, 0}});
    k.Hips(0, {0, -0.08f, 0}).Hips(0.4f, {0, 0.1f, 0});
    k.CloseLoop();
    out.push_back(c);
  }
  {  // Down onto the ground, leaning back on the hands; the last pose holds.
    auto c = std::make_shared<AnimationClip>(Name("Sit"), 1.2f, false);
    PoseKeys k(*c);
    // Standing upright, with the zeros written out so that the same ten bones are keyed at every
    // time in this clip.
    k.At(0, {{"UpperLeg_L", 0, 0, 0}, {"UpperLeg_R", 0, 0, 0}, {"LowerLeg_L", 0, 0, 0}, {"LowerLeg_R", 0, 0, 0},
             {"Spine", 0, 0, 0}, {"Head", 0, 0, 0}, {"UpperArm_L", 0, 0, -5}, {"UpperArm_R", 0, 0, 5},
             {"LowerArm_L", 0, 0, 0}, {"LowerArm_R", 0, 0, 0}});
    // The spine leans 30 degrees forward as the hips move back, which keeps the squat looking
    // balanced.
    k.At(0.6f, {{"UpperLeg_L", -70, 0, 0}, {"UpperLeg_R", -70, 0, 0}, {"LowerLeg_L", 110, 0, 0}, {"LowerLeg_R", 110, 0, 0},
                {"Spine", 30, 0, 0}, {"Head", 0, 0, 0}, {"UpperArm_L", 10, 0, -20}, {"UpperArm_R", 10, 0, 20},
                {"LowerArm_L", -20, 0, 0}, {"LowerArm_R", -20, 0, 0}});
    // Dropping onto the bottom: knees high, feet still planted.
    k.At(0.9f, {{"UpperLeg_L", -100, 0, -5}, {"UpperLeg_R", -100, 0, 5}, {"LowerLeg_L", 49, 0, 0}, {"LowerLeg_R", 49, 0, 0},
                {"Spine", 5, 0, 0}, {"Head", 5, 0, 0}, {"UpperArm_L", 30, 0, -15}, {"UpperArm_R", 30, 0, 15},
                {"LowerArm_L", -10, 0, 0}, {"LowerArm_R", -10, 0, 0}});
    // Thigh and knee add up to -80, so the shins lie 10 degrees short of level. The head's 15
    // cancels the spine's -15 and keeps the face upright.
    k.At(1.2f, {{"UpperLeg_L", -85, 0, -8}, {"UpperLeg_R", -85, 0, 8}, {"LowerLeg_L", 5, 0, 0}, {"LowerLeg_R", 5, 0, 0},
                {"Spine", -15, 0, 0}, {"Head", 15, 0, 0}, {"UpperArm_L", 35, 0, -15}, {"UpperArm_R", 35, 0, 15},
                {"LowerArm_L", -5, 0, 0}, {"LowerArm_R", -5, 0, 0}});
    // Turning the legs does not lower the body, so the hips are brought down here, by 0.78 units
    // in all. These heights belong to the leg angles at the same times: change one without the
    // other and the feet or the seat will float or sink.
    k.Hips(0, {0, 0, 0}).Hips(0.6f, {0, -0.35f, -0.1f}).Hips(0.9f, {0, -0.6f, -0.1f}).Hips(1.2f, {0, -0.78f, -0.05f});
    out.push_back(c);
  }
}

// Each call builds a new set of clips and keeps none of them; ClipLibrary holds the ones it plays.
std::vector<std::shared_ptr<AnimationClip>> HumanoidClips::MakeAll() {
  std::vector<std::shared_ptr<AnimationClip>> out;
  AddLocomotion(out);
  AddReactions(out);
  AddGestures(out);
  return out;
}

const std::vector<std::string>& HumanoidClips::Names() {
  // Built on the first call, by making the whole set once and keeping just the names; later calls
  // return the same list.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    // The prefix is cut by length, not compared, so every clip name has to start with it:
    // "Humanoid/Idle" from position 9 gives "Idle".
    for (auto& c : MakeAll()) n.push_back(c->name.substr(std::string("Humanoid/").size()));
    return n;
  }();
  return names;
}

}  // namespace rr
