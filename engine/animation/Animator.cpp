/*
 * Keeps an animator's parameters, layer states and rig binding. SetController rebuilds all
 * run-time data from the shared controller: one Param per declared parameter, one LayerRun per
 * layer and a hash table of parameter names, which the setters and getters search. Play and
 * CrossFade turn a state name into an index and leave the switch to Enter, while Evaluate advances
 * the layers. EnsureBound connects the channels to the rig and sizes the poses, so it has to run
 * before anything is sampled.
 */
#include "engine/animation/Animator.h"

#include <set>

#include <spdlog/spdlog.h>

#include "engine/animation/Rig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr {

namespace {
// The set is shared by all animators and keyed by controller and parameter, so twenty objects
// missing the same parameter log one line.
void WarnOnce(const std::string& controller, const std::string& param) {
  static std::set<std::string> warned;
  if (warned.insert(controller + "/" + param).second)
    spdlog::warn("animator '{}': no parameter '{}'", controller, param);
}
// Cheap and good enough for a handful of short names: their lengths and letters differ.
size_t NameHash(const std::string& n) {
  const size_t s = n.size();
  // An empty name has no last character for c(s - 1) to read.
  if (s == 0) return 0;
  auto c = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(n[i])); };
  // "Run" gives 3 * 131 + 82 * 31 + 117 * 7 + 110 = 3864, which is slot 0 in a table of 8.
  return s * 131 + c(0) * 31 + c(s / 2) * 7 + c(s - 1);
}
}  // namespace

Animator::~Animator() = default;

void Animator::IndexParameters() {
  slots_.clear();
  if (!controller_ || controller_->parameters.empty()) return;
  // The size stays a power of two so that a mask can replace the modulo, and at least twice the
  // parameter count so that free slots remain to end every probe. Five parameters take 16 slots.
  size_t size = 8;
  while (size < 2 * controller_->parameters.size()) size *= 2;
  slots_.assign(size, -1);
  const size_t mask = size - 1;
  for (size_t i = 0; i < controller_->parameters.size(); ++i) {
    size_t h = NameHash(controller_->parameters[i].name) & mask;
    while (slots_[h] >= 0) h = (h + 1) & mask;
    slots_[h] = static_cast<int>(i);
  }
}

int Animator::Find(const std::string& name) const {
  // With no slots the mask would wrap to the largest size_t and the first look would read outside
  // the table.
  if (slots_.empty()) return -1;
  const size_t mask = slots_.size() - 1;
  for (size_t h = NameHash(name) & mask;; h = (h + 1) & mask) {
    const int i = slots_[h];
    // Names that share a slot sit in order of declaration, so a repeated name finds its first.
    if (i < 0 || controller_->parameters[static_cast<size_t>(i)].name == name) return i;
  }
}

void Animator::Awake() {
  // A controller set from code before Awake is kept.
  if (!controller_ && !controllerName.empty()) SetController(controllerName);
}

// Speed scales the time step only: at 0 the clocks stand still, but transitions on parameters are
// still taken.
void Animator::Update() { Evaluate(Time::deltaTime * speed); }

void Animator::SetController(const std::string& nameOrPath) {
  controllerName = nameOrPath;
  // A failed load passes null on, which leaves no parameters or layers rather than the previous
  // controller's.
  SetController(AnimatorController::Load(nameOrPath));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  layers_.clear();
  channels_ = ChannelSet();
  IndexParameters();
  if (!controller_) return;
  // Params are added in declaration order, so an index from Find fits both params_ and the
  // controller's list.
  for (auto& p : controller_->parameters) {
    Param v;
    v.f = p.defaultValue;
    v.i = static_cast<int>(p.defaultValue);
    // A default of 0.5 is stored as 0.5, 0 and true; a trigger starts clear whatever its default.
    v.b = p.type != AnimatorParameterType::Trigger && p.defaultValue != 0;
    params_.push_back(v);
  }
  layers_.resize(controller_->layers.size());
  for (size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    LayerRun& run = layers_[l];
    run.weight = layer.weight;
    run.behaviours.resize(layer.states.size());
    for (size_t s = 0; s < layer.states.size(); ++s) {
      if (layer.states[s].clip) channels_.Map(layer.states[s].clip);
      for (auto& bn : layer.states[s].behaviours) {
        // Each animator owns its own behaviour instances, so what they remember is not shared
        // through the controller.
        if (auto b = StateMachineBehaviour::Create(bn)) run.behaviours[s].push_back(std::move(b));
        else if (static std::set<std::string> reported; reported.insert(bn).second)
          // Once per type: every racer shares the controller, and one line says it all.
          spdlog::error("animator '{}': no state behaviour type '{}'", controller_->name, bn);
      }
    }
  }
}

// ---- parameters ----

int Animator::ParamIndex(const std::string& name, AnimatorParameterType) const {
  // The type is not checked. A Param holds a float, an int and a bool side by side, and Passes
  // reads the one that matches the declared type.
  if (!controller_) return -1;
  int i = Find(name);
  if (i < 0) WarnOnce(controller_->name, name);
  return i;
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = ParamIndex(name, AnimatorParameterType::Bool);
  if (i >= 0) params_[static_cast<size_t>(i)].b = value;
}

