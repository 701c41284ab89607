// Pointer hits go to the topmost element that takes them; clicks reach the control's bound
// handlers only when it can be clicked. All without a window, as headless runs press buttons.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitFilter.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace rr {
namespace {

// Sends clicks, raw pointer changes and key presses through a UiSystem on a 1280 by 720 screen and
// checks which control reacts. Element() builds centred images, with a button that adds its name
// to the shared clicks list, so that list shows both who fired and in what order. Most tests call
// the UI system directly; those that go through Input inject events and then step the world, which
// carries them to the UI. ClickCounter serves as the target for handlers bound by name in scene
// data.
struct ClickCounter : Component {
  int plays = 0, coins = 0;
  void PlayButton() { ++plays; }
  void AddCoins(int n) { coins += n; }
};

// Accepts points from the middle of the 1280-wide screen rightwards. The cover test clicks at x =
// 440, so there it refuses and the press goes through.
struct RefuseLeftHalf : Component, UiHitFilter {
  bool IsRaycastLocationValid(const Vector2& p) const override { return p.x >= 640; }
};

class Pointer : public ::testing::Test {
 protected:
  // Scene data names types and methods as text, so they are registered once, before any test loads
  // a scene.
  static void SetUpTestSuite() {
    RegisterUiTypes();
    Registry::Register<ClickCounter>("ClickCounter")
        .Method("PlayButton", &ClickCounter::PlayButton)
        .Method("AddCoins", &ClickCounter::AddCoins);
  }
  void SetUp() override {
    world.MakeCurrent();
    ui = &world.AddSystem<UiSystem>(world);
    // Tests move the pointer themselves; the ones that need the input module's pointer switch this
    // back on.
    ui->SetPointerFromInput(false);
    ui->SetScreenSize(1280, 720);
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // A centred element: an image, and a button that counts its clicks.
  GameObject* Element(const std::string& name, Vector2 pos, Vector2 size, bool button = true,
                      GameObject* parent = nullptr) {
    auto* g = world.CreateObject(name, &(parent ? parent : canvas)->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    g->AddComponent<Image>();
    if (button) {
      auto* b = g->AddComponent<Button>();
      // Captures the name by value, because the handler outlives this call.
      b->onClick.AddListener([this, name] { clicks.push_back(name); });
    }
    return g;
  }
  // Turns an offset from the screen centre into a UI point, with y upwards: {50, 0} gives (690,
  // 360).
  Vector2 Centre(Vector2 pos = {0, 0}) const { return Vector2(640, 360) + pos; }

  World world;
  UiSystem* ui = nullptr;
  GameObject* canvas = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(Pointer, TopmostClickableWins) {
  Element("Below", {0, 0}, {200, 200});
  Element("Above", {100, 0}, {200, 200});
  // Below spans x 540 to 740 and Above 640 to 840. The clicks land at 690, inside both, at 560,
  // inside Below alone, and at 1040, outside both.
  ui->ClickAt(Centre({50, 0}));   // where both overlap: the later sibling is drawn on top
  ui->ClickAt(Centre({-80, 0}));  // only the lower one
  ui->ClickAt(Centre({400, 0}));  // nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(Pointer, HigherSortingCanvasIsOnTopWhateverTheHierarchy) {
  Element("Base", {0, 0}, {200, 200});
  auto* popupCanvas = world.CreateObject("PopupCanvas");
  popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
  Element("Popup", {0, 0}, {100, 100}, true, popupCanvas);
  world.CreateObject("LateCanvas")->AddComponent<Canvas>();  // later, but lower order
  ui->ClickAt(Centre());
  EXPECT_EQ(clicks, std::vector<std::string>{"Popup"});
}

TEST_F(Pointer, EqualCanvasesStackInSceneOrderEvenAfterBeingReshown) {
  Element("First", {0, 0}, {100, 100});
  auto* second = world.CreateObject("SecondCanvas");
  second->AddComponent<Canvas>();
  Element("Second", {0, 0}, {100, 100}, true, second);
  // Hiding and showing would move this canvas to the top if the stacking followed the order of
  // activation.
  canvas->SetActive(false);  // the first canvas comes back later than the second...
  canvas->SetActive(true);
  ui->ClickAt(Centre());
  EXPECT_EQ(clicks, std::vector<std::string>{"Second"}) << "...but still lies below it";
}

TEST_F(Pointer, WhatCannotBeHitLetsThePressThrough) {
  struct Case {
    const char* what;
    std::function<void(GameObject& cover)> apply;
    bool coverBlocks;
  };
  const Case cases[] = {
      {"plain cover", [](GameObject&) {}, true},
      {"raycastTarget off", [](GameObject& g) { g.GetComponent<Image>()->raycastTarget = false; }, false},
      {"hidden cover", [](GameObject& g) { g.SetActive(false); }, false},
      {"group not blocking", [](GameObject& g) { g.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
      {"hit filter refuses", [](GameObject& g) { g.AddComponent<RefuseLeftHalf>(); }, false},
      {"disabled image", [](GameObject& g) { g.GetComponent<Image>()->SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    clicks.clear();
    auto* button = Element("Button", {-200, 0}, {100, 100});
    // The cover has no button, so when it takes the press nothing is recorded; an empty list
    // therefore means blocked.
    auto* cover = Element("Cover", {-200, 0}, {300, 300}, false);
    c.apply(*cover);
    ui->ClickAt(Centre({-200, 0}));
    EXPECT_EQ(clicks.empty(), c.coverBlocks) << c.what;
    // Removed at once, so that no cover or button from this row is left to take the next row's
    // click.
    world.DestroyImmediate(cover);
    world.DestroyImmediate(button);
  }
}

TEST_F(Pointer, UnclickableButtonsDoNotFireButStillCoverWhatIsBelow) {
  struct Case {
    const char* what;
    std::function<void(GameObject& top)> apply;
  };
  const Case cases[] = {
      {"not interactable", [](GameObject& g) { g.GetComponent<Button>()->interactable = false; }},
      {"button component disabled", [](GameObject& g) { g.GetComponent<Button>()->SetEnabled(false); }},
      {"group not interactable", [](GameObject& g) { g.AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (const Case& c : cases) {
    clicks.clear();
    auto* below = Element("Below", {0, 0}, {100, 100});
    auto* top = Element("Top", {0, 0}, {100, 100});
    c.apply(*top);
    // The null result and the empty list together show that neither button fired: Top refuses the
    // click and yet keeps it from Below.
    EXPECT_EQ(ui->ClickAt(Centre()), nullptr) << c.what;
    EXPECT_TRUE(clicks.empty()) << c.what;
    EXPECT_FALSE(top->GetComponent<Button>()->Press()) << c.what << ": code presses obey it too";
    world.DestroyImmediate(top);
    world.DestroyImmediate(below);
  }
}

TEST_F(Pointer, HiddenSubtreesTakeNoHitsAndComeBackWhenShown) {
  auto* panel = Element("Panel", {0, 0}, {600, 400}, false);
  Element("Inner", {0, 0}, {100, 100}, true, panel);
  // Only the panel is switched off; Inner keeps its own active flag and must still take no hit
  // while its parent is hidden.
  panel->SetActive(false);
  EXPECT_EQ(ui->Raycast(Centre()), nullptr);
  panel->SetActive(true);
  ui->ClickAt(Centre());
  EXPECT_EQ(clicks, std::vector<std::string>{"Inner"});
}

TEST_F(Pointer, LabelOnAButtonPassesThePressToIt) {
  auto* b = Element("Play", {0, 0}, {200, 80});
  auto* label = world.CreateObject("Label", &b->transform());
  label->AddComponent<RectTransform>()->Stretch();
  label->AddComponent<Text>()->raycastTarget = true;
  // The hit test reports the label, the topmost element, while the press target is the button
  // above it in the hierarchy. Handlers run for the latter.
  EXPECT_EQ(ui->Raycast(Centre()), label);
  EXPECT_EQ(ui->PressTargetAt(Centre()), b);
  ui->ClickAt(Centre());
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(Pointer, ClickNeedsPressAndReleaseOnTheSameControl) {
  Element("A", {-200, 0}, {100, 100});
  Element("B", {200, 0}, {100, 100});
  ui->ProcessPointer(Centre({-200, 0}), true);
  ui->ProcessPointer(Centre({200, 0}), false);  // dragged off A onto B
  EXPECT_TRUE(clicks.empty());
  // The release over B has ended the first press, so this starts a new one that belongs to B.
  ui->ProcessPointer(Centre({200, 0}), true);
  ui->ProcessPointer(Centre({200, 0}), true);  // held: still one press
  ui->ProcessPointer(Centre({200, 0}), false);
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

// The first binding names no component and is found by method name alone; the third names it and
// passes 25. The second has an unknown method and the fourth an argument that is no number, so
// neither may run or stop the others: one play and 25 coins are left.
TEST_F(Pointer, SceneDataBindsHandlersByMethodName) {
  auto objs = SceneLoader::LoadDocument(world, Json::parse(R"({"objects": [
    {"id": "menu", "name": "MenuManager", "components": [{"type": "ClickCounter"}]},
    {"id": "canvas", "name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"id": "play", "name": "PlayButton", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 80]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [
          {"target": {"ref": "menu"}, "method": "PlayButton"},
          {"target": {"ref": "menu"}, "method": "NoSuchMethod"},
          {"target": {"ref": "menu"}, "component": "ClickCounter", "method": "AddCoins", "args": [25]},
          {"target": {"ref": "menu"}, "method": "AddCoins", "args": ["not a number"]}
        ]}}]}]}
  ]})"));
  ASSERT_FALSE(objs.empty());
  auto* counter = GameObject::Find("MenuManager")->GetComponent<ClickCounter>();
  ASSERT_NE(counter, nullptr);
  auto* play = GameObject::Find("PlayButton");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(ui->ClickAt(Centre()), play);
  EXPECT_EQ(counter->plays, 1);
  EXPECT_EQ(counter->coins, 25) << "bad bindings are skipped, the good ones still run";

  // The bindings stay in place, but a click on a control that is not interactable must not run
  // them.
  play->GetComponent<Button>()->interactable = false;
  ui->ClickAt(Centre());
  EXPECT_EQ(counter->plays, 1);
}

TEST_F(Pointer, PointerFromTheInputModuleClicksWithWindowCoordinates) {
  // Input's state is static and outlasts the test, so it is cleared before use and again at the
  // end.
  Input::Reset();
  Input::SetScreenSize(1280, 720);
  world.AddSystem<InputSystem>(world);
  ui->SetPointerFromInput(true);
  auto* corner = Element("Corner", {0, 0}, {100, 100});
  auto* rt = corner->GetComponent<RectTransform>();
  // With a zero offset, the button now covers window pixels 0 to 100 in both directions, which is
  // y 620 to 720 in UI coordinates.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};  // top left of the screen
  // Window pixels count y downwards: (50, 50) is inside the top left button.
  Input::InjectPointer(50, 50, true);
  world.StepFrames(1);
  Input::InjectPointer(50, 50, false);
  world.StepFrames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Corner"});
  // Window y 670 is UI y 50. Without the flip of the y axis this press would hit the button and
  // the earlier one would miss it.
  Input::InjectPointer(50, 670, true);  // bottom left: nothing there
  world.StepFrames(1);
  Input::InjectPointer(50, 670, false);
  world.StepFrames(1);
  EXPECT_EQ(clicks.size(), 1u);
  Input::Reset();
}

// Phones deliver a quick tap as press and release within one frame; mice do too on a slow frame.
TEST_F(Pointer, ATapWithinOneFrameClicks) {
  Input::Reset();
  Input::SetScreenSize(1280, 720);
  world.AddSystem<InputSystem>(world);
  ui->SetPointerFromInput(true);
  Element("Play", {0, 0}, {200, 100});
  struct Case {
    const char* name;
    // In the last row the first release completes one click and the second press ends a frame
    // later, which makes two. The empty frames check that nothing fires late or twice.
    std::vector<std::vector<bool>> frames;  // pointer changes injected before each frame
    // The finger row uses an id other than the mouse pointer's, so taps must work for both.
    int pointer;
    size_t clicks;
  };
  const std::vector<Case> cases = {
      {"mouse tap", {{true, false}, {}}, Input::kMousePointer, 1},
      {"finger tap", {{true, false}, {}}, 3, 1},
      {"held press", {{true}, {}, {false}, {}}, Input::kMousePointer, 1},
      {"let go and pressed again in one frame", {{true}, {false, true}, {false}, {}}, Input::kMousePointer, 2},
  };
  for (const Case& c : cases) {
    clicks.clear();
    for (const auto& frame : c.frames) {
      // All changes go in before the single step. If just the latest state were read, a press and
      // release in one frame would look like no press at all.
      for (bool down : frame) Input::InjectPointer(640, 360, down, c.pointer);
      world.StepFrames(1);
    }
    EXPECT_EQ(clicks.size(), c.clicks) << c.name;
  }
  Input::Reset();
}

// Enter and Space press the focused button (the one pressed last), else the default button drawn
// on top (a popup's over the screen's); Space typed into a field stays text.
TEST_F(Pointer, EnterAndSpacePressTheFocusedOrDefaultButton) {
  Input::Reset();
  world.AddSystem<InputSystem>(world);
  auto* play = Element("Play", {0, -200}, {200, 80});
  Element("Other", {300, -200}, {200, 80});
  play->GetComponent<Button>()->isDefault = true;
  // Puts key down and key up in separate frames, so each call is one full press and the next one
  // counts as new.
  auto press = [&](KeyCode k) {
    Input::InjectKey(k, true);
    world.StepFrames(1);
    Input::InjectKey(k, false);
    world.StepFrames(1);
  };
  // Nothing has been clicked yet, so no button has the focus and both keys fall to the default,
  // Play.
  press(KeyCode::Return);
  press(KeyCode::Space);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));

  // This click adds Other to the list and the Return after it adds it again, which brings the
  // total to four.
  ui->ClickAt(Centre({300, -200}));
  press(KeyCode::Return);
  EXPECT_EQ(clicks.back(), "Other") << "the button pressed last has the focus";

  // A later sibling of Play, so it is drawn above it; with two defaults present, that order
  // decides.
  auto* popup = Element("PopUpNo", {0, 0}, {200, 80});
  popup->GetComponent<Button>()->isDefault = true;
  auto* field = Element("Nick", {0, 200}, {300, 60}, false)->AddComponent<InputField>();
  ui->ClickAt(Centre({0, 200}));  // typing in the field now
  press(KeyCode::Space);
  EXPECT_EQ(clicks.size(), 4u) << "a space for the field, not a press";
  // The key press put no character into the field; text arrives through this call, which is why
  // the field holds exactly one space.
  ui->TypeText(" ");
  EXPECT_EQ(field->text, " ");
  field->EndEdit();
  ui->Submit();
  press(KeyCode::Return);
  EXPECT_EQ(clicks.back(), "PopUpNo") << "the popup's default is on top";
  // Takes both defaults out, one by hiding and one by making it not interactable. Other could
  // still be clicked but is no default, so Return must not pick it.
  popup->SetActive(false);
  play->GetComponent<Button>()->interactable = false;
  press(KeyCode::Return);
  // Four clicks before the popup and one from it; the last Return adds none.
  EXPECT_EQ(clicks.size(), 5u) << "no default that can be pressed: nothing";
  Input::Reset();
}

TEST_F(Pointer, InputFieldTakesTextWhileFocused) {
  auto* g = Element("Nick", {0, 0}, {300, 60}, false);
  auto* field = g->AddComponent<InputField>();
  // The limit counts characters, not bytes: the accepted text is five characters in six bytes, and
  // the rest of the input is dropped.
  field->characterLimit = 5;
  std::string ended;
  field->onEndEdit = [&](const std::string& t) { ended = t; };
  ui->TypeText("ignored");  // nothing focused yet
  ui->ClickAt(Centre());
  ASSERT_TRUE(field->isFocused());
  ui->TypeText("Jos\xC3\xA9!xyz");  // "José!" fills the limit of five characters
  EXPECT_EQ(field->text, "Jos\xC3\xA9!");
  // Takes away the exclamation mark, so that the two-byte letter is last for the next call.
  ui->Backspace();
  ui->Backspace();  // removes the two-byte é whole
  EXPECT_EQ(field->text, "Jos");
  // The point is x = 1040, well outside the field, which spans 490 to 790. Losing the focus also
  // hands the final text to onEndEdit.
  ui->ClickAt(Centre({400, 0}));  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "Jos");
}

}  // namespace
}  // namespace rr
