/*
 * Runs the tutorial as one coroutine: each step shows a picture, waits a second, then plays the
 * hand's gesture clip for four. Start hides the four pictures first, so that each appears only on
 * its turn. A part left null is skipped and the timing stays the same.
 */
#include "game/menu/HowToPlay.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "game/menu/ScriptClock.h"

namespace rr {

namespace {
void ShowPart(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void PlayOn(GameObject* g, const char* clip) {
  if (!g) return;
  if (auto* a = g->GetComponent<Animation>()) a->Play(clip);
}
// One picture fades out as the next fades in.
void SwapPicture(GameObject* from, GameObject* to) {
  PlayOn(from, "HowToPlayFadeOut");
  // Made active before its fade-in is asked for, as Start left it inactive; `from` is only faded
  // and stays active.
  ShowPart(to, true);
  PlayOn(to, "HowToPlayFadeIn");
}
}  // namespace

// Start runs once, the first time the panel is shown: that is what keeps the tutorial to one
// playing per visit.
void HowToPlay::Start() {
  ShowPart(turn, false);
  ShowPart(jump, false);
  ShowPart(speed, false);
  ShowPart(punch, false);
  HowYoPlayAnimations();
}

void HowToPlay::HowYoPlayAnimations() { StartCoroutine(Timeline()); }

// Four pictures at 1 + 4 s each make 20 s; the last picture and the hand stay up afterwards.
Routine HowToPlay::Timeline() {
  gameObject().SetActive(true);
  ShowTurnImage();
  co_await WaitForSeconds(1);
  ShowHand("Hand_Turn");
  co_await WaitForSeconds(4);
  ShowPart(blackBackgroud, true);
  ShowJumpImage();
  co_await WaitForSeconds(1);
  ShowHand("Hand_Jump");
  co_await WaitForSeconds(4);
  ShowReduceSpeedImage();
  co_await WaitForSeconds(1);
  ShowHand("Hand_ReduceSpeed");
  co_await WaitForSeconds(4);
  ShowPunchImage();
  co_await WaitForSeconds(1);
  ShowHand("Hand_Tap");
  co_await WaitForSeconds(4);
}

void HowToPlay::ShowHand(const char* clip) {
  ShowPart(hand, true);
  PlayOn(hand, clip);
}

void HowToPlay::ShowTurnImage() {
  ShowPart(hand, false);
  ShowPart(turn, true);
  PlayOn(turn, "HowToPlayFadeIn");
}

void HowToPlay::ShowJumpImage() {
  // Otherwise the previous gesture would stay over the new picture for its first second.
  ShowPart(hand, false);
  SwapPicture(turn, jump);
}

void HowToPlay::ShowReduceSpeedImage() {
  ShowPart(hand, false);
  SwapPicture(jump, speed);
}

void HowToPlay::ShowPunchImage() {
  ShowPart(hand, false);
  SwapPicture(speed, punch);
}

}  // namespace rr