void Animator::SetFloat(const std::string& name, float value) {
  int i = ParamIndex(name, AnimatorParameterType::Float);
  if (i >= 0) params_[static_cast<size_t>(i)].f = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  int i = ParamIndex(name, AnimatorParameterType::Int);
  if (i >= 0) params_[static_cast<size_t>(i)].i = value;
}

// On a bool parameter a trigger sets it true, as the game fires "Run" both ways.
void Animator::SetTrigger(const std::string& name) {
  int i = ParamIndex(name, AnimatorParameterType::Trigger);
  if (i < 0) return;
  Param& p = params_[static_cast<size_t>(i)];
  if (controller_->parameters[static_cast<size_t>(i)].type != AnimatorParameterType::Trigger) p.b = true;
  else if (!p.streamed) Fire(p);
}

void Animator::Fire(Param& p) {
  // Two sets before a transition uses the trigger up count once, like the one transition they can
  // cause.
  if (!p.b) ++p.fired;
  p.b = true;
}

uint32_t Animator::TriggerCount(const std::string& name) const {
  // Goes to Find directly, as the getters do, so asking about an unknown name logs nothing.
  int i = Find(name);
  return i >= 0 ? params_[static_cast<size_t>(i)].fired : 0;
}

void Animator::SetTriggerStreamed(const std::string& name, bool streamed) {
  int i = Find(name);
  if (i >= 0) params_[static_cast<size_t>(i)].streamed = streamed;
}

void Animator::FireStreamedTrigger(const std::string& name) {
  int i = Find(name);
  if (i >= 0) Fire(params_[static_cast<size_t>(i)]);
}
// A trigger's pending state is its bool, so clearing that is enough; the fired count stays.
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

bool Animator::GetBool(const std::string& name) const {
  int i = Find(name);
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}

float Animator::GetFloat(const std::string& name) const {
  int i = Find(name);
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.f;
}

int Animator::GetInteger(const std::string& name) const {
  int i = Find(name);
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

bool Animator::HasParameter(const std::string& name) const {
  return Find(name) >= 0;
}

// ---- layers and states ----

int Animator::GetLayerIndex(const std::string& name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) return;
  // Evaluate blends layer 0 at full weight whatever is stored here.
  layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

std::string Animator::GetCurrentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
  // Until the first evaluation no state has been entered, so the default one is reported. During a
  // cross-fade this is already the destination.
  int s = run.state >= 0 ? run.state : def.defaultState;
  return def.states[static_cast<size_t>(s)].name;
}

bool Animator::IsInState(const std::string& state, int layer) const {
  return layer >= 0 && layer < layerCount() && GetCurrentStateName(layer) == state;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].fading;
}

float Animator::GetNormalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (run.state < 0) return 0;
  // With 3 s spent in a 2 s state this gives 1.5.
  return static_cast<float>(run.time / controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)].length());
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (layer < 0 || layer >= layerCount()) return;
  int s = controller_->StateIndex(layer, state);
  if (s < 0) {
    spdlog::warn("animator '{}': no state '{}' on layer {}", controller_->name, state, layer);
    return;
  }
  // A fade of 0 switches at once: the exit and enter hooks run before Play returns, and naming the
  // current state restarts it.
  Enter(layer, s, normalizedTime, 0);
}

void Animator::CrossFade(const std::string& state, float duration, int layer) {
  if (layer < 0 || layer >= layerCount()) return;
  int s = controller_->StateIndex(layer, state);
  // An unknown state is ignored without a log line. On a layer that has entered no state yet there
  // is nothing to fade from, so Enter switches at once.
  if (s >= 0) Enter(layer, s, 0, duration);
}

// ---- avatar ----

void Animator::SetAvatar(Rig* rig) {
  avatar_ = rig;
  // Marks the search as done, so passing null stays null instead of making EnsureBound look for a
  // rig.
  searched_ = true;
}

void Animator::SetAvatar(const std::string& childName) {
  avatarName = childName;
  // The search runs only while avatar_ is null, so the old rig must be dropped for the new name to
  // take effect.
  avatar_ = nullptr;
  searched_ = false;
}

Rig* Animator::avatar() const { return avatar_.get(); }

bool Animator::EnsureBound() {
  // A missing controller is the only failure; without a rig the channels are still bound, with a
  // null one.
  if (!controller_) return false;
  if (!avatar_ && !searched_) {
    // Set before looking, so a search that finds nothing is not repeated on every frame.
    searched_ = true;
    if (avatarName.empty()) {
      avatar_ = gameObject().GetComponentInChildren<Rig>(true);
    } else {
      for (Rig* r : gameObject().GetComponentsInChildren<Rig>(true))
        if (r->gameObject().name == avatarName) {
          avatar_ = r;
          break;
        }
    }
  }
  // Catches a changed rig and forces the binding below in this same call.
  if (avatar_.get() != boundRig_) channels_.Invalidate();
  if (!channels_.bound()) {
    channels_.Bind(gameObject(), avatar_.get());
    boundRig_ = avatar_.get();
    // Cross-fades index these poses by channel, so they must match the new channel count. The
    // scratch pose is sized when EvaluateLayer clears it.
    for (auto& run : layers_) {
      run.from.Resize(channels_.size());
      run.last.Resize(channels_.size());
    }
  }
  return true;
}

}  // namespace rr
