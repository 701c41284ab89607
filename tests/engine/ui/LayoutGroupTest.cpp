// Children made at run time line up without positions of their own.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rr {
namespace {

// Stacks two visible items and a hidden one in a column, first centred and then from the top edge,
// and compares the final screen rectangles. Arrange places the children, then the UI system's
// Layout turns that into rectangles, so both run, in this order, after each change.
TEST(LayoutGroupTest, ActiveChildrenStackInOrderCentredOrFromTheEdge) {
  World world;
  auto& ui = world.AddSystem<UiSystem>(world);
  ui.SetPointerFromInput(false);
  ui.SetScreenSize(1280, 720);
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* column = world.CreateObject("Column", &canvas->transform());
  column->AddComponent<RectTransform>()->sizeDelta = {400, 600};  // centred: y from 60 to 660
  auto* layout = column->AddComponent<LayoutGroup>();
  layout->spacing = 20;
  auto child = [&](float h) {
    auto* rt = world.CreateObject("Item", &column->transform())->AddComponent<RectTransform>();
    rt->sizeDelta = {300, h};
    return rt;
  };
  RectTransform* a = child(100);
  // If the hidden item counted, its 500 and a second gap would make the stack 780 tall and shift
  // both neighbours.
  RectTransform* hidden = child(500);
  hidden->gameObject().SetActive(false);
  RectTransform* b = child(140);

  layout->Arrange();
  ui.Layout();
  // 100 + 20 + 140 = 260 tall, centred on y = 360: from 490 down to 230.
  EXPECT_EQ(a->rect(), (UiRect{490, 390, 300, 100}));
  EXPECT_EQ(b->rect(), (UiRect{490, 230, 300, 140}));

  layout->centered = false;
  layout->padding = 10;
  layout->Arrange();
  ui.Layout();
  EXPECT_EQ(a->rect(), (UiRect{490, 550, 300, 100})) << "from the top edge (660) after the padding";
  // The first item's bottom is at 550; less the 20 gap and its own 140 height, this one starts at
  // 390.
  EXPECT_EQ(b->rect(), (UiRect{490, 390, 300, 140}));
}

}  // namespace
}  // namespace rr
