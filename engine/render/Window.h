#pragma once
// The game window with its OpenGL 3.3 core context. Works without a display under
// SDL_VIDEODRIVER=offscreen (Mesa renders into memory), which is how screenshots are taken in CI.
#include <memory>
#include <string>

namespace rr {

struct WindowSettings {
  int width = 1280;               // px
  int height = 720;               // px
  std::string title = "Ruckus Run";
  bool fullscreen = false;        // desktop-sized, borderless
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  explicit Window(WindowSettings settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (with a logged reason) when no window or GL context could be made.
  bool ok() const { return ok_; }
  // Drawable size in pixels (can differ from the window size on high-density screens).
  int width() const;
  int height() const;
  void Swap();
  // An SDL_Event*: window resize and close.
  void HandleEvent(const void* sdlEvent);
  bool closeRequested() const { return closeRequested_; }
  void SetTitle(const std::string& title);
  // The SDL_Window*, for the UI's SDL glue.
  void* nativeHandle() const { return window_; }

 private:
  WindowSettings settings_;
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool ok_ = false;
  bool closeRequested_ = false;
};

}  // namespace rr
