/*
 * Each gesture method builds a trigger name, with a drawn number where there are variants, and
 * passes it through one helper to the Animator that Start looks up; the circle and label are
 * switched as a pair.
 */
#include "game/menu/MenuPlayer.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace rr {

void MenuPlayer::Start() { animator = GetComponent<Animator>(); }

void MenuPlayer::Gesture(const std::string& trigger) {
  // Without an Animator, as before Start has run, the request is dropped and not kept for later.
  if (animator) animator->SetTrigger(trigger);
}

void MenuPlayer::RandomWaitingAnimation() { Gesture("Waiting" + std::to_string(Random::Range(1, 5))); }
void MenuPlayer::RandomHelloAnimation() { Gesture("Hello1"); }
// With both ends of the range included, 2 and 3 both give "Victory3".
void MenuPlayer::RandomVictoryAnimation() { Gesture(Random::Range(1, 3) == 1 ? "Victory1" : "Victory3"); }
void MenuPlayer::RandomDefeatAnimation() { Gesture("Defeat" + std::to_string(Random::Range(1, 3))); }
void MenuPlayer::RandomBuyAnimation() { Gesture("Buy2"); }
void MenuPlayer::RandomSelectAnimation() { Gesture("Select" + std::to_string(Random::Range(1, 2))); }
void MenuPlayer::RandomPlayAnimation() { Gesture("Play" + std::to_string(Random::Range(1, 2))); }

void MenuPlayer::Shop() {
  if (circle) circle->SetActive(false);
  if (canvas) canvas->SetActive(false);
}

void MenuPlayer::Main() {
  if (circle) circle->SetActive(true);
  if (canvas) canvas->SetActive(true);
}

}  // namespace rr
