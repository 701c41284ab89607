// Anchored rects land where a layout author expects at the reference resolution and scale with
// the screen.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rr {
namespace {

// Feeds anchors, offsets, scales and screen sizes to the UI layout and compares the rects it
// produces. Expected rects are x, y, width and height in screen pixels from the lower left. Canvas
// scale, parent rect and local scale all pass down to an element, so the tests change one of them,
// call Layout() again and only then read the rects.
void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// The inputs are in canvas units and the two results in pixels. The second screen is exactly twice
// the first, so each number in at1440 is double its partner in at720.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect at720, at1440;  // 1280 × 720 (the reference) and 2560 × 1440
};

class AnchorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchorLayout, PlacesTheRectAtBothResolutions) {
  const LayoutCase& c = GetParam();
  World world;
  auto& ui = world.AddSystem<UiSystem>(world);
  auto* root = world.CreateObject("Canvas");
  root->AddComponent<Canvas>()->referenceResolution = {1280, 720};
  auto* el = world.CreateObject(c.name, &root->transform());
  auto* rt = el->AddComponent<RectTransform>();
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->anchoredPosition = c.anchoredPosition;
  rt->sizeDelta = c.sizeDelta;

  ui.SetScreenSize(1280, 720);
  ui.Layout();
  ExpectRect(rt->rect(), c.at720, std::string(c.name) + " at 720p");
  // The same objects are laid out a second time, so a rect left over from the first pass would be
  // noticed.
  ui.SetScreenSize(2560, 1440);
  ui.Layout();
  ExpectRect(rt->rect(), c.at1440, std::string(c.name) + " at 1440p");
}

// TopLeftCorner: the anchor is (0, 720), the offset (20, -30) moves the pivot to (20, 690), and a
// height of 60 below it gives y 630. StretchWithMargin: the anchors span 1280 by 720 and -40 takes
// 20 off each side. RightPivotOffCentre: the right edge is at 1280 - 10 = 1270, so x is 1170.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        LayoutCase{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, -20}, {200, 100},
                   {590, 290, 200, 100}, {1180, 580, 400, 200}},
        LayoutCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 60},
                   {20, 630, 300, 60}, {40, 1260, 600, 120}},
        LayoutCase{"StretchWithMargin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40},
                   {20, 20, 1240, 680}, {40, 40, 2480, 1360}},
        LayoutCase{"BottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 80},
                   {0, 10, 1280, 80}, {0, 20, 2560, 160}},
        LayoutCase{"RightPivotOffCentre", {1, .5f}, {1, .5f}, {1, 0}, {-10, 0}, {100, 50},
                   {1170, 360, 100, 50}, {2340, 720, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
  Canvas c;
  c.referenceResolution = {1280, 720};
  struct Case {
    float match, w, h, scale;
  };
  // At 1920 by 720 the width ratio is 1.5 and the height ratio 1. Match 0 takes the width and 1
  // the height; 0.5 gives their geometric mean, about 1.225, where a plain average would give
  // 1.25.
  const Case cases[] = {
      {0.5f, 1280, 720, 1}, {0.5f, 2560, 1440, 2}, {0, 1920, 720, 1.5f},
      {1, 1920, 720, 1},    {0.5f, 1920, 720, std::sqrt(1.5f)},
  };
  for (const Case& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFactor(k.w, k.h), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;
  }
  // With scaling off, the screen size no longer matters.
  c.scaleWithScreenSize = false;
  EXPECT_FLOAT_EQ(c.ScaleFactor(2560, 1440), 1);
}

TEST(NestedLayout, ChildrenFollowTheParentAndItsScale) {
  World world;
  auto& ui = world.AddSystem<UiSystem>(world);
  ui.SetScreenSize(1280, 720);
  auto* root = world.CreateObject("Canvas");
  // Keeps the default reference resolution; the numbers below hold only if that gives scale 1 at
  // 1280 by 720.
  root->AddComponent<Canvas>();
  auto* panel = world.CreateObject("Panel", &root->transform());
  auto* prt = panel->AddComponent<RectTransform>();
  prt->sizeDelta = {400, 200};
  auto* child = world.CreateObject("Child", &panel->transform());
  auto* crt = child->AddComponent<RectTransform>();
  crt->anchorMin = crt->anchorMax = {1, 1};
  crt->pivot = {1, 1};
  crt->sizeDelta = {100, 40};
  ui.Layout();
  ExpectRect(prt->rect(), {440, 260, 400, 200}, "panel");
  // The panel's top right corner is (440 + 400, 260 + 200) = (840, 460); taking off 100 by 40
  // gives (740, 420).
  ExpectRect(crt->rect(), {740, 420, 100, 40}, "child in the panel's top right corner");

  // A pop-up clip scales the panel about its pivot; the child shrinks with it.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  ui.Layout();
  // The centre stays at (640, 360), so the halved panel starts at (540, 310). Its top right corner
  // is now (740, 410), and the child's 50 by 20 below and left of that starts at (690, 390).
  ExpectRect(prt->rect(), {540, 310, 200, 100}, "half-size panel");
  ExpectRect(crt->rect(), {690, 390, 50, 20}, "child of the half-size panel");
}

TEST(WorldCanvas, FloatsAtTheProjectedPointAndHidesBehindTheCamera) {
  World world;
  auto& ui = world.AddSystem<UiSystem>(world);
  ui.SetScreenSize(1280, 720);
  auto* cam = world.CreateObject("cam");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  auto* racer = world.CreateObject("racer");
  racer->transform().SetPosition({0, 0, 10});
  auto* label = world.CreateObject("NameLabel", &racer->transform());
  auto* canvas = label->AddComponent<Canvas>();
  canvas->worldSpace = true;
  // No offset, so the label sits on the racer itself. Straight ahead is (640, 360), and half of
  // 200 by 40 taken off gives (540, 340).
  canvas->worldOffset = {0, 0, 0};
  auto* rt = label->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 40};
  ui.Layout();
  ExpectRect(rt->rect(), {540, 340, 200, 40}, "centred on the racer straight ahead");
  EXPECT_EQ(ui.elementCount(), 1u);

  // The label is the racer's child and moves with it. Behind the camera it must drop out of the
  // element count, not just land off screen.
  racer->transform().SetPosition({0, 0, -10});
  ui.Layout();
  EXPECT_EQ(ui.elementCount(), 0u) << "a racer behind the camera shows no label";
}

}  // namespace
}  // namespace rr
