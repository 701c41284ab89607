#pragma once
// Named layers (0..31) shared by scene data, physics and rendering; the names come from
// assets/settings/physics.json ("layers": [...], index = layer number).
#include <string>
#include <vector>

namespace rr {

class Layers {
 public:
  static int NameToLayer(const std::string& name);  // -1 if unknown
  static std::string LayerToName(int layer);
  // Bit mask of the named layers (unknown names are ignored).
  static unsigned GetMask(const std::vector<std::string>& names);
  static const std::vector<std::string>& Names();
  static void SetNames(std::vector<std::string> names);
};

}  // namespace rr
