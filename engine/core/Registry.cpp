/*
 * Keeps the process-wide tables of component types and asset resolvers, and converts loosely typed
 * values into the ones fields and methods take. Registration goes through Add, which creates or
 * reuses a TypeInfo that the builder then fills; lookups by name or by C++ type return pointers to
 * that same record. The Arg conversions return nullopt when a value does not fit, which makes a
 * call by name fail before the method runs. The Read functions instead leave the target as it was
 * when the JSON has a shape they do not handle.
 */
#include "engine/core/Registry.h"

#include <charconv>
#include <cstdlib>

#include <spdlog/spdlog.h>

namespace rr {

namespace {
struct Tables {
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::map<std::string, Registry::AssetResolver> resolvers;
};
// Built on the first call, so a registration that runs during static initialisation still finds
// the tables constructed.
Tables& tables() {
  static Tables t;
  return t;
}
}  // namespace

// Registering a name again reuses its record, so pointers handed out earlier stay valid and fields
// already added remain. A type registered under two names is found by type under the later one.
TypeInfo& Registry::Add(const std::string& name, std::type_index type) {
  auto& t = tables();
  auto& slot = t.byName[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  t.byType[type] = slot.get();
  return *slot;
}

TypeInfo* Registry::FindMutable(const std::string& name) {
  auto& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(const std::string& name) { return FindMutable(name); }

const TypeInfo* Registry::Find(std::type_index type) {
  auto& t = tables();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, info] : tables().byName) out.push_back(info.get());
  return out;
}

void Registry::SetAssetResolver(const std::string& kind, AssetResolver exists) {
  tables().resolvers[kind] = std::move(exists);
}

bool Registry::AssetExists(const std::string& kind, const std::string& name) {
  auto& r = tables().resolvers;
  auto it = r.find(kind);
  return it != r.end() && it->second(name);
}

bool Registry::HasAssetResolver(const std::string& kind) { return tables().resolvers.count(kind) != 0; }

// ---- arguments ----

std::optional<int> Arg::AsInt() const {
  // Floats truncate towards zero (2.9 gives 2, -2.9 gives -2). Text must be an integer from end to
  // end: "12" converts, while "12a" and "" give nullopt.
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  const auto& s = std::get<std::string>(v);
  int out = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return out;
}

std::optional<float> Arg::AsFloat() const {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (std::holds_alternative<bool>(v)) return std::nullopt;
  const auto& s = std::get<std::string>(v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  // For empty text strtof stops where it started, which is also the end, so the end test alone
  // would accept it as 0.
  if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
  return f;
}

std::optional<bool> Arg::AsBool() const {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  return std::nullopt;
}

std::optional<std::string> Arg::AsString() const {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return std::nullopt;
}

// ---- scene value readers ----

void ReadVector3(Vector3& out, const Json& j) {
  // Extra array elements are ignored, keys absent from an object keep their current component, and
  // a single number fills all three.
  if (j.is_array() && j.size() >= 3)
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  else if (j.is_object())
    out = {j.value("x", out.x), j.value("y", out.y), j.value("z", out.z)};
  else if (j.is_number())
    out = Vector3(j.get<float>());
}

void ReadQuaternion(Quaternion& out, const Json& j) {
  // [x, y, z] are Euler degrees; [x, y, z, w] or {"x","y","z","w"} a quaternion.
  if (j.is_array() && j.size() == 3)
    out = Quat::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  else if (j.is_array() && j.size() == 4)
    out = glm::normalize(Quaternion(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
  else if (j.is_object() && j.contains("w"))
    out = glm::normalize(Quaternion(j.value("w", 1.f), j.value("x", 0.f), j.value("y", 0.f), j.value("z", 0.f)));
}

void ReadColor(Color& out, const Json& j) {
  if (j.is_array() && j.size() >= 3) {
    // Components that are not numbers leave the colour as it was.
    for (size_t i = 0; i < std::min<size_t>(j.size(), 4); ++i)
      if (!j[i].is_number()) return;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
  } else if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc()) return;
    // Eight digits carry alpha in the low byte: "#FF000080" gives rgb FF0000 and alpha 128/255,
    // about 0.5. Other lengths get alpha 1.
    if (s.size() == 8)
      out = Color::Hex(v >> 8, (v & 255) / 255.f);
    else
      out = Color::Hex(v);
  }
}

}  // namespace rr
