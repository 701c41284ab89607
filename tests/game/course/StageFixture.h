#pragma once
// A course in miniature, as scene data: a stage with three slots of eleven sections each (slot i
// at z 100·i, every section hidden until the stage shows one), with whatever a test puts into a
// section. `gameManager` adds the race controller's object with its `online` switch (its
// component stays disabled: these tests run the course, not a race).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace rr::test {

using SectionContents = std::function<nlohmann::json(int slot, int section)>;  // children, or null

inline nlohmann::json CourseDocument(const SectionContents& contents, bool gameManager = false, bool online = true) {
  using nlohmann::json;
  json slots = json::array();
  for (int s = 0; s < 3; ++s) {
    json refs = json::array(), kids = json::array();
    for (int k = 0; k < 11; ++k) {
      const std::string id = "s" + std::to_string(s) + "_" + std::to_string(k);
      json section = {{"id", id}, {"name", id}, {"active", false}, {"components", {{{"type", "Seccion"}}}}};
      if (json c = contents ? contents(s, k) : json(); !c.is_null()) section["children"] = c;
      kids.push_back(section);
      refs.push_back({{"ref", id}});
    }
    slots.push_back({{"name", "Slot" + std::to_string(s + 1)},
                     {"position", {0, 0, 100 * s}},
                     {"components", {{{"type", "RandomSection"}, {"fields", {{"sections", refs}}}}}},
                     {"children", kids}});
  }
  json objects = json::array();
  if (gameManager)
    objects.push_back({{"name", "GameManager"},
                       {"components", {{{"type", "GameManager"}, {"enabled", false}, {"fields", {{"online", online}}}}}}});
  objects.push_back({{"name", "Course"},
                     {"components", {{{"type", "Stage"},
                                      {"fields", {{"skyboxes", {"Skies/Day", "Skies/Dusk", "Skies/Sunset", "Basic/Red"}}}}}}},
                     {"children", slots}});
  return {{"objects", objects}};
}

// An obstacle marker of a kind at a place, with marker fields.
inline nlohmann::json ObstacleMarker(const std::string& kind, float x, float z, nlohmann::json fields = nlohmann::json::object()) {
  fields["type"] = kind;
  return {{"name", kind + "Marker"}, {"position", {x, 0, z}}, {"components", {{{"type", "Obstacle"}, {"fields", fields}}}}};
}

}  // namespace rr::test
