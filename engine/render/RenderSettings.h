#pragma once
// Scene-wide look: the sky material, the hemisphere ambient light, distance fog and the rim
// light. A scene sets them through the `RenderSettings` component's fields, game code through
// the static calls (the course picks one of its skies at random when the race starts).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace rr {

// Every colour is sRGB as authored; the renderer lights in linear space.
struct SceneLighting {
  Color ambientSky{0.62f, 0.70f, 0.82f, 1};     // ambient from above
  Color ambientGround{0.50f, 0.44f, 0.38f, 1};  // warm bounce from below
  Color fogColor{0, 0, 0, 0};                   // alpha 0: the sky's horizon colour
  float fogDensity = 0.0035f;                   // 1/m; 0 turns fog off
  float fogStart = 30;                          // m from the camera before fog begins
  Color rimColor{1, 0.97f, 0.92f, 1};
  float rimStrength = 0.3f;                     // 0 turns the rim light off
};

class RenderSettings : public Component {
 public:
  // Scene data: { "type": "RenderSettings", "fields": { "skybox": "Skies/Day", "ambientSky": [..],
  //   "ambientGround": [..], "fogDensity": 0.004 } }. A scene that gives only "ambientLight" gets
  // a hemisphere made from it (a little brighter above, warmer below).
  std::string skyboxPath;
  Color ambientLight{0.45f, 0.47f, 0.52f, 1};
  Color ambientSky{0, 0, 0, 0};     // alpha 0: from ambientLight
  Color ambientGround{0, 0, 0, 0};  // alpha 0: from ambientLight
  Color fogColor{0, 0, 0, 0};       // alpha 0: the sky's horizon
  float fogDensity = 0.0035f;       // 1/m
  float fogStart = 30;              // m
  Color rimColor{1, 0.97f, 0.92f, 1};
  float rimStrength = 0.3f;

  void Awake() override;
  // For buttons and scene calls: switches the sky by material path.
  void UseSky(std::string materialPath) { SetSky(materialPath); }

  static void SetSky(const std::string& materialPath);
  static void SetSkybox(std::shared_ptr<Material> sky);
  static std::shared_ptr<Material> skybox();
  // The average ambient; setting it sets the hemisphere made from it.
  static Color ambient();
  static void SetAmbient(const Color& c);
  static const SceneLighting& lighting();
  static void SetLighting(const SceneLighting& l);
  // The fog colour in force: the set one, else the sky's horizon, else `fallback`.
  static Color FogColor(const Color& fallback);
};

}  // namespace rr
