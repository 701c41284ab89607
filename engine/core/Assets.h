#pragma once
// Finds the game's data files by asset path ("scenes/01.json", "Audio/Click.wav").
// Looks in $RUCKUS_ASSETS_DIR (a ':'-separated list), then the assets the build generated,
// then the assets folder of the source tree.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rr {

class Assets {
 public:
  static std::optional<std::filesystem::path> Resolve(const std::string& assetPath);
  // The first path that exists, trying each extension in turn ("Audio/Click" + {".wav"}).
  static std::optional<std::filesystem::path> Resolve(const std::string& assetPath,
                                                      const std::vector<std::string>& extensions);
  static std::optional<std::string> ReadText(const std::string& assetPath);
  // Parsed JSON, or null with a logged error.
  static nlohmann::json ReadJson(const std::string& assetPath);
  static std::vector<std::filesystem::path> SearchPath();
  // Adds a folder in front of the search path (tests with their own fixtures).
  static void AddSearchFolder(const std::filesystem::path& folder);
  // Counts changes to the search path: what is read once and kept (the scene list) reads again
  // when it moves, since a folder put in front may hold a file of the same name.
  static unsigned SearchPathGeneration();
};

}  // namespace rr
