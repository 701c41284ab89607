#pragma once
// A named clip: curves on transform properties of a target (a child path, or a rig bone name)
// and events that call a method by name at a normalised time.
//
// JSON form (assets/animation/clips/NAME.json, or inline in controllers and scenes):
//   { "name": "PopUp", "length": 0.25, "loop": false,
//     "curves": [ { "path": "", "property": "localScale", "interpolation": "smooth",
//                   "keys": [[0, [0,0,0]], [0.15, [1.1,1.1,1.1]], [0.25, [1,1,1]]] },
//                 { "path": "Panel", "property": "alpha", "keys": [[0, 0], [0.15, 1]] } ],
//     "events": [ { "time": 1.0, "function": "GetUp" },
//                 { "time": 0.4, "function": "Foo", "int": 3 } ] }   // or "float"/"string"
// Key times are seconds; event times are normalised (0 = start, 1 = end of the clip).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace rr {

enum class ClipProperty { LocalPosition, LocalEulerAngles, LocalScale, Alpha };

struct ClipCurve {
  std::string path;  // "" = the animated object itself
  ClipProperty property = ClipProperty::LocalPosition;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;            // normalised
  std::string function;      // method name, called on every component that registered it
  std::optional<Arg> argument;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name, float length = 0, bool loop = false)
      : name(std::move(name)), loop(loop), length_(length) {}

  std::string name;
  bool loop = false;

  // Seconds; a clip without an explicit length lasts until its last key.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  ClipCurve& AddCurve(const std::string& path, ClipProperty property,
                      CurveInterpolation interpolation = CurveInterpolation::Linear);
  // The curve for that target and property, added when missing (builders of procedural clips).
  ClipCurve& Curve(const std::string& path, ClipProperty property,
                   CurveInterpolation interpolation = CurveInterpolation::Linear);
  void AddEvent(float normalisedTime, const std::string& function, std::optional<Arg> argument = {});

  const std::vector<ClipCurve>& curves() const { return curves_; }
  std::vector<ClipCurve>& mutableCurves() { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Events whose time lies in (from, to], both in normalised time that keeps counting past 1 on
  // every loop; a looping clip yields an event once per loop, a one-shot clip at most once.
  void EventsBetween(double from, double to, bool looping, std::vector<const AnimationEvent*>& out) const;

  // Null (with a logged error) when the document is not a clip.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& fallbackName = {});

  static std::optional<ClipProperty> ParseProperty(const std::string& name);
  static int Dimension(ClipProperty p) { return p == ClipProperty::Alpha ? 1 : 3; }

 private:
  float length_ = 0;
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace rr
