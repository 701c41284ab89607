/*
 * Turns asset paths into files on disk and reads them as text or JSON. SearchPath builds the
 * folder list afresh on each call and Resolve takes the first match, so a file in an earlier
 * folder hides one of the same path further on.
 */
#include "engine/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

namespace rr {

namespace {
// A function-local static is built on first use, so it is ready even for calls made during static
// initialization.
std::vector<std::filesystem::path>& extraFolders() {
  static std::vector<std::filesystem::path> f;
  return f;
}
unsigned g_searchGeneration = 0;
}  // namespace

std::vector<std::filesystem::path> Assets::SearchPath() {
  std::vector<std::filesystem::path> out = extraFolders();
  if (const char* env = std::getenv("RUCKUS_ASSETS_DIR")) {
    std::string s = env;
    size_t start = 0;
    // "/a::/b" yields "/a" and "/b": empty parts are dropped, and the last part ends the loop when
    // no colon follows it.
    while (start <= s.size()) {
      size_t colon = s.find(':', start);
      std::string part = s.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      if (!part.empty()) out.emplace_back(part);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  out.emplace_back(RUCKUS_BUILD_ASSETS);
  out.emplace_back(RUCKUS_SOURCE_ASSETS);
  return out;
}

void Assets::AddSearchFolder(const std::filesystem::path& folder) {
  // The folder added last is searched first, ahead of the environment's folders too.
  extraFolders().insert(extraFolders().begin(), folder);
  ++g_searchGeneration;
}

unsigned Assets::SearchPathGeneration() { return g_searchGeneration; }

std::optional<std::filesystem::path> Assets::Resolve(const std::string& assetPath) {
  // Asset paths never climb out of the asset folders.
  std::filesystem::path rel(assetPath);
  if (rel.is_absolute()) return std::nullopt;
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  for (auto& folder : SearchPath()) {
    std::error_code ec;
    auto p = folder / rel;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Assets::Resolve(const std::string& assetPath,
                                                     const std::vector<std::string>& extensions) {
  // The bare path is tried in all folders before any extension, and the first extension in all
  // folders before the second, so extension order outranks folder order.
  if (auto p = Resolve(assetPath)) return p;
  for (auto& ext : extensions)
    if (auto p = Resolve(assetPath + ext)) return p;
  return std::nullopt;
}

std::optional<std::string> Assets::ReadText(const std::string& assetPath) {
  auto p = Resolve(assetPath);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

nlohmann::json Assets::ReadJson(const std::string& assetPath) {
  auto text = ReadText(assetPath);
  if (!text) {
    spdlog::error("asset not found: {}", assetPath);
    return nullptr;
  }
  try {
    return nlohmann::json::parse(*text);
  } catch (const std::exception& ex) {
    spdlog::error("asset {} is not valid JSON: {}", assetPath, ex.what());
    return nullptr;
  }
}

}  // namespace rr
