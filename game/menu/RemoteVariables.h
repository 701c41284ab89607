#pragma once
// Three switches a deployment sets without a new build: whether the results popup may show ads,
// which version of the game is current, and whether older versions must update. They come from
// "settings/RemoteVariables.json" on the asset search path, so a deployment replaces that one
// file (or puts its own in front through RUCKUS_ASSETS_DIR). Read once when the menu scene loads
// and held for the whole visit.
//
//   { "googleAds": true, "version": "0.1.0", "forceUpdate": false }
//
// A missing file or member keeps the defaults below: ads on, the version of this build (so
// nothing is ever forced by accident) and no forced update.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace rr {

class RemoteVariables : public Component {
 public:
  static constexpr const char* kAssetPath = "settings/RemoteVariables.json";

  bool googleAds = true;
  std::string version;  // the current version's text; this build's version when unset
  bool forceUpdate = false;

  void Awake() override { Load(); }
  // Reads kAssetPath over the current values.
  void Load();
  // Takes what a document says; members of the wrong type are ignored with an error line.
  void Apply(const nlohmann::json& doc);
};

}  // namespace rr
