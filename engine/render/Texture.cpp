/*
 * Loads images from disk into RGBA bytes in memory and shares them through a cache keyed by asset
 * path. Nothing here touches GL.
 */
#include "engine/render/Texture.h"

#include <map>

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include "engine/core/Assets.h"

namespace rr {

Texture::Texture(int w, int h, std::vector<unsigned char> rgba, std::string path)
    : width_(w), height_(h), rgba_(std::move(rgba)), path_(std::move(path)) {}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb_image expand any file to four channels, so the byte count below holds
  // whatever n reports.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!data) return nullptr;
  std::vector<unsigned char> px(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(px), file);
}

std::shared_ptr<Texture> Texture::Load(const std::string& assetPath) {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
  std::shared_ptr<Texture> t;
  if (auto file = Assets::Resolve(assetPath, {".png", ".jpg"})) t = FromFile(file->string());
  if (!t) spdlog::warn("no image '{}'", assetPath);
  // Failures are stored too, so a missing image is searched for and logged only once.
  cache[assetPath] = t;
  return t;
}

std::shared_ptr<Texture> Texture::White() {
  static auto white = std::make_shared<Texture>(1, 1, std::vector<unsigned char>{255, 255, 255, 255}, "(white)");
  return white;
}

}  // namespace rr
