#pragma once
// Scene-wide look: the sky material and the ambient light. A scene sets them through the
// `RenderSettings` component's fields, game code through the static calls (the course picks one
// of its skies at random when the race starts).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace rr {

class RenderSettings : public Component {
 public:
  // Scene data: { "type": "RenderSettings", "fields": { "skybox": "Skies/Day", "ambient": [..] } }
  std::string skyboxPath;
  Color ambientLight{0.45f, 0.47f, 0.52f, 1};

  void Awake() override;
  // For buttons and scene calls: switches the sky by material path.
  void UseSky(std::string materialPath) { SetSky(materialPath); }

  static void SetSky(const std::string& materialPath);
  static void SetSkybox(std::shared_ptr<Material> sky);
  static std::shared_ptr<Material> skybox();
  static Color ambient();
  static void SetAmbient(const Color& c);
};

}  // namespace rr
