/*
 * Drives the boost panel from two timers, maxTime and currentTime. StartBoost fills both and shows
 * the panel, Update counts down and hides it through EndBoost, and Start uses the same EndBoost so
 * the display begins hidden. Each widget is null-checked, so a scene may leave some out.
 */
#include "game/character/BoostUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rr {

namespace {
constexpr Color kSpeedTint{61 / 255.f, 132 / 255.f, 164 / 255.f, 1};
constexpr Color kJumpTint{226 / 255.f, 72 / 255.f, 152 / 255.f, 1};
}  // namespace

void BoostUI::Start() { EndBoost(); }

void BoostUI::StartBoost(CollectableType type, float length) {
  isActive = true;
  if (boost) boost->SetActive(true);
  if (time) time->gameObject().SetActive(true);
  maxTime = currentTime = length;
  switch (type) {
    case CollectableType::Speed:
      if (currentIcon) currentIcon->SetSprite(speedIcon);
      if (background) background->color = kSpeedTint;
      break;
    case CollectableType::Jump:
      if (currentIcon) currentIcon->SetSprite(jumpIcon);
      if (background) background->color = kJumpTint;
      break;
    default: break;  // not a boost: the panel keeps its last look
  }
}

void BoostUI::EndBoost() {
  isActive = false;
  if (boost) boost->SetActive(false);
  if (time) time->gameObject().SetActive(false);
}

void BoostUI::Update() {
  // Checked before the text is written, so the label never reads below zero while shown.
  if (isActive && currentTime < 0) EndBoost();
  if (time) time->SetText(FormatSeconds(currentTime));
  // The guard avoids dividing by zero before a length is set. With a length of 5 and 3 s left the
  // fill is 0.6.
  if (timeFill && maxTime > 0) timeFill->SetFillAmount(currentTime / maxTime);
  // Subtracted last, so the first frame shows the full length. It keeps running while hidden;
  // StartBoost overwrites it.
  currentTime -= Time::deltaTime;
}

std::string BoostUI::FormatSeconds(float seconds) { return std::to_string(std::lround(seconds)); }

}  // namespace rr
