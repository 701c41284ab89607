/*
 * Builds a temporary world with three posed copies of each skin and a name label per cell, then
 * has the render system write one frame of it to an image file. Render sets up the window, camera,
 * sun and canvas first and then fills the grid through SheetFigure and SheetLabel. World metres
 * and canvas pixels share the bottom left corner as origin and one fixed scale, so the same cell
 * coordinates place both figures and labels. The screenshot is requested only once everything
 * stands in the world.
 */
#include "game/profile/SkinsSheet.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/animation/Rig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/common/SkinName.h"
#include "game/profile/RacerTemplate.h"
#include "game/profile/SkinSelector.h"

namespace rr {

namespace {

// Render casts 0 to 44 to SkinName, so the enum's values must cover that range without a gap.
constexpr int kSheetSkins = 45;
constexpr float kSheetCameraDistance = 80;  // m: far and narrow, so every cell is seen the same way

enum class SheetPose { Stand, Stride };

// Arms a little away from the body as in the idle, or the run's contact step.
void PoseSheetRig(Rig& rig, SheetPose pose) {
  struct Turn {
    const char* bone;
    Vector3 euler;
  };
  static const Turn stand[] = {{"UpperArm_L", {0, 0, -8}}, {"UpperArm_R", {0, 0, 8}},
                               {"LowerArm_L", {-12, 0, 0}}, {"LowerArm_R", {-12, 0, 0}}};
  static const Turn stride[] = {{"UpperLeg_L", {-45, 0, 0}}, {"LowerLeg_L", {20, 0, 0}}, {"UpperLeg_R", {31, 0, 0}},
                                {"LowerLeg_R", {60, 0, 0}},  {"UpperArm_L", {45, 0, -6}}, {"LowerArm_L", {-80, 0, 0}},
                                {"UpperArm_R", {-45, 0, 6}}, {"LowerArm_R", {-96, 0, 0}}, {"Spine", {14, 0, 0}},
                                {"Head", {-8, 0, 0}}};
  // Generic because the two tables differ in length and so in type. A bone the rig lacks is
  // skipped, and bones not listed keep the rotation they had.
  auto apply = [&](const auto& turns) {
    for (const Turn& t : turns)
      if (Transform* b = rig.FindBone(t.bone)) b->SetLocalRotation(Quat::Euler(t.euler));
  };
  if (pose == SheetPose::Stand) apply(stand);
  else apply(stride);
}

void SheetFigure(World& world, SkinName skin, const Vector3& at, float yaw, SheetPose pose) {
  GameObject* g = world.CreateObject(ToString(skin));
  g->transform().SetPosition(at);
  g->transform().SetRotation(Quat::Euler(0, yaw, 0));
  auto* selector = g->AddComponent<SkinSelector>();
  selector->isMenu = true;
  RacerTemplate::BuildModel(world, *g, *selector);
  selector->ShowSkin(skin, SkinColor::White);
  // Posed last, once the model is built and the skin chosen; a figure without a rig is left as it
  // stands.
  if (Rig* rig = g->GetComponentInChildren<Rig>()) PoseSheetRig(*rig, pose);
}

void SheetLabel(World& world, GameObject& canvas, const std::string& text, float x, float y) {
  GameObject* g = world.CreateObject(text, &canvas.transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  // The pivot is the middle of the bottom edge, so x is the cell's centre and y the underside of
  // the text box.
  rt->pivot = {0.5f, 0};
  rt->anchoredPosition = {x, y};
  rt->sizeDelta = {SkinsSheet::kCellWidth * SkinsSheet::kPixelsPerMetre, 30};
  auto* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = 22;
  t->alignment = TextAnchor::MiddleCenter;
  t->wrap = false;
  t->outline = true;
  t->color = Color{1, 1, 1, 1};
}

}  // namespace

int SkinsSheet::Render(const std::string& file) {
  // Rounds up so that a partly filled last row still counts: 45 skins give 53 / 9 = 5 rows, 46
  // would give 6.
  const int rows = (kSheetSkins + SkinsSheet::kColumns - 1) / SkinsSheet::kColumns;
  // 27 m by 13.75 m with these constants, which makes a picture of 2700 by 1375 pixels.
  const float width = SkinsSheet::kColumns * SkinsSheet::kCellWidth, height = rows * SkinsSheet::kCellHeight;  // m
  World world;
  world.MakeCurrent();
  WindowSettings ws;
  ws.width = static_cast<int>(width * SkinsSheet::kPixelsPerMetre);
  ws.height = static_cast<int>(height * SkinsSheet::kPixelsPerMetre);
  ws.title = "Ruckus Run skins";
  ws.resizable = false;
  ws.vsync = false;
  auto& render = world.AddSystem<RenderSystem>(world, ws);
  if (!render.ok()) {
    std::fprintf(stderr, "--skins-sheet needs an OpenGL context (try SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  auto& ui = world.AddSystem<UiSystem>(world);
  ui.SetPointerFromInput(false);

  RenderSettings::SetAmbient({0.55f, 0.56f, 0.62f, 1});
  GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({width / 2, height / 2, -kSheetCameraDistance});
  auto* camera = cam->AddComponent<Camera>();
  // The angle at which the view is exactly `height` tall in the figures' plane, z = 0: 2 ×
  // atan(6.875 / 80), about 9.8 degrees. Any other angle would break the scale of kPixelsPerMetre
  // there and shift the figures away from their labels.
  camera->fieldOfView = 2 * std::atan(height / 2 / kSheetCameraDistance) * Mathf::Rad2Deg;
  camera->farClipPlane = kSheetCameraDistance * 2;
  camera->nearClipPlane = 1;
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0.42f, 0.6f, 0.78f, 1};
  GameObject* sun = world.CreateObject("Sun");
  sun->transform().SetRotation(Quat::Euler(35, 25, 0));
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.05f;
  light->shadowDistance = width;

  GameObject* canvas = world.CreateObject("Canvas");
  auto* c = canvas->AddComponent<Canvas>();
  c->scaleWithScreenSize = false;
  auto* crt = canvas->AddComponent<RectTransform>();
  crt->anchorMin = {0, 0};
  crt->anchorMax = {1, 1};
  crt->sizeDelta = {0, 0};

  for (int i = 0; i < kSheetSkins; ++i) {
    const auto skin = static_cast<SkinName>(i);
    const int col = i % SkinsSheet::kColumns, row = i / SkinsSheet::kColumns;
    // Rows are filled from the top while y grows upwards. Skin 10 is in column 1, row 1: cx = 4.5
    // and floor = 13.75 - 5.5 + 0.38 = 8.63.
    const float cx = (col + 0.5f) * SkinsSheet::kCellWidth, floor = height - (row + 1) * SkinsSheet::kCellHeight + 0.38f;
    // The camera stands on the -z side, so a yaw of 180 turns the figure towards it and 0 shows
    // its back.
    SheetFigure(world, skin, {cx - 0.95f, floor, 0}, 180, SheetPose::Stand);
    SheetFigure(world, skin, {cx, floor, 0}, 0, SheetPose::Stand);
    SheetFigure(world, skin, {cx + 0.95f, floor, 0}, -90, SheetPose::Stride);
    // The label starts 4 pixels above the cell's bottom edge and is 30 tall, so it ends 4 pixels
    // below the feet.
    SheetLabel(world, *canvas, std::to_string(i) + " " + ToString(skin), cx * SkinsSheet::kPixelsPerMetre,
          (floor - 0.34f) * SkinsSheet::kPixelsPerMetre);
  }
  world.StepFrames(2);
  std::error_code ec;
  // With the old picture gone, the check after the tick tells whether this run wrote one.
  std::filesystem::remove(file, ec);
  render.RequestScreenshot(file);
  // The request is served by a drawn frame, so one more tick must pass before the file is looked
  // for.
  world.Tick(1.f / 60);
  if (!std::filesystem::exists(file)) {
    std::fprintf(stderr, "could not write the contact sheet to %s\n", file.c_str());
    return 1;
  }
  std::printf("contact sheet of %d skins written to %s\n", kSheetSkins, file.c_str());
  return 0;
}

}  // namespace rr
