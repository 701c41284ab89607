#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

namespace rr {

Window::Window(WindowSettings s) : settings_(std::move(s)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    spdlog::error("no video: {}", SDL_GetError());
    return;
  }
  // One extra reference keeps the GL driver loaded after the last window closes (see ~Window).
  static const bool driverPinned = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)driverPinned;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings_.width, settings_.height, flags);
  if (!w) {
    spdlog::error("no window: {}", SDL_GetError());
    return;
  }
  window_ = w;
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    spdlog::error("no OpenGL 3.3 context: {}", SDL_GetError());
    return;
  }
  context_ = ctx;
  SDL_GL_MakeCurrent(w, ctx);
  SDL_GL_SetSwapInterval(settings_.vsync ? 1 : 0);
  ok_ = true;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  // The video subsystem stays up for the rest of the process: quitting it unloads the GL driver,
  // which costs the next window a full driver load and hides the driver's own allocations from
  // leak checkers (they then show as leaks of an unknown module).
}

int Window::width() const {
  int w = settings_.width, h = 0;
  if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = settings_.height;
  if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

void Window::Swap() {
  if (ok_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void Window::HandleEvent(const void* ev) {
  const auto* e = static_cast<const SDL_Event*>(ev);
  if (e->type == SDL_QUIT) closeRequested_ = true;
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
  // Size changes need nothing here: width()/height() ask SDL every frame.
}

void Window::SetTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

}  // namespace rr
