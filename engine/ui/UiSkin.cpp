/*
 * Reads the skin's styles on the first lookup and keeps them in one state shared by all callers.
 * Find serves later requests from that map, and Reload replaces the whole state, so the next Find
 * reads the file again.
 */
#include "engine/ui/UiSkin.h"

#include <algorithm>
#include <map>
#include <set>

#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/core/Registry.h"
#include "engine/render/Texture.h"

namespace rr {

namespace {

struct SkinState {
  bool loaded = false;
  std::map<std::string, UiStyle> styles;
  std::set<std::string> missing;
};

SkinState& State() {
  static SkinState s;
  return s;
}

void Load(SkinState& s) {
  // Set before reading, so a file without styles is not read again on each Find.
  s.loaded = true;
  Json doc = Assets::ReadJson("ui/Skin.json");
  if (!doc.is_object() || !doc.contains("styles") || !doc["styles"].is_object()) {
    spdlog::warn("no UI skin styles in ui/Skin.json");
    return;
  }
  // A hand-edited skin may carry a wrong type anywhere: such a field keeps its default.
  auto number = [](const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
  };
  for (auto& [name, j] : doc["styles"].items()) {
    if (!j.is_object()) continue;
    UiStyle st;
    st.name = name;
    if (auto p = j.find("sprite"); p != j.end() && p->is_string()) st.spritePath = p->get<std::string>();
    if (!st.spritePath.empty()) st.sprite = Texture::Load(st.spritePath);
    // All four numbers or none: otherwise the border stays zero, and the style is then unsliced
    // unless "sliced" says so.
    if (auto b = j.find("border"); b != j.end() && b->is_array() && b->size() == 4 &&
                                   std::all_of(b->begin(), b->end(), [](const Json& v) { return v.is_number(); }))
      st.border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    st.borderScale = number(j, "borderScale", st.borderScale);
    auto sliced = j.find("sliced");
    st.sliced = sliced != j.end() && sliced->is_boolean() ? sliced->get<bool>() : !st.border.empty();
    if (j.contains("color")) ReadColor(st.color, j["color"]);
    // Comes after the colour so that "alpha" overrides the alpha the colour left.
    st.color.a = number(j, "alpha", st.color.a);
    s.styles[name] = std::move(st);
  }
}

}  // namespace

const UiStyle* UiSkin::Find(const std::string& name) {
  SkinState& s = State();
  if (!s.loaded) Load(s);
  // The pointer leads into the map, so it must not be kept across a Reload.
  if (auto it = s.styles.find(name); it != s.styles.end()) return &it->second;
  // Inserting succeeds only for a name not seen since the last Reload, which limits the warning.
  if (s.missing.insert(name).second) spdlog::warn("the UI skin has no style '{}'", name);
  return nullptr;
}

void UiSkin::Reload() { State() = {}; }

}  // namespace rr
