#pragma once
// Every clip the game can play, by name: clips made in code (the humanoid's poses) and clip files
// under assets/animation/clips/ (loaded on first use and kept).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace rr {

class ClipLibrary {
 public:
  // Replaces a clip of the same name.
  static void Register(std::shared_ptr<const AnimationClip> clip);
  // Null when neither a registered clip nor a file "animation/clips/NAME.json" exists.
  static std::shared_ptr<const AnimationClip> Find(const std::string& name);
  static std::vector<std::string> RegisteredNames();
  // Parses a clip document, logging instead of throwing on malformed data.
  static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& j, const std::string& fallbackName);
  // The same, but one clip per distinct document: every copy of a template (thirty pick-ups on a
  // course) plays one clip instead of parsing and keeping a copy each. Not registered by name.
  static std::shared_ptr<const AnimationClip> ParseShared(const nlohmann::json& j, const std::string& fallbackName);
};

}  // namespace rr
