#include "engine/ui/JoystickView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rr {

void JoystickView::Start() {
  if (!joystick) joystick = GetComponent<FloatingJoystick>();
}

void JoystickView::LateUpdate() {
  if (!joystick || !base) return;
  Vector2 pos = restPosition;
  Transform* parent = base->transform().parent();
  auto* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  auto* canvas = gameObject().GetComponentInParent<Canvas>();
  auto* ui = world().GetSystem<UiSystem>();
  if (joystick->held() && parentRect && canvas && ui) {
    // The press is in window pixels from the top left; the layout works in UI pixels from the
    // bottom left and canvas units under the base's anchor.
    const float w = float(ui->screenWidth()), h = float(ui->screenHeight());
    const Vector2 screen = Input::screenSize();
    const float sx = screen.x > 0 ? w / screen.x : 1.f, sy = screen.y > 0 ? h / screen.y : 1.f;
    const Vector2 at{joystick->centre().x * sx, h - joystick->centre().y * sy};
    const UiRect& r = parentRect->rect();
    const Vector2 anchor{r.x + r.width * base->anchorMin.x, r.y + r.height * base->anchorMin.y};
    const float k = canvas->ScaleFactor(w, h);
    if (k > 0) pos = (at - anchor) / k;
  }
  base->anchoredPosition = pos;
  if (knob) knob->anchoredPosition = joystick->Direction() * knobTravel;
}

}  // namespace rr
