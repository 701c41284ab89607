#pragma once
// Draws a world from its main camera: sky, shadow map from the main light, then the mesh
// renderers batched by material and mesh (one instanced draw per batch), opaque before
// transparent. Needs a current GL context (a Window's); GL stays inside the .cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderStats.h"

namespace rr {

class World;
class Texture;

struct RendererSettings {
  int shadowMapSize = 2048;  // texels per side; 0 turns shadows off
};

class Renderer {
 public:
  explicit Renderer(RendererSettings settings = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render(const World& world, int width, int height);
  // The back buffer as RGBA rows, top row first.
  std::vector<unsigned char> ReadPixels(int width, int height) const;
  // Writes the back buffer of the last frame (before it is swapped) as PNG.
  bool SaveScreenshot(const std::string& path, int width, int height) const;
  // The GL texture name for an image, uploaded on first use (the UI draws sprites with it).
  unsigned TextureId(const std::shared_ptr<Texture>& texture);

  const RenderStats& stats() const { return RenderStats::last(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rr
