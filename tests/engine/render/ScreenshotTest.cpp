// Renders a small scene offscreen (SDL_VIDEODRIVER=offscreen through Mesa) and reads the
// screenshot back: sky, lit primitives on the correct sides, and the UI on top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <stb_image.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rr {
namespace {

// Draws two small scenes into an offscreen window, saves each as a PNG and judges it by sampling
// pixels. Each test makes its world current, adds the renderer, builds the scene, steps a frame,
// requests a screenshot and steps another frame that writes the file. Sample points come from the
// camera's projection or from laid-out UI rectangles, and the picture reader uses the same
// lower-left origin, so those coordinates go in unchanged. Colours are compared with wide margins
// rather than exactly, because lighting shifts them.
struct Rgb {
  int r, g, b;
};

// Owns the decoded pixels from stb_image and frees them on destruction. A failed load leaves the
// pointer null, so ok() has to be checked before any pixel is read.
class Picture {
 public:
  // The last argument forces three bytes per pixel whatever the file holds; n_ receives the file's
  // own channel count and must not be used as the stride.
  explicit Picture(const std::string& file) { data_ = stbi_load(file.c_str(), &w_, &h_, &n_, 3); }
  ~Picture() { stbi_image_free(data_); }
  bool ok() const { return data_ != nullptr; }
  // x, y in pixels from the lower left (the engine's screen convention).
  Rgb At(float x, float y) const {
    // Image rows run from the top down, so y is flipped: in a 360-pixel-high picture y = 0 reads
    // row 359 and y = 359 reads row 0. Clamping makes points just outside read the nearest edge
    // pixel.
    int px = std::clamp(int(x), 0, w_ - 1), py = std::clamp(h_ - 1 - int(y), 0, h_ - 1);
    const unsigned char* p = data_ + (size_t(py) * w_ + px) * 3;
    return {p[0], p[1], p[2]};
  }
  // A pixel counts only when all three channels pass the threshold, so strong colours such as
  // yellow, with little blue, are not taken for white.
  int CountBright(const UiRect& r, int threshold) const {
    int n = 0;
    for (float y = r.y; y < r.y + r.height; ++y)
      for (float x = r.x; x < r.x + r.width; ++x) {
        Rgb c = At(x, y);
        n += c.r > threshold && c.g > threshold && c.b > threshold;
      }
    return n;
  }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

std::shared_ptr<Material> Lit(Color c) {
  MaterialSettings s;
  s.color = c;
  return std::make_shared<Material>("", s);
}

GameObject* Shape(World& w, const char* mesh, Vector3 pos, Color c, Vector3 scale = {1, 1, 1}) {
  auto* g = w.CreateObject(mesh);
  g->transform().SetPosition(pos);
  g->transform().SetLocalScale(scale);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Builtin(mesh);
  r->SetSharedMaterial(Lit(c));
  return g;
}

// Both anchors sit on one point of the parent, so the element does not stretch with it: {0.5, 1}
// is the middle of the top edge, and a negative y then moves down from there.
GameObject* UiElement(World& w, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  auto* g = w.CreateObject("ui", &parent->transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return g;
}

// The 640x360 offscreen renderer both pictures are taken with.
RenderSystem& OffscreenRenderer(World& w) {
  // The tests project points and read pixels with 640 and 360 written out, so a change of size
  // here has to be made there too.
  WindowSettings ws;
  ws.width = 640;
  ws.height = 360;
  ws.vsync = false;
  return w.AddSystem<RenderSystem>(w, ws);
}

TEST(Screenshot, OffscreenFrameShowsSkyLitShapesAndUi) {
  World world;
  world.MakeCurrent();
  auto& rs = OffscreenRenderer(world);
  ASSERT_TRUE(rs.ok()) << "no offscreen GL context (SDL_VIDEODRIVER=offscreen expected)";
  // The pointer is cut off from input so that the picture does not depend on where a mouse happens
  // to be.
  world.AddSystem<UiSystem>(world).SetPointerFromInput(false);

  MaterialSettings sky;
  sky.shader = ShaderKind::Sky;
  sky.skyTop = {0.1f, 0.3f, 0.9f, 1};
  sky.skyHorizon = {0.5f, 0.7f, 1, 1};
  RenderSettings::SetSkybox(std::make_shared<Material>("test sky", sky));

  auto* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0, 2, -8});
  // Pitched 10 degrees down from height 2, the view axis passes z = 0 at about 2 - 8 * tan(10°) =
  // 0.6, so shapes centred at height 1 appear a little above the middle.
  camObj->transform().SetRotation(Quat::Euler(10, 0, 0));
  auto* cam = camObj->AddComponent<Camera>();
  auto* sun = world.CreateObject("Sun");
  sun->transform().SetRotation(Quat::Euler(50, 30, 0));
  sun->AddComponent<Light>();

