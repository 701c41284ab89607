#pragma once
// The humanoid's poses as keyframed clips, made in code: bone local rotations (Euler degrees)
// and the hips' position, for the bone names of Rig.h. Registered in the ClipLibrary under
// "Humanoid/NAME" (for example "Humanoid/Run"); controllers refer to them by that name.
//
// Rotation conventions (character facing +z, limbs hanging down in the rest pose): a negative x
// turn swings a leg or an arm forward, a positive x turn bends a knee or leans the spine forward;
// a negative z turn lifts the left arm sideways, a positive z turn the right arm.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace rr {

class HumanoidClips {
 public:
  static std::vector<std::shared_ptr<AnimationClip>> MakeAll();
  static std::string Name(const std::string& shortName) { return "Humanoid/" + shortName; }
  // The short names MakeAll produces, locomotion and reactions first, then the menu gestures.
  static const std::vector<std::string>& Names();

 private:
  static void AddLocomotion(std::vector<std::shared_ptr<AnimationClip>>& out);
  static void AddReactions(std::vector<std::shared_ptr<AnimationClip>>& out);
  static void AddGestures(std::vector<std::shared_ptr<AnimationClip>>& out);
};

}  // namespace rr
