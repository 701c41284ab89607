#include "game/menu/LoadingScreen.h"

#include <iterator>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu/ScriptClock.h"

namespace rr {

Button* LoadingScreen::Tap() const { return GetComponent<Button>(); }

void LoadingScreen::Start() {
  if (loadingBarFill) loadingBarFill->fillAmount = 0;
  if (tapToContinue) tapToContinue->SetActive(false);
  if (Button* b = Tap()) b->SetEnabled(false);
  // The menu may have stopped the screen before its first frame (an update forced from the start).
  if (!stopped_) StartCoroutine(Loading());
}

namespace {
// The bar's scripted steps: its target fraction, then how long it holds (s). 5.0 s in all.
constexpr float kLoadingFill[] = {0.1f, 0.15f, 0.22f, 0.54f, 0.76f, 1.f};
constexpr float kLoadingHold[] = {1.2f, 0.5f, 0.3f, 1.3f, 0.7f, 1.f};
}  // namespace

Routine LoadingScreen::Loading() {
  ScriptClock script;
  for (size_t i = 0; i < std::size(kLoadingFill); ++i) {
    fillValue = kLoadingFill[i];
    co_await script.Wait(kLoadingHold[i]);
  }
  EnableButton();
}

// Eases towards the target by a tenth of the way each frame, so the bar glides between steps.
void LoadingScreen::Update() {
  if (loadingBarFill) loadingBarFill->fillAmount = Mathf::Lerp(loadingBarFill->fillAmount, fillValue, 0.1f);
}

void LoadingScreen::EnableButton() {
  if (tapToContinue) tapToContinue->SetActive(true);
  if (Button* b = Tap()) b->SetEnabled(true);
  if (loadingBar) loadingBar->SetActive(false);
}

void LoadingScreen::ClickLoadingScreen() { gameObject().SetActive(false); }

void LoadingScreen::StopLoading() {
  if (!stopped_) spdlog::error("StopLoading");
  stopped_ = true;
  if (loadingBar) loadingBar->SetActive(false);
  StopAllCoroutines();
}

}  // namespace rr
