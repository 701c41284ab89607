#pragma once
// The window and renderer as a part of the world's frame. At FrameEnd it draws the 3D scene from
// the main camera, then every overlay (the UI), takes a requested screenshot, and swaps. The app
// adds it unless it runs headless:  world.AddSystem<RenderSystem>(world, windowSettings).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/render/Window.h"

namespace rr {

class World;
class Renderer;

// Something drawn over the 3D scene each frame: the world's system that implements it (the UI).
// Found each frame rather than registered, so neither side outlives the other's pointer.
class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  virtual void DrawOverlay(Renderer& renderer, int width, int height) = 0;
};

class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World& world, WindowSettings settings = {});
  ~RenderSystem() override;

  int Priority() const override { return 100; }  // after audio and others at the frame's end
  void FrameBegin() override;
  void FrameEnd() override;

  bool ok() const;
  Window& window() { return *window_; }
  Renderer* renderer() { return renderer_.get(); }
  int width() const { return window_->width(); }
  int height() const { return window_->height(); }

  // Written at the end of the next drawn frame (after the UI, before the swap).
  void RequestScreenshot(const std::string& path);
  bool screenshotPending() const { return !screenshotPath_.empty(); }

 private:
  World& world_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::string screenshotPath_;
  int listener_ = 0;
};

}  // namespace rr
