#include "engine/animation/ClipLibrary.h"

#include <map>
#include <mutex>

#include <spdlog/spdlog.h>

#include "engine/animation/HumanoidClips.h"
#include "engine/core/Assets.h"

namespace rr {

namespace {

struct Store {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
  std::map<std::string, bool> missing;  // file look-ups that failed, so a typo logs once
  std::map<std::string, std::shared_ptr<const AnimationClip>> inlined;  // by document text
  bool builtinsAdded = false;
};

Store& TheStore() {
  static Store s;
  return s;
}

// The humanoid clips are made on first use, so that a world without characters never pays.
void EnsureBuiltins(Store& s) {
  if (s.builtinsAdded) return;
  s.builtinsAdded = true;
  for (auto& c : HumanoidClips::MakeAll()) s.clips[c->name] = c;
}

bool SafeName(const std::string& name) {
  // Clip names come from data files; they must not climb out of the clips folder.
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}

}  // namespace

void ClipLibrary::Register(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  EnsureBuiltins(s);
  s.missing.erase(clip->name);
  s.clips[clip->name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> ClipLibrary::Find(const std::string& name) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  EnsureBuiltins(s);
  if (auto it = s.clips.find(name); it != s.clips.end()) return it->second;
  if (s.missing.count(name) || !SafeName(name)) return nullptr;
  std::string path = "animation/clips/" + name + ".json";
  std::shared_ptr<const AnimationClip> clip;
  if (Assets::Resolve(path)) clip = Parse(Assets::ReadJson(path), name);
  if (!clip) {
    s.missing[name] = true;
    spdlog::warn("animation clip '{}' not found", name);
    return nullptr;
  }
  s.clips[name] = clip;
  return clip;
}

std::vector<std::string> ClipLibrary::RegisteredNames() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  EnsureBuiltins(s);
  std::vector<std::string> out;
  for (auto& [k, v] : s.clips) out.push_back(k);
  return out;
}

std::shared_ptr<const AnimationClip> ClipLibrary::Parse(const nlohmann::json& j, const std::string& fallbackName) {
  try {
    return AnimationClip::FromJson(j, fallbackName);
  } catch (const nlohmann::json::exception& e) {
    spdlog::error("animation clip '{}': {}", fallbackName, e.what());
    return nullptr;
  }
}

std::shared_ptr<const AnimationClip> ClipLibrary::ParseShared(const nlohmann::json& j, const std::string& fallbackName) {
  if (!j.is_object()) return Parse(j, fallbackName);
  // The fallback name only counts when the document has no name of its own.
  std::string key = j.dump();
  if (!j.contains("name")) key += '\n' + fallbackName;
  Store& s = TheStore();
  {
    std::lock_guard lock(s.mutex);
    if (auto it = s.inlined.find(key); it != s.inlined.end()) return it->second;
  }
  auto clip = Parse(j, fallbackName);
  if (!clip) return nullptr;
  std::lock_guard lock(s.mutex);
  return s.inlined.emplace(std::move(key), std::move(clip)).first->second;
}

}  // namespace rr
