// Any scene and template documents against the loader: objects, transforms, components and their
// fields for every registered game type, references, template instances with overrides, children.
// The input's records (see FuzzRecords.h) are JSON texts: the scene's objects (a document with
// "objects", or a list of objects), then the templates "FuzzA" and "FuzzB" (files in an asset
// folder of the fuzzer's own, which the scene and each other may instantiate). The objects hang
// under an inactive root, so what is tried is the loading, not every component's behaviour with
// nonsense settings. A crash, a sanitizer report or a hang is a find.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSetup.h"
#include "game/GameTypes.h"

using namespace rr;
namespace fs = std::filesystem;

namespace {

const fs::path& TemplateFolder() {
  static const fs::path root = [] {
    fs::path r = fs::path(fuzz::Setup()) / "assets";
    fs::create_directories(r / "templates");
    Assets::AddSearchFolder(r);
    return r;
  }();
  return root;
}

void PutTemplate(const std::string& name, const fuzz::Record* rec) {
  const fs::path file = TemplateFolder() / "templates" / (name + ".json");
  std::error_code ec;
  if (!rec) {
    fs::remove(file, ec);
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(rec->data), static_cast<std::streamsize>(rec->size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  RegisterGameTypes();
  const std::vector<fuzz::Record> recs = fuzz::Records(data, size, 3);
  if (recs.empty()) return 0;
  PutTemplate("FuzzA", recs.size() > 1 ? &recs[1] : nullptr);
  PutTemplate("FuzzB", recs.size() > 2 ? &recs[2] : nullptr);
  Templates::ForgetLoaded();

  nlohmann::json objects = nlohmann::json::parse(recs[0].data, recs[0].data + recs[0].size, nullptr, false);
  if (objects.is_discarded()) return 0;
  if (objects.is_object() && objects.contains("objects")) objects = std::move(objects["objects"]);
  else if (!objects.is_array()) objects = nlohmann::json::array({std::move(objects)});

  World world;
  nlohmann::json doc = nlohmann::json::object();
  nlohmann::json& root = doc["objects"][0];
  root["name"] = "FuzzRoot";
  root["active"] = false;
  root["children"] = std::move(objects);
  std::vector<GameObject*> roots = SceneLoader::LoadDocument(world, doc);
  Transform* parent = roots.empty() ? nullptr : &roots.front()->transform();
  SceneLoader::InstantiateTemplate(world, "FuzzA", {1, 2, 3}, {1, 0, 0, 0}, parent);
  SceneLoader::InstantiateTemplate(world, "FuzzB", {0, 0, 0}, {1, 0, 0, 0}, parent);
  return 0;
}
