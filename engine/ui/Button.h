#pragma once
// A pressable control. A press that starts and ends on it clicks it: the bound handlers run in
// order. Scene data binds handlers by object and method name:
//   "onClick": [ { "target": {"ref": "MenuManager"}, "method": "PlayButton" },
//                { "target": {"ref": "Shop"}, "component": "PopUpShop", "method": "Buy", "args": [2] } ]
// Each call goes to the named component type on the target, or else to the first component
// there that has the method.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"

namespace rr {

struct ButtonCall {
  Ref<GameObject> target;
  std::string component;  // optional registered type name
  std::string method;
  std::vector<Arg> args;
};

class ButtonClickedEvent {
 public:
  std::vector<ButtonCall> persistentCalls;

  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Persistent calls first, then code listeners; returns how many handlers ran.
  int Invoke();

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button : public Component {
 public:
  bool interactable = true;
  bool isDefault = false;  // pressed by Enter or Space when no other button has the focus
  Graphic* targetGraphic = nullptr;  // tinted by state; the object's own Graphic when unset
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.9f;  // how far the button squashes while held (1: not at all)
  ButtonClickedEvent onClick;

  void Awake() override;
  // Clickable now: enabled, active, interactable, and no enclosing CanvasGroup forbids it.
  bool IsInteractable() const;
  // A click from code (autopilot, keyboard); ignored when not interactable. True if it fired.
  bool Press();

  // The tint the UI multiplies into the target graphic's colour this frame.
  Color CurrentTint() const;
  void SetPointerState(bool hovered, bool pressed);
  // The squash the UI draws the button (and what is on it) with now: down towards
  // `pressedScale` while held, then a springy bounce back past 1 when let go. Hit testing keeps
  // the unscaled rect, so a press near the edge still lands.
  float VisualScale() const;

 private:
  bool hovered_ = false, pressed_ = false;
  double pressedAt_ = -1, releasedAt_ = -1;  // unscaled time
  float releasedFrom_ = 1;
};

}  // namespace rr
