#include "game/character/PunchRefresh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace rr {

void PunchRefresh::ShowPunchBar(float t) {
  punchCurrentTime = 0;
  gameObject().SetActive(true);
  punchRefreshTime = t;
  StopAllCoroutines();  // a new punch restarts the bar's own timer too
  StartCoroutine(HideAfter(t));
}

Routine PunchRefresh::HideAfter(float delay) {
  co_await WaitForSeconds(delay);
  gameObject().SetActive(false);
}

void PunchRefresh::Update() {
  // Runs only while the panel is shown.
  punchCurrentTime += Time::deltaTime;
  punchFillValue = punchRefreshTime > 0 ? punchCurrentTime * 100 / punchRefreshTime : 100;
  if (punchFill) punchFill->fillAmount = punchFillValue * 0.01f;
}

}  // namespace rr
