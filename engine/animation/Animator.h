#pragma once
// Runs an AnimatorController on an object: parameters, one state machine per layer, cross-fades,
// state hooks and clip events, and writes the blended pose into the avatar's bones (or into the
// object's own children for rigs-free controllers). Evaluated in Update, so it runs headless too;
// a disabled animator holds its last pose.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ChannelSet.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rr {

class Rig;

class Animator : public Component {
 public:
  std::string controllerName;  // "Racer" or an asset path; loaded on Awake
  std::string avatarName;      // object below this one whose Rig is driven; "" = first Rig found
  float speed = 1;             // playback speed of every layer

  Animator() = default;
  ~Animator() override;

  void Awake() override;
  void Update() override;
  // One evaluation step of `dt` seconds (Update calls it with the frame time).
  void Evaluate(float dt);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  void SetController(const std::string& nameOrPath);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters. Unknown names are ignored (logged once), as game code sets some on every frame.
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;
  // How often the trigger has been set while it was clear (each such set fires one transition).
  uint32_t TriggerCount(const std::string& name) const;
  // A copy whose triggers come from its controlling device's stream: SetTrigger from this
  // device's own code is ignored for them (the stream brings each one once, and a local set as
  // well would fire it twice); FireStreamedTrigger sets them.
  void SetTriggerStreamed(const std::string& name, bool streamed);
  void FireStreamedTrigger(const std::string& name);

  // Layers.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(const std::string& name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // States.
  std::string GetCurrentStateName(int layer = 0) const;
  bool IsInState(const std::string& state, int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Time in the current state, in clip lengths (keeps counting past 1).
  float GetNormalizedTime(int layer = 0) const;
  // Jumps (or cross-fades) straight into a state, as if a transition had been taken.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  void CrossFade(const std::string& state, float duration, int layer = 0);

  // The rig this animator drives; swapping it re-binds the bones on the next evaluation.
  void SetAvatar(Rig* rig);
  void SetAvatar(const std::string& childName);
  Rig* avatar() const;
  void Rebind() { channels_.Invalidate(); }

  // Scene-data bindings call these by name.
  void SetTriggerByName(std::string name) { SetTrigger(name); }
  void SetBoolTrue(std::string name) { SetBool(name, true); }
  void SetBoolFalse(std::string name) { SetBool(name, false); }
  void PlayState(std::string name) { Play(name); }

 private:
  struct Param {
    float f = 0;
    int i = 0;
    bool b = false;
    uint32_t fired = 0;     // triggers: sets that found it clear
    bool streamed = false;  // triggers: set by the network stream only
  };
  void Fire(Param& p);
  struct LayerRun {
    int state = -1;
    double time = 0;      // s in the current state (speed applied)
    double lastNorm = 0;  // normalised time already passed through (for events and exit times)
    float weight = 1;
    bool fading = false;
    float fadeDuration = 0, fadeElapsed = 0;
    int exitPending = -1;  // state whose OnStateExit waits for the end of the fade
    Pose from, last, scratch;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
  };

  int ParamIndex(const std::string& name, AnimatorParameterType type) const;
  // The parameter's index, or -1: game code names parameters on every frame, so they are found
  // through a small table by a hash of the name rather than by comparing names one by one.
  int Find(const std::string& name) const;
  void IndexParameters();
  bool Passes(const AnimatorTransition& t, bool loops, double prevNorm, double norm) const;
  const AnimatorTransition* PickTransition(int layer, double prevNorm, double norm) const;
  void Enter(int layer, int state, float normalizedTime, float fade);
  void ExitHook(int layer, int state);
  void EvaluateLayer(int layer, float dt, std::vector<AnimationEvent>& events);
  bool EnsureBound();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  std::vector<int> slots_;  // open addressing: parameter index by name hash, -1 = free
  std::vector<LayerRun> layers_;
  ChannelSet channels_;
  Pose final_;
  Ref<Rig> avatar_;
  const Rig* boundRig_ = nullptr;  // compared only: tells that the avatar changed or died
  bool searched_ = false;
};

}  // namespace rr
