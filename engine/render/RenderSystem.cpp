#include "engine/render/RenderSystem.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace rr {

RenderSystem::RenderSystem(World& world, WindowSettings settings)
    : world_(world), window_(std::make_unique<Window>(std::move(settings))) {
  if (!window_->ok()) return;
  renderer_ = std::make_unique<Renderer>();
  // The input module owns the SDL event pump; the window only listens.
  listener_ = Input::AddEventListener([w = window_.get()](const void* e) { w->HandleEvent(e); });
}

RenderSystem::~RenderSystem() {
  if (listener_) Input::RemoveEventListener(listener_);
  renderer_.reset();  // GL objects go while the context still exists
}

bool RenderSystem::ok() const { return renderer_ != nullptr; }

void RenderSystem::FrameBegin() {
  // A world without the input system (tools, tests) still needs its window's events read.
  if (renderer_ && !world_.GetSystem<InputSystem>()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) window_->HandleEvent(&e);
  }
  if (window_->closeRequested()) world_.RequestQuit();
}

void RenderSystem::FrameEnd() {
  if (!renderer_) return;
  int w = window_->width(), h = window_->height();
  renderer_->Render(world_, w, h);
  if (auto* overlay = world_.GetSystem<OverlayPass>()) overlay->DrawOverlay(*renderer_, w, h);
  if (!screenshotPath_.empty()) {
    renderer_->SaveScreenshot(screenshotPath_, w, h);
    screenshotPath_.clear();
  }
  window_->Swap();
}

void RenderSystem::RequestScreenshot(const std::string& path) { screenshotPath_ = path; }

}  // namespace rr
