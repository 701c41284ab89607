/*
 * Keeps one table of 32 layer names, filled from the settings on first use, and answers lookups by
 * searching or indexing it.
 */
#include "engine/core/Layers.h"

#include "engine/core/Assets.h"

namespace rr {

namespace {
std::vector<std::string>& names() {
  static std::vector<std::string> n = [] {
    std::vector<std::string> out;
    auto j = Assets::ReadJson("settings/physics.json");
    if (j.is_object() && j.contains("layers") && j["layers"].is_array())
      for (auto& e : j["layers"]) out.push_back(e.is_string() ? e.get<std::string>() : std::string());
    if (out.empty()) out = {"Default"};
    // LayerToName indexes up to 31 without checking the vector's size, so the table must hold
    // exactly 32 entries; unfilled slots become empty strings.
    out.resize(32);
    return out;
  }();
  return n;
}
}  // namespace

const std::vector<std::string>& Layers::Names() { return names(); }

void Layers::SetNames(std::vector<std::string> n) {
  n.resize(32);
  names() = std::move(n);
}

int Layers::NameToLayer(const std::string& name) {
  auto& n = names();
  // Unnamed slots hold empty strings, so an empty name must not match them.
  for (size_t i = 0; i < n.size(); ++i)
    if (!name.empty() && n[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return names()[static_cast<size_t>(layer)];
}

unsigned Layers::GetMask(const std::vector<std::string>& list) {
  unsigned m = 0;
  for (auto& s : list) {
    int l = NameToLayer(s);
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace rr
