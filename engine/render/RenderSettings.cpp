/*
 * Holds one process-wide sky and ambient colour behind the static calls; the component copies its
 * fields there on Awake, so the latest write wins.
 */
#include "engine/render/RenderSettings.h"

namespace rr {

namespace {
struct State {
  std::shared_ptr<Material> sky;
  Color ambient{0.45f, 0.47f, 0.52f, 1};
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void RenderSettings::Awake() {
  // An empty path keeps the current sky, while the ambient light is overwritten regardless.
  if (!skyboxPath.empty()) SetSky(skyboxPath);
  SetAmbient(ambientLight);
}

void RenderSettings::SetSky(const std::string& path) { state().sky = Material::Load(path); }
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { state().sky = std::move(sky); }
std::shared_ptr<Material> RenderSettings::skybox() { return state().sky; }
Color RenderSettings::ambient() { return state().ambient; }
void RenderSettings::SetAmbient(const Color& c) { state().ambient = c; }

}  // namespace rr
