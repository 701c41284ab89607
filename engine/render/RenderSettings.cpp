/*
 * Keeps the sky, ambient light, fog and rim light in one static state that the component and the
 * static calls share. Awake copies a component's fields into it, and the values stay until
 * something sets them again.
 */
#include "engine/render/RenderSettings.h"

namespace rr {

namespace {
struct State {
  std::shared_ptr<Material> sky;
  Color ambient{0.45f, 0.47f, 0.52f, 1};
  SceneLighting lighting;
};
State& state() {
  static State s;
  return s;
}
Color Scaled(const Color& c, float r, float g, float b) {
  // Alpha is set to 1 whatever c has, and bright channels stop at 1: 0.9 * 1.22 gives 1, not
  // 1.098.
  return {std::min(1.f, c.r * r), std::min(1.f, c.g * g), std::min(1.f, c.b * b), 1};
}
}  // namespace

void RenderSettings::Awake() {
  if (!skyboxPath.empty()) SetSky(skyboxPath);
  // Has to run before lighting() is copied below, because it overwrites both hemisphere colours;
  // the explicit ones then replace them.
  SetAmbient(ambientLight);
  SceneLighting l = lighting();
  if (ambientSky.a > 0) l.ambientSky = ambientSky;
  if (ambientGround.a > 0) l.ambientGround = ambientGround;
  l.fogColor = fogColor;
  l.fogDensity = fogDensity;
  l.fogStart = fogStart;
  l.rimColor = rimColor;
  l.rimStrength = rimStrength;
  SetLighting(l);
}

void RenderSettings::SetSky(const std::string& path) { state().sky = Material::Load(path); }
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { state().sky = std::move(sky); }
std::shared_ptr<Material> RenderSettings::skybox() { return state().sky; }
Color RenderSettings::ambient() { return state().ambient; }

void RenderSettings::SetAmbient(const Color& c) {
  state().ambient = c;
  state().lighting.ambientSky = Scaled(c, 1.15f, 1.18f, 1.22f);
  state().lighting.ambientGround = Scaled(c, 0.95f, 0.82f, 0.7f);
}

const SceneLighting& RenderSettings::lighting() { return state().lighting; }
// Replaces the whole struct, so to change one field start from a copy of lighting(). The value of
// ambient() is not touched.
void RenderSettings::SetLighting(const SceneLighting& l) { state().lighting = l; }

Color RenderSettings::FogColor(const Color& fallback) {
  const SceneLighting& l = state().lighting;
  if (l.fogColor.a > 0) return l.fogColor;
  if (auto& sky = state().sky; sky && sky->settings.shader == ShaderKind::Sky) return sky->settings.skyHorizon;
  return fallback;
}

}  // namespace rr
