/*
 * Turns material paths into shared Material objects built from JSON. Load reduces the path to a
 * cache key, reads the text through Assets, lets Parse fill a MaterialSettings over its defaults
 * and stores the result; a missing file, or one that holds no JSON object, ends at the single grey
 * from Fallback. Callers asking for the same path share one object, so a change to its settings
 * reaches all of them.
 */
#include "engine/render/Material.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/core/Registry.h"

namespace rr {

namespace {

unsigned NextId() {
  static unsigned next = 1;
  return next++;
}

std::map<std::string, std::shared_ptr<Material>>& Cache() {
  static std::map<std::string, std::shared_ptr<Material>> cache;
  return cache;
}

// Gives the spellings of a path one cache key: "materials/floor.json", "floor.json" and "floor"
// all become "floor". The 10 is the length of "materials/"; Load puts prefix and extension back to
// read the file.
std::string Normalise(std::string path) {
  if (path.rfind("materials/", 0) == 0) path = path.substr(10);
  if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) path.resize(path.size() - 5);
  return path;
}

}  // namespace

Material::Material(std::string path, MaterialSettings s) : settings(std::move(s)), path_(std::move(path)), id_(NextId()) {}

MaterialSettings Material::Parse(const std::string& text) {
  MaterialSettings s;
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so
  // the defaults come back instead of a throw.
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return s;
  std::string shader = j.value("shader", std::string("Lit"));
  // Names match by exact case; an unknown one becomes Lit.
  s.shader = shader == "Sky" ? ShaderKind::Sky : shader == "Unlit" ? ShaderKind::Unlit : ShaderKind::Lit;
  if (j.contains("color")) ReadColor(s.color, j["color"]);
  if (j.contains("emissive")) ReadColor(s.emissive, j["emissive"]);
  if (j.contains("skyTop")) ReadColor(s.skyTop, j["skyTop"]);
  if (j.contains("skyHorizon")) ReadColor(s.skyHorizon, j["skyHorizon"]);
  if (j.contains("skyBottom")) ReadColor(s.skyBottom, j["skyBottom"]);
  if (j.contains("texture") && j["texture"].is_string()) s.texture = j["texture"].get<std::string>();
  if (j.contains("transparent") && j["transparent"].is_boolean()) s.transparent = j["transparent"].get<bool>();
  static const std::map<std::string, SurfacePattern> patterns = {{"none", SurfacePattern::None},
                                                                 {"checker", SurfacePattern::Checker},
                                                                 {"stripes", SurfacePattern::Stripes},
                                                                 {"tiles", SurfacePattern::Tiles},
                                                                 {"gradient", SurfacePattern::Gradient}};
  if (auto it = patterns.find(j.value("pattern", std::string("none"))); it != patterns.end()) s.pattern = it->second;
  if (j.contains("patternColor")) ReadColor(s.patternColor, j["patternColor"]);
  // Zero or a negative number is raised to 0.01, so the repeat length stays positive.
  if (j.contains("patternScale") && j["patternScale"].is_number()) s.patternScale = std::max(0.01f, j["patternScale"].get<float>());
  if (j.contains("patternOffset") && j["patternOffset"].is_number()) s.patternOffset = j["patternOffset"].get<float>();
  s.patternInObjectSpace = j.value("patternSpace", std::string("world")) == "object";
  return s;
}

std::shared_ptr<Material> Material::Fallback() {
  static std::shared_ptr<Material> grey = [] {
    MaterialSettings s;
    s.color = {0.62f, 0.62f, 0.62f, 1};
    auto m = std::make_shared<Material>("(fallback)", s);
    m->fallback_ = true;
    return m;
  }();
  return grey;
}

std::shared_ptr<Material> Material::Load(const std::string& rawPath) {
  std::string path = Normalise(rawPath);
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<Material> m;
  auto text = path.empty() ? std::nullopt : Assets::ReadText("materials/" + path + ".json");
  if (text) {
    // Parse answers bad text with plain defaults, which would pass for a valid white material, so
    // the object check comes first.
    Json probe = Json::parse(*text, nullptr, false);
    if (probe.is_object()) m = std::make_shared<Material>(path, Parse(*text));
    else spdlog::warn("material '{}' is not a JSON object; using grey", path);
  } else {
    spdlog::warn("no material '{}'; using grey", path);
  }
  if (!m) m = Fallback();
  cache[path] = m;  // also caches the miss, so the warning comes once
  return m;
}

// Materials still held elsewhere live on; a later Load of their path makes a new object with a new
// id. The grey sits outside the map and stays the same object.
void Material::ClearCache() { Cache().clear(); }

}  // namespace rr
