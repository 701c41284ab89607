// The skin's pieces: nine-slice cuts that keep corners at their size, the squash of a pressed
// button (drawn smaller, hit as before), the pop of HUD messages, and styles from the skin file.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rr {
namespace {

struct SliceCase {
  const char* name;
  float x0, y0, x1, y1;   // rect
  float size;             // square sprite, px
  SliceBorder border;
  float unitsPerPixel;
  bool yDown;
  std::array<float, 4> x, y, u, v;
};

class NineSliceLayout : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NineSliceLayout, CutsWhereTheCornersEnd) {
  const SliceCase& c = GetParam();
  NineSlice s = NineSlice::Layout(c.x0, c.y0, c.x1, c.y1, c.size, c.size, c.border, c.unitsPerPixel, c.yDown);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.x[i], c.x[i], 1e-4f) << c.name << " x" << i;
    EXPECT_NEAR(s.y[i], c.y[i], 1e-4f) << c.name << " y" << i;
    EXPECT_NEAR(s.u[i], c.u[i], 1e-4f) << c.name << " u" << i;
    EXPECT_NEAR(s.v[i], c.v[i], 1e-4f) << c.name << " v" << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NineSliceLayout,
    ::testing::Values(
        // A wide panel: corners keep 16 units (32 px at half scale) whatever the width.
        SliceCase{"WidePanel", 0, 0, 400, 100, 96, {32, 32, 32, 32}, 0.5f, true,
                  {0, 16, 384, 400}, {0, 16, 84, 100}, {0, 1 / 3.f, 2 / 3.f, 1}, {0, 1 / 3.f, 2 / 3.f, 1}},
        // Uneven borders: the top one sits at y0 when y runs down, and at y1 when it runs up.
        SliceCase{"UnevenDown", 10, 20, 110, 220, 100, {10, 40, 20, 30}, 1, true,
                  {10, 20, 90, 110}, {20, 50, 180, 220}, {0, .1f, .8f, 1}, {0, .3f, .6f, 1}},
        SliceCase{"UnevenUp", 10, 20, 110, 220, 100, {10, 40, 20, 30}, 1, false,
                  {10, 20, 90, 110}, {20, 60, 190, 220}, {0, .1f, .8f, 1}, {1, .6f, .3f, 0}},
        // Too small for both corners: they shrink together and meet in the middle.
        SliceCase{"SmallerThanCorners", 0, 0, 40, 40, 128, {64, 64, 64, 64}, 4, true,
                  {0, 20, 20, 40}, {0, 20, 20, 40}, {0, .5f, .5f, 1}, {0, .5f, .5f, 1}},
        // A pill: a wide rect of a disc sprite gets round ends of its full height.
        SliceCase{"Pill", 0, 0, 300, 60, 128, {64, 64, 64, 64}, 4, true,
                  {0, 150, 150, 300}, {0, 30, 30, 60}, {0, .5f, .5f, 1}, {0, .5f, .5f, 1}},
        // A border wider than the sprite is clamped to it instead of reading past its edge.
        SliceCase{"BorderPastSprite", 0, 0, 200, 200, 50, {80, 0, 80, 0}, 1, true,
                  {0, 50, 200, 200}, {0, 0, 200, 200}, {0, 1, 1, 1}, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ButtonScene {
  World world;
  UiSystem& ui = world.AddSystem<UiSystem>(world);
  Button* button = nullptr;
  RectTransform* rect = nullptr;
  RectTransform* label = nullptr;

  ButtonScene() {
    ui.SetPointerFromInput(false);
    ui.SetScreenSize(1280, 720);
    auto* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    auto* b = world.CreateObject("Button", &root->transform());
    rect = b->AddComponent<RectTransform>();
    rect->sizeDelta = {200, 100};  // centred: 540..740 × 310..410
    b->AddComponent<Image>();
    button = b->AddComponent<Button>();
    auto* l = world.CreateObject("Label", &b->transform());
    label = l->AddComponent<RectTransform>();
    label->Stretch();
    world.Tick(0.016f);
  }
};

TEST(ButtonSquash, HeldButtonShrinksThenBouncesBackAndStillTakesTheRelease) {
  ButtonScene s;
  Time::unscaledTime = 100;
  s.ui.ProcessPointer({735, 405}, true);  // near the corner
  Time::unscaledTime = 100.5;
  EXPECT_NEAR(s.button->VisualScale(), s.button->pressedScale, 1e-3f);
  // Drawn smaller, but the release near the corner still lands on it and clicks.
  int clicks = 0;
  s.button->onClick.AddListener([&] { ++clicks; });
  s.ui.Layout();
  EXPECT_NEAR(s.rect->rect().width, 200, 1e-3f) << "hit rect keeps its size";
  s.ui.ProcessPointer({735, 405}, false);
  EXPECT_EQ(clicks, 1);
  // The spring goes past 1 on its way back, then rests at 1.
  float peak = 0;
  for (double t = 0; t < 0.6; t += 0.01) {
    Time::unscaledTime = 100.5 + t;
    peak = std::max(peak, s.button->VisualScale());
  }
  EXPECT_GT(peak, 1.f);
  Time::unscaledTime = 102;
  EXPECT_FLOAT_EQ(s.button->VisualScale(), 1);
}

TEST(PopIn, RisesPastOneAndSettles) {
  PopIn p;
  EXPECT_NEAR(p.ScaleAt(0), p.fromScale, 1e-5f);
  EXPECT_NEAR(p.ScaleAt(p.duration * 0.6f), p.overshoot, 1e-5f);
  EXPECT_FLOAT_EQ(p.ScaleAt(p.duration), 1);
  EXPECT_FLOAT_EQ(p.ScaleAt(10), 1);
}

TEST(UiSkinStyle, StyleGivesSpriteSlicingAndColourAndAnUnknownOneChangesNothing) {
  World world;
  auto* g = world.CreateObject("Panel");
  auto* img = g->AddComponent<Image>();
  img->SetStyle("Panel");
  EXPECT_EQ(img->style(), "Panel");
  EXPECT_TRUE(img->sliced);
  EXPECT_FALSE(img->border.empty());
  EXPECT_EQ(img->spritePath(), "Images/ui_panel");
  EXPECT_NEAR(img->styleColor.a, 0.92f, 1e-4f);
  Image plain;
  plain.SetStyle("NoSuchStyle");
  EXPECT_EQ(plain.style(), "");
  EXPECT_FALSE(plain.sliced);
  EXPECT_EQ(plain.styleColor, Color::White());
}

}  // namespace
}  // namespace rr
