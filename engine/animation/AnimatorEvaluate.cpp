// The Animator's step: state machines, cross-fades, hooks, events and the pose write.
#include <cmath>

#include "engine/animation/AnimationEventSender.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace rr {

namespace {
constexpr double kJustBefore = 1e-6;  // entering at t: events at exactly t still fire
}

bool Animator::Passes(const AnimatorTransition& t, bool loops, double prevNorm, double norm) const {
  if (t.hasExitTime) {
    if (loops && t.exitTime < 1) {
      // A looping state offers the exit once per loop, when that point of the loop goes by.
      if (std::floor(norm - t.exitTime) <= std::floor(prevNorm - t.exitTime)) return false;
    } else if (norm < t.exitTime) {
      return false;
    }
  }
  for (const AnimatorCondition& c : t.conditions) {
    const Param& p = params_[static_cast<size_t>(c.parameter)];
    AnimatorParameterType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
    float v = type == AnimatorParameterType::Float ? p.f
              : type == AnimatorParameterType::Int ? static_cast<float>(p.i)
                                                    : (p.b ? 1.f : 0.f);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals:
        ok = type == AnimatorParameterType::Int ? p.i == static_cast<int>(std::lround(c.threshold)) : v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = type == AnimatorParameterType::Int ? p.i != static_cast<int>(std::lround(c.threshold)) : v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

const AnimatorTransition* Animator::PickTransition(int layer, double prevNorm, double norm) const {
  const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  const AnimatorState& st = def.states[static_cast<size_t>(run.state)];
  // Any-state transitions come first and may cut a cross-fade short (reactions must not wait).
  for (const AnimatorTransition& t : def.anyState) {
    if (t.to == run.state && !t.canTransitionToSelf) continue;
    if (Passes(t, st.loop, prevNorm, norm)) return &t;
  }
  if (run.fading) return nullptr;
  for (const AnimatorTransition& t : st.transitions)
    if (Passes(t, st.loop, prevNorm, norm)) return &t;
  return nullptr;
}

void Animator::ExitHook(int layer, int state) {
  if (state < 0) return;
  for (auto& b : layers_[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)]) b->OnStateExit(*this, layer);
}

void Animator::Enter(int layer, int state, float normalizedTime, float fade) {
  EnsureBound();
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  const AnimatorState& st = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  // A fade that is cut short ends its source state now.
  if (run.exitPending >= 0) {
    int pending = run.exitPending;
    run.exitPending = -1;
    ExitHook(layer, pending);
  }
  int old = run.state;
  run.from = run.last;  // fade from what was on screen, whatever mix that was
  run.fading = fade > 0 && old >= 0;
  run.fadeDuration = fade;
  run.fadeElapsed = 0;
  run.state = state;
  run.time = normalizedTime * st.length();
  run.lastNorm = normalizedTime - kJustBefore;
  if (run.fading) run.exitPending = old;
  else ExitHook(layer, old);
  for (auto& b : run.behaviours[static_cast<size_t>(state)]) b->OnStateEnter(*this, layer);
}

void Animator::EvaluateLayer(int layer, float dt, std::vector<AnimationEvent>& events) {
  const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (run.state < 0) Enter(layer, def.defaultState, 0, 0);

  bool justEntered = false;
  for (int hops = 0; hops < 2; ++hops) {
    const AnimatorState& st = def.states[static_cast<size_t>(run.state)];
    double len = st.length();
    float rate = st.speed;
    if (st.speedParameter >= 0) rate *= params_[static_cast<size_t>(st.speedParameter)].f;
    if (!justEntered) run.time += static_cast<double>(dt) * rate;
    double norm = run.time / len;
    double prev = run.lastNorm;
    // The passage through the clip belongs to this state, whether or not it is left now.
    if (st.clip && !st.clip->events().empty()) {
      std::vector<const AnimationEvent*> due;
      st.clip->EventsBetween(prev, st.loop ? norm : std::min(norm, 1.0), st.loop, due);
      for (auto* e : due) events.push_back(*e);
    }
    run.lastNorm = std::max(prev, norm);
    for (auto& b : run.behaviours[static_cast<size_t>(run.state)]) b->OnStateUpdate(*this, layer);
    const AnimatorTransition* t = PickTransition(layer, prev, norm);
    if (!t) break;
    for (const AnimatorCondition& c : t->conditions)
      if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
        params_[static_cast<size_t>(c.parameter)].b = false;  // a trigger is used up by the transition it fires
    Enter(layer, t->to, t->offset, t->duration);
    // A zero-length transition may chain once more in the same frame, but the new state's
    // clock starts now rather than eating this frame's time twice.
    justEntered = true;
    if (t->duration > 0) break;
  }

  // Pose of this layer.
  const AnimatorState& st = def.states[static_cast<size_t>(run.state)];
  Pose& cur = run.scratch;
  cur.Clear(channels_.size());
  if (st.clip) {
    double len = st.length();
    double at = st.loop ? std::fmod(run.time, len) : std::min(run.time, len);
    if (at < 0) at += len;
    channels_.Sample(st.clip, static_cast<float>(at), cur);
  }
  if (run.fading) {
    if (!justEntered) run.fadeElapsed += dt;
    float f = run.fadeDuration > 0 ? Mathf::Clamp01(run.fadeElapsed / run.fadeDuration) : 1.f;
    for (size_t i = 0; i < cur.value.size(); ++i) {
      float wa = run.from.weight[i], wb = cur.weight[i];
      if (wa <= 0 && wb <= 0) continue;
      if (wa <= 0) cur.weight[i] = wb * f;
      else if (wb <= 0) {
        cur.value[i] = run.from.value[i];
        cur.weight[i] = wa * (1 - f);
      } else {
        cur.value[i] = channels_.Blend(i, run.from.value[i], cur.value[i], f);
        cur.weight[i] = wa + (wb - wa) * f;
      }
    }
    if (f >= 1) {
      run.fading = false;
      int pending = run.exitPending;
      run.exitPending = -1;
      ExitHook(layer, pending);
    }
  }
  std::swap(run.last, run.scratch);
}

void Animator::Evaluate(float dt) {
  if (!EnsureBound()) return;
  std::vector<AnimationEvent> events;
  // The base layer always counts fully; the others blend over it by their weight. While no
  // other layer shows (a racer throws no punch most of the time) the base layer's pose is the
  // frame's pose as it stands, and is written without being copied over an empty one first.
  bool blended = layerCount() == 0;
  if (blended) final_.Clear(channels_.size());
  for (int l = 0; l < layerCount(); ++l) {
    EvaluateLayer(l, dt, events);
    if (l == 0) continue;
    const float w = layers_[static_cast<size_t>(l)].weight;
    if (w <= 0) continue;
    if (!blended) {
      final_.Clear(channels_.size());
      ChannelSet::BlendOver(final_, layers_[0].last, 1.f, channels_);
      blended = true;
    }
    ChannelSet::BlendOver(final_, layers_[static_cast<size_t>(l)].last, w, channels_);
  }
  channels_.Apply(blended ? final_ : layers_[0].last, true);
  // Receivers run last: they may change parameters, disable this animator or destroy the object.
  if (!events.empty()) AnimationEventSender::SendAll(gameObject(), events);
}

}  // namespace rr
