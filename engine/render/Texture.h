#pragma once
// An RGBA8 image on the CPU: sprites and palette textures, loaded from PNG by asset path
// ("Images/coin" → assets/Images/coin.png). The renderer uploads it on first use.
#include <memory>
#include <string>
#include <vector>

namespace rr {

class Texture {
 public:
  Texture(int width, int height, std::vector<unsigned char> rgba, std::string path = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<unsigned char>& pixels() const { return rgba_; }
  const std::string& path() const { return path_; }

  // Cached by path; null (logged once) when there is no such image.
  static std::shared_ptr<Texture> Load(const std::string& assetPath);
  static std::shared_ptr<Texture> FromFile(const std::string& file);
  static std::shared_ptr<Texture> White();

 private:
  int width_, height_;
  std::vector<unsigned char> rgba_;
  std::string path_;
};

}  // namespace rr
