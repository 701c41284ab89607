#pragma once
// Checks scene and template data without running it, so a broken reference fails the tests
// rather than showing in the game as a grey box, a white square or silence: every component type
// is registered and has the fields the data sets, every template instance names a template, and
// every field that names an asset (Registry's AssetField) names one that loads; a required one
// is set. The registrations must have run (the resolvers come with them).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rr {

struct AssetProblem {
  std::string file;   // asset path of the document
  std::string where;  // object path inside it, then component and field
  std::string what;
  std::string Text() const { return file + ": " + where + ": " + what; }
};

class AssetCheck {
 public:
  // The objects of one document: a scene ({"objects": [...]}) or a template (one object).
  static std::vector<AssetProblem> Document(const nlohmann::json& doc, const std::string& file);
  // Every scene of the scene list and every template file on the asset search path (folders too).
  static std::vector<AssetProblem> AllScenesAndTemplates();
};

}  // namespace rr
