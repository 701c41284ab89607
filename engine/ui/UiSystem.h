#pragma once
// Lays out, hit-tests and draws every canvas of the world. Works without a window: layout,
// hit testing and button dispatch run on a virtual screen (1280 × 720 unless set), so headless
// runs and tests press buttons the same way a player does.
//
// Each frame: FrameBegin reads the pointer from Input (unless switched off) and dispatches
// presses and clicks (a press and release within one frame is a click), and Enter or Space
// presses the focused button or else the default one; the render system's overlay pass draws world labels, the canvases
// (lowest sortingOrder first, parents before children), then the development overlay.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/PointerInput.h"

namespace rr {

class World;
class Button;
class GameObject;
class UiPainter;

class UiSystem : public WorldSystem, public OverlayPass {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  int Priority() const override { return 10; }  // after input has been polled
  void FrameBegin() override;
  void DrawOverlay(Renderer& renderer, int width, int height) override;

  // Screen size used when there is no window (px).
  void SetScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Recomputes every element's rect (RectTransform::rect()).
  void Layout();
  // The topmost element under a screen point (px from the lower left) that takes hits, or null.
  GameObject* Raycast(const Vector2& screenPoint);
  // The object whose control would receive a press there: the hit element or its nearest
  // ancestor with a Button or InputField.
  GameObject* PressTargetAt(const Vector2& screenPoint);

  // Pointer state for this frame (px from the lower left); clicks fire on release over the
  // element the press began on.
  void ProcessPointer(const Vector2& position, bool down);
  // Press and release at one point; returns the control that was clicked (null if none fired).
  GameObject* ClickAt(const Vector2& screenPoint);
  // Tests and bots feed the pointer themselves.
  void SetPointerFromInput(bool on) { pointerFromInput_ = on; }
  // Keyboard text for the focused input field.
  void TypeText(const std::string& utf8);
  void Backspace();
  void Submit();

  // The interactable default button drawn on top (Button::isDefault), or null.
  Button* DefaultButton();

  // Elements in draw order after the last Layout (for the benchmark and tests).
  size_t elementCount() const { return nodes_.size(); }

 private:
  // The squash of pressed buttons above a node, as the map p → offset + p × scale.
  struct Squash {
    Vector2 offset{0, 0};
    float scale = 1;
    UiRect Apply(const UiRect& r) const {
      return {offset.x + r.x * scale, offset.y + r.y * scale, r.width * scale, r.height * scale};
    }
    // Then a further squash by s about the point c (in already squashed space).
    Squash About(const Vector2& c, float s) const { return {c + (offset - c) * s, scale * s}; }
  };
  struct Node {
    GameObject* object;
    UiRect rect;          // where it takes hits
    float unitsToPixels;
    UiRect drawRect;      // where it is drawn (squashed with a pressed button above it)
    float drawUnitsToPixels;
  };
  void LayoutChildren(GameObject& g, const UiRect& parent, float k, Squash squash);
  bool Hits(const Node& n, const Vector2& p) const;
  void Focus(GameObject* target);
  void FeedPointer(const PointerInput::State& p);
  // Enter or Space: the focused button (pressed last), else the default one.
  void KeyboardPress();
  void Click(GameObject* target, bool& fired);
  void UpdateScreenSize();

  World& world_;
  std::vector<Node> nodes_;
  std::unique_ptr<UiPainter> painter_;
  int width_ = 1280, height_ = 720;
  bool pointerFromInput_ = true;
  bool wasDown_ = false;
  Ref<GameObject> pressTarget_;
  Ref<GameObject> hovered_;
  Ref<GameObject> focused_;
  int listener_ = 0;
  Vector2 lastPointer_{-1, -1};
};

}  // namespace rr
