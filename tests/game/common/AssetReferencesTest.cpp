// Every scene and template in assets/ refers only to assets that are there: the check that a
// grey box, a white square or a silent button would otherwise show in the game.
#include <gtest/gtest.h>

#include "engine/core/AssetCheck.h"
#include "game/GameTypes.h"

namespace rr {
namespace {

TEST(AssetReferences, EverySceneAndTemplateResolves) {
  RegisterGameTypes();
  std::string report;
  for (const AssetProblem& p : AssetCheck::AllScenesAndTemplates()) report += p.Text() + "\n";
  EXPECT_EQ(report, "");
}

// The check itself finds each kind of broken reference (and passes what is fine).
TEST(AssetReferences, TheCheckFindsBrokenReferences) {
  RegisterGameTypes();
  const auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Fine", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "Basic/Red"}},
      {"type": "Image", "fields": {"sprite": "Images/coin"}},
      {"type": "Animation", "fields": {"clip": "Own", "clips": ["PopUp", {"name": "Own", "length": 1}]}}]},
    {"name": "Broken", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "Blob", "material": "Basic/Nowhere"}},
      {"type": "Image", "fields": {"sprite": "Images/nothing"}},
      {"type": "BoostUI", "fields": {"speedIcon": ""}},
      {"type": "NoSuchType"},
      {"type": "Text", "fields": {"txet": "typo"}}],
     "children": [{"template": "NoSuchTemplate", "name": "Kid"}]}]})");
  std::vector<std::string> found;
  for (const AssetProblem& p : AssetCheck::Document(doc, "test.json")) found.push_back(p.where + ": " + p.what);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "/Broken MeshRenderer.material: no material 'Basic/Nowhere'",
                       "/Broken MeshRenderer.mesh: no mesh 'Blob'",
                       "/Broken Image.sprite: no sprite 'Images/nothing'",
                       "/Broken BoostUI.speedIcon: is empty",
                       "/Broken BoostUI.jumpIcon: is not set",
                       "/Broken: no component type 'NoSuchType'",
                       "/Broken Text: no field 'txet'",
                       "/Broken/Kid: no template 'NoSuchTemplate'",
                   }));
}

}  // namespace
}  // namespace rr
