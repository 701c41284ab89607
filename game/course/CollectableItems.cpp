/*
 * Turns a racer's touch into a clip, a delayed removal and a payment. OnTriggerEnter filters the
 * contact, starts RemoveLater once, then calls PayOut for a local racer that paid_ doesn't hold
 * yet. CollectableInstance polls isActive from outside to learn that the item was taken, so the
 * flag has to go false at the touch, while the object still exists.
 */
#include "game/course/CollectableItems.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerMovement.h"
#include "game/common/Effects.h"
#include "game/course/RoomObjects.h"
#include "game/profile/Variables.h"
#include "game/race/UI_Race.h"
#include "game/sound/AudioManager.h"

namespace rr {

namespace {
constexpr float kTurnPerFrame = 2;  // degrees

void ShowBoost(CollectableType type, float time) {
  if (GameObject* g = GameObject::Find("GameManager"))
    if (auto* ui = g->GetComponent<UI_Race>()) ui->ShowBoostIcon(type, time);
}
}  // namespace

void CollectableItems::Update() {
  // The same small turn every frame, for every pick-up of the course: made once.
  static const Quaternion kTurn = Quat::Euler(0, kTurnPerFrame, 0);
  // Multiplying on the right turns the item about its own y axis. The step is per frame, not per
  // second: a full turn takes 180 frames, about 3 s at 60 frames per second.
  if (RoomObjects::RunHere()) transform().SetLocalRotation(transform().localRotation() * kTurn);
}

void CollectableItems::OnTriggerEnter(Collider& other) {
  isActive = other.gameObject().CompareTag("Player");
  if (!isActive) return;
  if (auto* clip = GetComponent<Animation>()) clip->Play(kTakenClip);
  isActive = false;
  // A second racer within the wait replays the clip, but starts neither another removal nor
  // another sparkle.
  if (!removing_) {
    removing_ = true;
    StartCoroutine(RemoveLater());
    Effects::PickupSparkle(transform().position());
  }
  auto* racer = other.gameObject().GetComponent<PlayerMovement>();
  if (!racer || racer->isEnemy) return;
  if (std::find(paid_.begin(), paid_.end(), racer) != paid_.end()) return;
  paid_.emplace_back(racer);
  PayOut(*racer);
}

Routine CollectableItems::RemoveLater() {
  co_await WaitForSeconds(kRemoveAfter);
  RoomObjects::Remove(&gameObject());
}

void CollectableItems::PayOut(PlayerMovement& racer) {
  // The sound is optional: without an audio manager the payment still goes through.
  AudioManager* audio = AudioManager::Find();
  switch (type) {
    case CollectableType::Speed:
      racer.BoostSpeed(value, tiempoBoost);
      ShowBoost(CollectableType::Speed, tiempoBoost);
      if (audio) audio->SpeedBoost();
      break;
    case CollectableType::Jump:
      racer.BoostJump(value, tiempoBoost);
      ShowBoost(CollectableType::Jump, tiempoBoost);
      if (audio) audio->JumpBoost();
      break;
    case CollectableType::Coins:
      if (audio) audio->CoinsCollect();
      Variables::coins += value;
      Variables::Save();
      break;
    case CollectableType::Stars:
      if (audio) audio->StarsCollect();
      Variables::stars += value;
      Variables::Save();
      break;
  }
}

}  // namespace rr