  Shape(world, "Plane", {0, 0, 0}, {0.55f, 0.55f, 0.55f, 1}, {30, 1, 30});
  Shape(world, "RoundedBox", {-2.2f, 1, 0}, {0.9f, 0.1f, 0.1f, 1}, {1.6f, 1.6f, 1.6f});
  Shape(world, "Sphere", {2.2f, 1, 0}, {0.1f, 0.85f, 0.15f, 1}, {1.8f, 1.8f, 1.8f});

  auto* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
  auto* title = UiElement(world, canvas, {0.5f, 1}, {0, -60}, {900, 100});
  auto* titleText = title->AddComponent<Text>();
  titleText->text = "RUCKUS RUN";
  titleText->fontSize = 72;
  titleText->alignment = TextAnchor::MiddleCenter;
  titleText->outline = true;
  auto* button = UiElement(world, canvas, {0, 0}, {200, 100}, {280, 100});
  button->AddComponent<Image>()->color = {1, 0.85f, 0.1f, 1};
  button->AddComponent<Button>();
  auto* label = UiElement(world, button, {0.5f, 0.5f}, {0, 0}, {280, 100});
  label->AddComponent<Text>()->text = "PLAY";
  label->GetComponent<Text>()->fontSize = 40;
  label->GetComponent<Text>()->color = {0.1f, 0.1f, 0.1f, 1};
  label->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
  auto* bar = UiElement(world, canvas, {1, 0}, {-220, 100}, {320, 60});
  auto* fill = bar->AddComponent<Image>();
  fill->color = {0.1f, 0.9f, 0.9f, 1};
  fill->type = ImageType::Filled;
  fill->fillAmount = 0.5f;

  const auto file = (std::filesystem::temp_directory_path() / ("rr_shot_" + std::to_string(::getpid()) + ".png")).string();
  world.StepFrames(1);
  // The request is only noted here; the next frame carries it out, which is why pending must be
  // false after that step.
  rs.RequestScreenshot(file);
  world.StepFrames(1);
  ASSERT_FALSE(rs.screenshotPending());
  EXPECT_GT(RenderStats::last().drawCalls, 3);
  EXPECT_GT(RenderStats::last().uiDrawCalls, 0);

  Picture pic(file);
  ASSERT_TRUE(pic.ok()) << file;
  ASSERT_EQ(pic.width(), 640);
  // Setting this variable keeps a copy for viewing; the copy has to come before the removal below.
  // The checks use pixels already in memory.
  if (const char* keep = std::getenv("RUCKUS_KEEP_SCREENSHOT")) std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(file);

  const float w = 640, h = 360;
  Rgb skyPx = pic.At(w * 0.5f, h * 0.97f);
  // Blue exceeds red by 0.8 in the top colour and by 0.5 at the horizon, so the margin does not
  // depend on where in the gradient the sample falls.
  EXPECT_GT(skyPx.b, skyPx.r + 40) << "sky at the top";
  Vector3 red = cam->WorldToScreenPoint({-2.2f, 1, 0}, w, h), green = cam->WorldToScreenPoint({2.2f, 1, 0}, w, h);
  ASSERT_LT(red.x, green.x) << "-x must be on the left";
  Rgb box = pic.At(red.x, red.y), ball = pic.At(green.x, green.y);
  // Comparing channels with each other tests the hue, so the check holds over a range of
  // brightness.
  EXPECT_GT(box.r, box.g + 60) << "red box on the left";
  EXPECT_GT(ball.g, ball.r + 60) << "green sphere on the right";
  // This point, 58 pixels up in the middle column, lies between the button on the left and the bar
  // on the right, so the ground is not covered.
  Rgb ground = pic.At(w * 0.5f, h * 0.05f + 40);
  EXPECT_LT(std::abs(ground.r - ground.b), 40) << "grey ground below";

