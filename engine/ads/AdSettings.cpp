/*
 * Turns the advertising JSON into an AdSettings and keeps one copy for the whole process. Parse
 * starts from the defaults and takes over only fields of the expected type, so a partial or
 * malformed document still gives usable settings. Get parses the asset on first use, unless Set
 * has already supplied a value. The lookups then work on the parsed ad unit ids and treat an empty
 * id as absent.
 */
#include "engine/ads/AdSettings.h"

#include <cmath>
#include <optional>

#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/core/Registry.h"

namespace rr {

namespace {
// Empty means nothing has been read or set yet, which differs from settings that merely hold
// defaults.
std::optional<AdSettings>& current() {
  static std::optional<AdSettings> s;
  return s;
}

std::string StringAt(const nlohmann::json& j, const char* key) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// A number in [lo, hi], or the fallback when it is missing or not a number.
float NumberAt(const nlohmann::json& j, const char* key, float fallback, float lo, float hi) {
  if (!j.contains(key) || !j[key].is_number()) return fallback;
  double v = j[key].get<double>();
  if (!std::isfinite(v)) return fallback;
  // Clamps while still a double, so a huge number is in range before it is narrowed. A fillRate of
  // 1.7 becomes 1 and -3 becomes 0.
  return static_cast<float>(std::min<double>(hi, std::max<double>(lo, v)));
}
}  // namespace

std::string AdSettings::AdUnit(const std::string& placement) const {
  auto it = adUnits.find(placement);
  if (it == adUnits.end() || it->second.empty()) {
    spdlog::error("Ads: no ad unit id for the placement '{}' in {}", placement, kAssetPath);
    return {};
  }
  return it->second;
}

bool AdSettings::IsKnownUnit(const std::string& adUnitId) const {
  if (IsTestUnit(adUnitId)) return true;
  // The map is keyed by placement, so finding an id means walking its values. The empty test stops
  // an entry left blank from matching an empty id.
  for (auto& [placement, id] : adUnits)
    if (id == adUnitId && !id.empty()) return true;
  return false;
}

AdSettings AdSettings::Parse(const nlohmann::json& j) {
  AdSettings s;
  if (!j.is_object()) return s;
  if (j.contains("adUnits") && j["adUnits"].is_object())
    for (auto& [k, v] : j["adUnits"].items())
      if (v.is_string()) s.adUnits[k] = v.get<std::string>();
  if (j.contains("testAdUnits") && j["testAdUnits"].is_object()) {
    s.testRewarded = StringAt(j["testAdUnits"], "rewarded");
    s.testInterstitial = StringAt(j["testAdUnits"], "interstitial");
  }
  if (j.contains("house") && j["house"].is_object()) {
    const auto& h = j["house"];
    // Supplies the fallbacks, so the default numbers stay in HouseAdSettings alone.
    HouseAdSettings d;
    s.house.fillRate = NumberAt(h, "fillRate", d.fillRate, 0, 1);
    s.house.loadSeconds = NumberAt(h, "loadSeconds", d.loadSeconds, 0, 60);
    s.house.rewardedSeconds = NumberAt(h, "rewardedSeconds", d.rewardedSeconds, 0, 120);
    s.house.interstitialSeconds = NumberAt(h, "interstitialSeconds", d.interstitialSeconds, 0, 120);
    // The upper bound stays below the largest 32-bit unsigned value, which keeps the cast in
    // range.
    s.house.seed = static_cast<unsigned>(NumberAt(h, "seed", 0, 0, 4.0e9f));
    if (h.contains("reward") && h["reward"].is_object()) {
      s.house.reward.type = StringAt(h["reward"], "type");
      s.house.reward.amount = NumberAt(h["reward"], "amount", 1, 0, 1e6f);
    }
    if (h.contains("creatives") && h["creatives"].is_array())
      for (auto& c : h["creatives"]) {
        if (!c.is_object()) continue;
        HouseCreative hc{StringAt(c, "image"), StringAt(c, "headline"), StringAt(c, "tagline")};
        // Without a color entry the creative keeps the default card colour.
        if (c.contains("color")) ReadColor(hc.color, c["color"]);
        s.house.creatives.push_back(std::move(hc));
      }
  }
  return s;
}

const AdSettings& AdSettings::Get() {
  auto& s = current();
  if (!s) s = Parse(Assets::ReadJson(kAssetPath));
  return *s;
}

// Once Get has run, this assigns into the same object, so references it returned earlier show the
// new values.
void AdSettings::Set(AdSettings settings) { current() = std::move(settings); }

}  // namespace rr
