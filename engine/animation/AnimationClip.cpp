/*
 * Holds a clip's curves and its events, and builds both from JSON. Curves are keyed by target path
 * and property, while event times are fractions of the clip's length, so 0.5 in a 2 s clip falls
 * at 1 s. Loading is tolerant: a bad curve property, key or event is dropped and the rest of the
 * clip still loads.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace rr {

float AnimationClip::length() const {
  // A positive set length wins; otherwise the clip ends with its latest curve, and a clip without
  // curves has length 0.
  if (length_ > 0) return length_;
  float end = 0;
  for (auto& c : curves_) end = std::max(end, c.curve.endTime());
  return end;
}

ClipCurve& AnimationClip::AddCurve(const std::string& path, ClipProperty property,
                                   CurveInterpolation interpolation) {
  curves_.push_back(ClipCurve{path, property, AnimationCurve(Dimension(property), interpolation)});
  return curves_.back();
}

ClipCurve& AnimationClip::Curve(const std::string& path, ClipProperty property, CurveInterpolation interpolation) {
  // The interpolation counts only when a new curve is made; a match keeps its own.
  for (auto& c : curves_)
    if (c.path == path && c.property == property) return c;
  return AddCurve(path, property, interpolation);
}

void AnimationClip::AddEvent(float normalisedTime, const std::string& function, std::optional<Arg> argument) {
  AnimationEvent e{normalisedTime, function, std::move(argument)};
  // Keeps events sorted by time. upper_bound places an equal time after those present, so events
  // sharing a time fire in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), normalisedTime,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events_.insert(at, std::move(e));
}

void AnimationClip::EventsBetween(double from, double to, bool looping, std::vector<const AnimationEvent*>& out) const {
  // Written as !(to > from) so that a NaN bound also ends here.
  if (events_.empty() || !(to > from)) return;
  if (!looping) {
    // The interval excludes from and includes to, so consecutive steps that pass the last end as
    // the next start report an event on the boundary once.
    for (auto& e : events_)
      if (e.time > from && e.time <= to) out.push_back(&e);
    return;
  }
  // Walk the loops the interval touches; a long frame over a short clip may cross several.
  double firstLoop = std::floor(from);
  double lastLoop = std::floor(to);
  // From 0.9 to 2.1, k runs over 0, 1 and 2: an event at 0.5 gives 0.5, 1.5 and 2.5, of which only
  // 1.5 is inside, while one at 0 fires twice, at 1 and 2.
  for (double k = firstLoop; k <= lastLoop; k += 1)
    for (auto& e : events_) {
      double t = k + e.time;
      if (t > from && t <= to) out.push_back(&e);
    }
}

std::optional<ClipProperty> AnimationClip::ParseProperty(const std::string& name) {
  if (name == "localPosition" || name == "position") return ClipProperty::LocalPosition;
  if (name == "localEulerAngles" || name == "rotation") return ClipProperty::LocalEulerAngles;
  if (name == "localScale" || name == "scale") return ClipProperty::LocalScale;
  if (name == "alpha") return ClipProperty::Alpha;
  return std::nullopt;
}

namespace {

CurveInterpolation ParseInterpolation(const nlohmann::json& j) {
  // A missing or non-string value counts as linear, as does an unknown name.
  std::string s = j.is_string() ? j.get<std::string>() : "linear";
  if (s == "smooth") return CurveInterpolation::Smooth;
  if (s == "constant") return CurveInterpolation::Constant;
  return CurveInterpolation::Linear;
}

bool ReadKeyValue(const nlohmann::json& v, int dim, glm::vec4& out) {
  if (v.is_number()) {
    out = glm::vec4(v.get<float>());  // a single number on a vector property scales uniformly
    return true;
  }
  // Extra elements are ignored, but too few reject the key. Components beyond dim keep what the
  // caller put in out.
  if (!v.is_array() || static_cast<int>(v.size()) < dim) return false;
  for (int i = 0; i < dim; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) return false;
    out[i] = v[static_cast<size_t>(i)].get<float>();
  }
  return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& fallbackName) {
  if (!j.is_object()) {
    spdlog::error("animation clip '{}' is not an object", fallbackName);
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>(j.value("name", fallbackName), j.value("length", 0.f),
                                              j.value("loop", false));
  if (auto it = j.find("curves"); it != j.end() && it->is_array())
    for (auto& cj : *it) {
      auto prop = ParseProperty(cj.value("property", std::string()));
      if (!prop) {
        spdlog::warn("clip '{}': unknown property '{}'", clip->name, cj.value("property", std::string()));
        continue;
      }
      // Uses AddCurve rather than Curve, so two entries with the same path and property stay
      // separate.
      ClipCurve& c = clip->AddCurve(cj.value("path", std::string()), *prop,
                                    ParseInterpolation(cj.value("interpolation", nlohmann::json())));
      int dim = Dimension(*prop);
      for (auto& kj : cj.value("keys", nlohmann::json::array())) {
        glm::vec4 v(0);
        // The order of the tests matters: the array and size checks guard the indexing after them.
        // A valid key is [time, value], such as [0.5, [1, 2, 3]] for a three-part property.
        if (!kj.is_array() || kj.size() < 2 || !kj[0].is_number() || !ReadKeyValue(kj[1], dim, v)) {
          spdlog::warn("clip '{}': bad key {}", clip->name, kj.dump());
          continue;
        }
        c.curve.AddKey(kj[0].get<float>(), v);
      }
    }
  if (auto it = j.find("events"); it != j.end() && it->is_array())
    for (auto& ej : *it) {
      // Events without a function name are skipped with no warning.
      if (!ej.is_object() || !ej.contains("function") || !ej["function"].is_string()) continue;
      std::optional<Arg> arg;
      // At most one argument is kept, with int before float before string. A fraction given as
      // "int" is truncated, so 2.7 arrives as 2.
      if (ej.contains("int") && ej["int"].is_number()) arg = Arg(ej["int"].get<int>());
      else if (ej.contains("float") && ej["float"].is_number()) arg = Arg(ej["float"].get<float>());
      else if (ej.contains("string") && ej["string"].is_string()) arg = Arg(ej["string"].get<std::string>());
      // An event with no usable time fires at the clip's start.
      float t = ej.contains("time") && ej["time"].is_number() ? ej["time"].get<float>() : 0.f;
      clip->AddEvent(t, ej["function"].get<std::string>(), std::move(arg));
    }
  return clip;
}

}  // namespace rr
