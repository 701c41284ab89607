#pragma once
// The on-screen stick of the race screen, of the floating kind: a press anywhere on the left
// half of the screen puts its centre there, and dragging away gives the direction (x right,
// y forward = up the screen), each -1..1, full at `radius` pixels. Without a press the keys,
// d-pad and gamepad stick drive it; the autopilot can set it outright.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class GameObject;

class FloatingJoystick : public Component {
 public:
  float radius = 80;        // px of drag for a full deflection
  float deadZone = 0;       // fraction of the radius that still reads as centred
  GameObject* background = nullptr;  // the ring the game shows while the stick is held off centre

  void Awake() override;
  void Update() override;

  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  Vector2 Direction() const { return direction_; }
  // The ring should show: the stick is off centre.
  bool ShowBackground() const { return direction_.x != 0 || direction_.y != 0; }
  void SetBackgroundVisible(bool visible);

  // While a pointer holds it: where the press began and where the knob is (window pixels).
  bool held() const { return pointer_ != kNoPointer; }
  Vector2 centre() const { return centre_; }
  Vector2 knobPosition() const { return centre_ + Vector2(direction_.x, -direction_.y) * radius; }

  // The autopilot's hand on the stick; held until cleared.
  void SetOverride(float x, float y);
  void ClearOverride() { override_ = false; }

  // Recomputes the direction from the current input state (Update does this each frame).
  void Poll();

 private:
  static constexpr int kNoPointer = -1000;
  bool FindPress(int& id, Vector2& at) const;
  bool PointerPosition(int id, Vector2& at, bool& ended) const;

  Vector2 direction_{0};
  Vector2 centre_{0};
  int pointer_ = kNoPointer;
  bool override_ = false;
  Vector2 overrideValue_{0};
};

}  // namespace rr
