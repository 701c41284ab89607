/*
 * Reads physics settings from JSON and keeps the table of which layers collide, one 32-bit row per
 * layer. Load starts from the defaults and replaces only entries of the right form, so a missing
 * or partly wrong file still gives a complete result.
 */
#include "engine/physics/PhysicsSettings.h"

#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"

namespace rr {

bool PhysicsSettings::LayersCollide(int a, int b) const {
  // An unknown layer collides with everything, and setting one is ignored.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (collides[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool on) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  // Both rows are written so that the order of the layers never matters: switching off 3 and 5
  // clears bit 5 in row 3 and bit 3 in row 5.
  auto set = [on](std::uint32_t& row, int bit) { row = on ? row | (1u << bit) : row & ~(1u << bit); };
  set(collides[static_cast<size_t>(a)], b);
  set(collides[static_cast<size_t>(b)], a);
}

namespace {
// Takes a layer by number or by name; the caller treats a negative result as no layer.
int LayerOf(const nlohmann::json& j) {
  if (j.is_number_integer()) {
    int l = j.get<int>();
    return l >= 0 && l < 32 ? l : -1;
  }
  if (j.is_string()) return Layers::NameToLayer(j.get<std::string>());
  return -1;
}
}  // namespace

PhysicsSettings PhysicsSettings::Load(const std::string& assetPath) {
  PhysicsSettings s;
  auto j = Assets::ReadJson(assetPath);
  if (!j.is_object()) return s;
  if (auto g = j.find("gravity"); g != j.end()) {
    if (g->is_array() && g->size() == 3 && (*g)[0].is_number() && (*g)[1].is_number() && (*g)[2].is_number())
      s.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>()};
    else
      spdlog::error("{}: \"gravity\" is not three numbers", assetPath);
  }
  // Zero or a negative count is raised to 1.
  if (auto it = j.find("solverIterations"); it != j.end() && it->is_number_integer())
    s.solverIterations = std::max(1, it->get<int>());
  if (auto it = j.find("teleportDistance"); it != j.end() && it->is_number())
    s.teleportDistance = it->get<float>();
  if (auto m = j.find("ignoreCollisions"); m != j.end() && m->is_array()) {
    for (auto& pair : *m) {
      int a = pair.is_array() && pair.size() == 2 ? LayerOf(pair[0]) : -1;
      int b = pair.is_array() && pair.size() == 2 ? LayerOf(pair[1]) : -1;
      // A bad pair is logged and skipped; the others still apply.
      if (a < 0 || b < 0) {
        spdlog::error("{}: ignored pair {} does not name two layers", assetPath, pair.dump());
        continue;
      }
      s.SetLayersCollide(a, b, false);
    }
  }
  return s;
}

}  // namespace rr
