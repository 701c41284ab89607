#pragma once
// Scenes and templates from JSON (assets/scenes/NAME.json, assets/templates/NAME.json), or from
// builders registered in code. Object format:
//   { "id": "door1", "name": "Door", "tag": "Player", "layer": "Ground", "active": true,
//     "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//     "components": [ { "type": "Puerta", "enabled": true, "fields": { "target": {"ref": "door1/Hinge"} } } ],
//     "children": [ ... ] }
// A template instance: { "template": "Racer", "id": ..., "name"/"position"/...: root overrides,
//   "overrides": [ { "path": "Hand_L", "type": "PunchCollider", "fields": {...} } ] }
// References {"ref": "id"} or {"ref": "id/child/path"} name objects of the same file.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace rr {

class World;
class GameObject;
class Transform;

// The scene list (build indices) from assets/scenes/scenes.json, plus scenes built in code.
class Scenes {
 public:
  static std::optional<std::string> NameOf(int index);
  static std::optional<int> IndexOf(const std::string& name);
  // Runs after the scene's file (if there is one) has been loaded, inside the same load.
  static void RegisterBuilder(const std::string& name, std::function<void(World&)> build);
  static const std::vector<std::string>& List();
  // A scene that would load: listed, with a file, or built in code.
  static bool Exists(const std::string& name);
  // The scene list and the scenes built in code, each once.
  static std::vector<std::string> Known();
};

class Templates {
 public:
  using Builder = std::function<GameObject*(World&)>;
  static void RegisterBuilder(const std::string& name, Builder build);
  static bool Exists(const std::string& name);
  // Drops the template files read so far: the next use reads them again (tools that edit
  // templates on disk, the scene fuzzer).
  static void ForgetLoaded();
  // From now on an instance of `asked` builds `built` instead (an empty `built` undoes it): a run
  // can put another course where the race scene names its own, without a second race scene.
  static void Substitute(const std::string& asked, const std::string& built);
};

class SceneLoader {
 public:
  static bool LoadScene(World& world, const std::string& name);
  // Objects of a scene document ({"objects": [...]}) into the world (tests build scenes this way).
  static std::vector<GameObject*> LoadDocument(World& world, const nlohmann::json& doc);
  static GameObject* InstantiateTemplate(World& world, const std::string& name, const Vector3& position,
                                         const Quaternion& rotation, Transform* parent);
};

}  // namespace rr