  // Rectangles are read back from the layout, so the samples follow any scaling from canvas units
  // to pixels.
  const UiRect b = button->GetComponent<RectTransform>()->rect();
  // Ten pixels in from the corner stays clear of the dark label centred on the button.
  Rgb btn = pic.At(b.x + 10, b.y + 10);
  EXPECT_GT(btn.r, 200);
  EXPECT_GT(btn.g, 170);
  EXPECT_LT(btn.b, 80) << "yellow button";
  const UiRect f = bar->GetComponent<RectTransform>()->rect();
  // With a fill of 0.5 the edge is at the middle, so samples at a quarter and three quarters of
  // the width fall well to either side of it.
  Rgb filled = pic.At(f.x + f.width * 0.25f, f.center().y), empty = pic.At(f.x + f.width * 0.75f, f.center().y);
  EXPECT_GT(filled.g, 200);
  EXPECT_GT(filled.b, 200);
  EXPECT_LT(filled.r, 80) << "the filled half is drawn";
  // Whatever scene lies behind may show here, so the check only rules out the bar's own cyan.
  EXPECT_FALSE(empty.g > 200 && empty.b > 200 && empty.r < 80) << "the other half is not";
  EXPECT_GT(pic.CountBright(title->GetComponent<RectTransform>()->rect(), 235), 200) << "white title text";
}

// Stripes painted in object space stay on the faces they were painted on when the piece turns:
// a bar turned a quarter round shows its stripes on the side that now faces the camera, as the
// unturned one does on its front, instead of one flat colour.
TEST(Screenshot, ObjectSpaceStripesTurnWithThePiece) {
  World world;
  world.MakeCurrent();
  auto& rs = OffscreenRenderer(world);
  ASSERT_TRUE(rs.ok()) << "no offscreen GL context (SDL_VIDEODRIVER=offscreen expected)";
  auto* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0, 1, -10});
  auto* cam = camObj->AddComponent<Camera>();
  // The light travels mostly towards +z, so it falls on the faces turned to the camera.
  world.CreateObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(30, 10, 0));

  MaterialSettings striped;
  striped.color = {0.9f, 0.1f, 0.1f, 1};
  striped.pattern = SurfacePattern::Stripes;
  striped.patternColor = {1, 1, 1, 1};
  striped.patternScale = 0.8f;
  striped.patternInObjectSpace = true;
  auto material = std::make_shared<Material>("striped", striped);
  // Two bars 4 m long facing the camera with their long side: one as made, one made along z
  // and turned a quarter round.
  struct Bar {
    float x, yaw;
    Vector3 scale;
  };
  // The quarter turn swaps the second bar's x and z extents, so both end up 4 wide, 1.5 high and
  // 0.6 deep, with the front face at z = -0.3.
  const Bar bars[] = {{-2.5f, 0, {4, 1.5f, 0.6f}}, {2.5f, 90, {0.6f, 1.5f, 4}}};
  for (const Bar& b : bars) {
    GameObject* g = Shape(world, "Box", {b.x, 1, 0}, {1, 1, 1, 1}, b.scale);
    g->transform().SetRotation(Quat::Euler(0, b.yaw, 0));
    // The plain white material given by Shape is replaced, and both bars share one striped
    // material, so only their rotation and scale differ.
    g->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
  }

  const auto file = (std::filesystem::temp_directory_path() / ("rr_stripes_" + std::to_string(::getpid()) + ".png")).string();
  world.StepFrames(1);
  rs.RequestScreenshot(file);
  world.StepFrames(1);
  Picture pic(file);
  ASSERT_TRUE(pic.ok()) << file;
  std::filesystem::remove(file);

  for (const Bar& b : bars) {
    SCOPED_TRACE(b.yaw);
    // Across the face's middle, from one end of the bar to the other.
    const Vector3 left = cam->WorldToScreenPoint({b.x - 1.6f, 1, -0.3f}, 640, 360);
    // Going 1.6 out from a half length of 2 leaves 0.4 at each end, so the samples stay on the
    // face.
    const Vector3 right = cam->WorldToScreenPoint({b.x + 1.6f, 1, -0.3f}, 640, 360);
    int red = 0, white = 0;
    for (float x = left.x; x < right.x; ++x) {
      // The camera is level and at the same height as these points, so the whole line projects to
      // one pixel row and left.y serves for every x.
      const Rgb c = pic.At(x, left.y);
      // The two tests exclude each other in practice: white has red and green about equal, while a
      // red stripe has little green or blue. Blended pixels at a stripe's edge may count as
      // neither.
      red += c.r > c.g + 60;
      white += c.g > 150 && c.b > 150;
    }
    const float across = right.x - left.x;
    // Each colour must cover a fifth of the sampled width; a face painted in one flat colour would
    // leave the other count near zero.
    EXPECT_GT(red, across * 0.2f) << "red stripes";
    EXPECT_GT(white, across * 0.2f) << "white stripes";
  }
}

}  // namespace
}  // namespace rr
