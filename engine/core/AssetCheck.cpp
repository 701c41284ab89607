/*
 * Walks scene and template JSON and gathers problems into a list instead of stopping at the first.
 * Document hands each top-level object to a Checker, which descends through the children,
 * lengthening the object path as it goes, and compares component fields with the type information
 * in the Registry. AllScenesAndTemplates feeds Document from the scene list and the template
 * folders. Component types must be registered beforehand, or they are reported as unknown.
 */
#include "engine/core/AssetCheck.h"

#include <filesystem>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"

namespace rr {

namespace {

using Json = nlohmann::json;

// Holds the state of one document's check: the file name stamped on each problem, and the problems
// in the order found.
class Checker {
 public:
  explicit Checker(std::string file) : file_(std::move(file)) {}
  std::vector<AssetProblem> problems;

  void Object(const Json& o, const std::string& parent) {
    if (!o.is_object()) return;
    // Top-level objects have an empty parent, so a "Wheel" under "Car" becomes "/Car/Wheel". An
    // object without a name shows its id, or "?" when it has neither.
    const std::string where = parent + "/" + o.value("name", o.value("id", std::string("?")));
    if (o.contains("template") && o["template"].is_string() && !Registry::AssetExists("template", o["template"]))
      Add(where, "no template '" + o["template"].get<std::string>() + "'");
    if (o.contains("components") && o["components"].is_array())
      for (const Json& c : o["components"]) Component(c, where, false);
    // Entries without a type are passed over here, because Component would report them as errors.
    if (o.contains("overrides") && o["overrides"].is_array())
      for (const Json& c : o["overrides"])
        if (c.is_object() && c.contains("type")) Component(c, where + "/" + c.value("path", std::string()), true);
    if (o.contains("children") && o["children"].is_array())
      for (const Json& c : o["children"]) Object(c, where);
  }

 private:
  void Add(const std::string& where, std::string what) { problems.push_back({file_, where, std::move(what)}); }

  // An override changes a component its template already sets up: what it leaves out, the
  // template gives.
  void Component(const Json& c, const std::string& object, bool isOverride) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Add(object, "a component without a type");
      return;
    }
    const std::string type = c["type"];
    const TypeInfo* info = Registry::Find(type);
    if (!info) {
      Add(object, "no component type '" + type + "'");
      return;
    }
    const std::string where = object + " " + type;
    // Missing fields become an empty object, so the check for required assets at the end still
    // runs.
    const Json fields = c.contains("fields") && c["fields"].is_object() ? c["fields"] : Json::object();
    // Clips and the like may be defined inline in the same component, under a name of their own.
    std::set<std::string> inlineNames;
    // All names are collected before any reference is checked, so a field may refer to an entry
    // defined in another field or further down.
    for (auto& [key, value] : fields.items())
      if (value.is_array())
        for (const Json& e : value)
          if (e.is_object() && e.contains("name") && e["name"].is_string()) inlineNames.insert(e["name"]);
    for (auto& [key, value] : fields.items()) {
      if (!info->fields.count(key)) {
        Add(where, "no field '" + key + "'");
        continue;
      }
      auto asset = info->assets.find(key);
      if (asset == info->assets.end()) continue;
      // A named copy: clang 14 cannot capture a structured binding.
      const std::string field = where + "." + key;
      // Values that are not strings, such as inline definitions, are not references and pass. An
      // empty string is a problem only where the asset is required.
      auto check = [&](const Json& v) {
        if (!v.is_string()) return;
        const std::string name = v;
        if (name.empty()) {
          if (asset->second.required) Add(field, "is empty");
        } else if (!inlineNames.count(name) && !Registry::AssetExists(asset->second.kind, name)) {
          Add(field, "no " + asset->second.kind + " '" + name + "'");
        }
      };
      if (value.is_array())
        for (const Json& e : value) check(e);
      else
        check(value);
    }
    if (!isOverride)
      for (auto& [key, asset] : info->assets)
        if (asset.required && !fields.contains(key)) Add(where + "." + key, "is not set");
  }

  std::string file_;
};

}  // namespace

std::vector<AssetProblem> AssetCheck::Document(const Json& doc, const std::string& file) {
  // Installed only when none is set, so a resolver registered earlier stays in force.
  if (!Registry::HasAssetResolver("template"))
    Registry::SetAssetResolver("template", [](const std::string& name) { return Templates::Exists(name); });
  Checker checker(file);
  if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
    for (const Json& o : doc["objects"]) checker.Object(o, "");
  } else if (doc.is_object()) {
    checker.Object(doc, "");
  } else {
    // ReadJson gives null for a missing or malformed file, so that also ends up here as a problem.
    checker.problems.push_back({file, "", "not a JSON object"});
  }
  return checker.problems;
}

std::vector<AssetProblem> AssetCheck::AllScenesAndTemplates() {
  std::vector<AssetProblem> out;
  auto add = [&](const std::string& path) {
    auto more = Document(Assets::ReadJson(path), path);
    out.insert(out.end(), more.begin(), more.end());
  };
  // A listed scene that has no file is skipped, not reported.
  for (const std::string& scene : Scenes::List())
    if (Assets::Resolve("scenes/" + scene + ".json")) add("scenes/" + scene + ".json");
  // A set, so a template present in several search folders is checked once, in the copy that
  // Resolve finds first.
  std::set<std::string> templates;
  for (const auto& folder : Assets::SearchPath()) {
    std::error_code ec;
    // Templates may sit in folders of their own (course sections): named by their path.
    const auto root = folder / "templates";
    // With the error code, a search folder that has no "templates" gives an empty range instead of
    // an exception.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
      if (e.path().extension() == ".json")
        templates.insert("templates/" + std::filesystem::relative(e.path(), root).generic_string());
  }
  for (const std::string& t : templates) add(t);
  return out;
}

}  // namespace rr
