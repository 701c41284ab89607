#pragma once
// The shared, read-only description of a state machine that Animators run: parameters, layers,
// states with clips, and transitions. Loaded from JSON (assets/animation/NAME.controller.json):
//
//   { "parameters": [ {"name": "Run", "type": "bool"}, {"name": "Jump", "type": "trigger"},
//                     {"name": "Vertical", "type": "float", "default": 0} ],
//     "clips": { "Wave": { ...clip... } },                  // optional inline clips
//     "layers": [ { "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [ {"name": "Idle", "clip": "Humanoid/Idle", "speed": 1, "speedParameter": "",
//                    "loop": true, "behaviours": ["PunchBehaviour"]} ],
//       "anyState": [ {"to": "Fall", "conditions": [{"parameter": "IsFalling", "mode": "if"}],
//                      "duration": 0.1, "canTransitionToSelf": false} ],
//       "transitions": [ {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run"}],
//                         "exitTime": 0.9, "duration": 0.15, "offset": 0} ] } ] }
//
// Condition modes: "if" (bool true / trigger set), "ifNot", "greater", "less", "equals",
// "notEqual" (with "threshold"). A transition with "exitTime" waits for that normalised time; a
// transition needs conditions, an exit time or both. Durations are seconds.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"

namespace rr {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDecl {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;
};

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;       // normalised time of the source state
  float duration = 0;       // s of cross-fade
  float offset = 0;         // normalised start time in the destination
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: an empty state (1 s long, drives nothing)
  float speed = 1;
  int speedParameter = -1;  // a float parameter multiplying the speed
  bool loop = false;
  std::vector<std::string> behaviours;
  std::vector<AnimatorTransition> transitions;
  float length() const;  // s
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameterDecl> parameters;
  std::vector<AnimatorLayer> layers;

  int ParameterIndex(const std::string& name) const;
  int StateIndex(int layer, const std::string& name) const;

  // Null (with logged reasons) when the document cannot be used.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, const std::string& name);
  // By name ("Racer" → animation/Racer.controller.json) or asset path; parsed once and shared.
  static std::shared_ptr<const AnimatorController> Load(const std::string& nameOrPath);
};

}  // namespace rr
