/*
 * Turns controller JSON into a read-only AnimatorController and caches the result by the name it
 * was asked for. Load finds the document, FromJson guards against malformed data, and Parse builds
 * parameters, then inline clips, then layers. That order matters, because names are resolved to
 * indexes or clip pointers as they are read, and a name must already be known by then. Errors in a
 * parameter or transition drop just that item with a log line, while a layer without states or a
 * controller without layers gives null.
 */
#include "engine/animation/AnimatorController.h"

#include <map>
#include <mutex>

#include <spdlog/spdlog.h>

#include "engine/animation/ClipLibrary.h"
#include "engine/core/Assets.h"

namespace rr {

using nlohmann::json;

// A state without a clip, or with one of almost no length, counts as 1 s long, so normalised time
// can be divided by this value.
float AnimatorState::length() const {
  float l = clip ? clip->length() : 0.f;
  return l > 1e-4f ? l : 1.f;
}

// Returns the position in the parameter list, which conditions and speed parameters store in place
// of the name, or -1 when the name is unknown.
int AnimatorController::ParameterIndex(const std::string& n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(int layer, const std::string& n) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

namespace {

std::optional<AnimatorParameterType> ParseType(const std::string& s) {
  if (s == "float") return AnimatorParameterType::Float;
  if (s == "int") return AnimatorParameterType::Int;
  if (s == "bool") return AnimatorParameterType::Bool;
  if (s == "trigger") return AnimatorParameterType::Trigger;
  return std::nullopt;
}

std::optional<ConditionMode> ParseMode(const std::string& s) {
  if (s == "if") return ConditionMode::If;
  if (s == "ifNot") return ConditionMode::IfNot;
  if (s == "greater") return ConditionMode::Greater;
  if (s == "less") return ConditionMode::Less;
  if (s == "equals") return ConditionMode::Equals;
  if (s == "notEqual") return ConditionMode::NotEqual;
  return std::nullopt;
}

// Reads one transition; false when it cannot work (logged).
bool ReadTransition(const json& tj, const AnimatorController& c, const AnimatorLayer& layer,
                    AnimatorTransition& t) {
  std::string to = tj.value("to", std::string());
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == to) t.to = static_cast<int>(i);
  if (t.to < 0) {
    spdlog::error("controller '{}': transition to unknown state '{}'", c.name, to);
    return false;
  }
  // One bad condition rejects the whole transition; leaving out just that condition would let the
  // transition fire more easily than its data says. A condition without a mode counts as "if".
  for (auto& cj : tj.value("conditions", json::array())) {
    AnimatorCondition cond;
    std::string p = cj.value("parameter", std::string());
    cond.parameter = c.ParameterIndex(p);
    auto mode = ParseMode(cj.value("mode", std::string("if")));
    if (cond.parameter < 0 || !mode) {
      spdlog::error("controller '{}': bad condition {} (to '{}')", c.name, cj.dump(), to);
      return false;
    }
    cond.mode = *mode;
    cond.threshold = cj.value("threshold", 0.f);
    t.conditions.push_back(cond);
  }
  if (tj.contains("exitTime")) {
    t.hasExitTime = true;
    t.exitTime = tj["exitTime"].get<float>();
  }
  if (!t.hasExitTime && t.conditions.empty()) {
    // It would fire every frame; the editor of old refused such transitions too.
    spdlog::error("controller '{}': transition to '{}' has neither conditions nor an exit time", c.name, to);
    return false;
  }
  // A negative duration becomes 0, which means no fade.
  t.duration = std::max(0.f, tj.value("duration", 0.f));
  t.offset = tj.value("offset", 0.f);
  t.canTransitionToSelf = tj.value("canTransitionToSelf", true);
  return true;
}

std::shared_ptr<const AnimationClip> ResolveClip(const json& stateJson, const std::map<std::string, std::shared_ptr<const AnimationClip>>& inlineClips,
                                                 const std::string& controller) {
  // The clip can be given as an object, parsed on the spot with the state's name as fallback, or
  // as a name. A name is looked up among the controller's inline clips first, so these hide a
  // library clip of the same name. A missing or null entry is allowed and gives a state without a
  // clip.
  auto it = stateJson.find("clip");
  if (it == stateJson.end() || it->is_null()) return nullptr;
  if (it->is_object()) return ClipLibrary::Parse(*it, stateJson.value("name", std::string()));
  std::string n = it->get<std::string>();
  if (auto in = inlineClips.find(n); in != inlineClips.end()) return in->second;
  auto clip = ClipLibrary::Find(n);
  if (!clip) spdlog::error("controller '{}': clip '{}' not found", controller, n);
  return clip;
}

std::shared_ptr<const AnimatorController> Parse(const json& j, const std::string& name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  for (auto& pj : j.value("parameters", json::array())) {
    auto type = ParseType(pj.value("type", std::string()));
    std::string pn = pj.value("name", std::string());
    // A repeated name is refused and the first definition stays, so a name stands for one index.
    // The rest of the controller is still read.
    if (!type || pn.empty() || c->ParameterIndex(pn) >= 0) {
      spdlog::error("controller '{}': bad or repeated parameter {}", name, pj.dump());
      continue;
    }
    float def = 0;
    // Defaults are held as floats whatever the type: true becomes 1 and false becomes 0.
    if (auto d = pj.find("default"); d != pj.end()) def = d->is_boolean() ? (d->get<bool>() ? 1.f : 0.f) : d->get<float>();
    c->parameters.push_back({pn, *type, def});
  }
  std::map<std::string, std::shared_ptr<const AnimationClip>> inlineClips;
  const json clipDocs = j.value("clips", json::object());
  for (auto& [cn, cj] : clipDocs.items())
    if (auto clip = ClipLibrary::Parse(cj, cn)) inlineClips[cn] = clip;

  for (auto& lj : j.value("layers", json::array())) {
    AnimatorLayer layer;
    layer.name = lj.value("name", "Layer " + std::to_string(c->layers.size()));
    // Without a weight in the data, the first layer gets 1 and later ones 0, so an added layer has
    // no weight until it is given one.
    layer.weight = lj.value("weight", c->layers.empty() ? 1.f : 0.f);
    for (auto& sj : lj.value("states", json::array())) {
      AnimatorState s;
      s.name = sj.value("name", std::string());
      s.clip = ResolveClip(sj, inlineClips, name);
      s.speed = sj.value("speed", 1.f);
      // The state's own setting wins over the clip's loop flag, which serves only as the default.
      s.loop = sj.value("loop", s.clip ? s.clip->loop : false);
      std::string sp = sj.value("speedParameter", std::string());
      if (!sp.empty()) {
        s.speedParameter = c->ParameterIndex(sp);
        // An unknown name is logged but the state is kept, with the index left at -1.
        if (s.speedParameter < 0) spdlog::error("controller '{}': unknown speed parameter '{}'", name, sp);
      }
      s.behaviours = sj.value("behaviours", std::vector<std::string>{});
      if (auto ev = sj.find("events"); ev != sj.end() && ev->is_array() && !ev->empty()) {
        // State events: the game's hooks on a shared clip, kept in this controller's own copy.
        auto withEvents = s.clip ? std::make_shared<AnimationClip>(*s.clip) : std::make_shared<AnimationClip>(s.name, 1.f);
        // Wrapping the events in a small document lets the clip parser read them. They are added
        // to those the clip already has; a state without a clip gets an empty one of 1 s to carry
        // them.
        auto parsed = ClipLibrary::Parse(json{{"events", *ev}}, s.name);
        if (parsed)
          for (auto& e : parsed->events()) withEvents->AddEvent(e.time, e.function, e.argument);
        // The copy takes the state's loop setting, so the two agree even where the state overrides
        // the clip.
        withEvents->loop = s.loop;
        s.clip = withEvents;
      }
      layer.states.push_back(std::move(s));
    }
    // The whole controller is refused here, because defaultState must be a valid index: Animator
    // reads states[defaultState] without a check of its own.
    if (layer.states.empty()) {
      spdlog::error("controller '{}': layer '{}' has no states", name, layer.name);
      return nullptr;
    }
    std::string def = lj.value("defaultState", layer.states.front().name);
    // A default name that matches no state leaves index 0, the first state.
    layer.defaultState = 0;
    for (size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == def) layer.defaultState = static_cast<int>(i);
    // Transitions are read after all states of the layer, so they can lead to a state listed
    // further down.
    for (auto& tj : lj.value("anyState", json::array())) {
      AnimatorTransition t;
      if (ReadTransition(tj, *c, layer, t)) layer.anyState.push_back(std::move(t));
    }
    for (auto& tj : lj.value("transitions", json::array())) {
      std::string from = tj.value("from", std::string());
      // Points into layer.states, which no longer grows at this stage; adding a state inside this
      // loop could leave the pointer dangling.
      AnimatorState* src = nullptr;
      for (auto& s : layer.states)
        if (s.name == from) src = &s;
      AnimatorTransition t;
      if (!src) spdlog::error("controller '{}': transition from unknown state '{}'", name, from);
      else if (ReadTransition(tj, *c, layer, t)) src->transitions.push_back(std::move(t));
    }
    c->layers.push_back(std::move(layer));
  }
  if (c->layers.empty()) {
    spdlog::error("controller '{}' has no layers", name);
    return nullptr;
  }
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j, const std::string& name) {
  if (!j.is_object()) {
    spdlog::error("controller '{}' is not an object", name);
    return nullptr;
  }
  // Values of the wrong JSON type throw while parsing; catching that here drops the half-built
  // controller and gives the caller null.
  try {
    return Parse(j, name);
  } catch (const json::exception& e) {
    spdlog::error("controller '{}': {}", name, e.what());
    return nullptr;
  }
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& nameOrPath) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  // Held through the load as well, so two threads asking for the same name do not both parse it.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second;
  std::string path = nameOrPath;
  // "Racer" becomes "animation/Racer.controller.json", while a name ending in ".json" is used as
  // the path. The size test comes first because size() - 5 would wrap around for a shorter name.
  // The cache key stays the name as given, so the short name and the full path make separate
  // entries.
  if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) path = "animation/" + path + ".controller.json";
  std::shared_ptr<const AnimatorController> c;
  if (Assets::Resolve(path)) c = FromJson(Assets::ReadJson(path), nameOrPath);
  else spdlog::error("animator controller '{}' not found", path);
  cache[nameOrPath] = c;  // a missing one is remembered too, so it logs once
  return c;
}

}  // namespace rr
