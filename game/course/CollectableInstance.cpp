#include "game/course/CollectableInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/course/CollectableItems.h"
#include "game/course/RoomObjects.h"

namespace rr {

void CollectableInstance::Start() {
  // The point's own mesh marks it in the course data only.
  if (auto* mark = GetComponent<MeshRenderer>()) mark->SetEnabled(false);
  CreateItem();
}

void CollectableInstance::CreateItem() {
  if (randomCollectable) type = Random::Range(1, 2) == 2 ? CollectableType::Coins : CollectableType::Stars;
  if (randomBoost) type = Random::Range(1, 2) == 2 ? CollectableType::Jump : CollectableType::Speed;
  // Made only on the room host; everywhere else nothing comes of it.
  collectableInstance = RoomObjects::Create(ToString(type), transform().position(), transform().rotation());
  isActive = true;
}

void CollectableInstance::Update() {
  if (!RoomObjects::RunHere()) return;
  if (!isActive) {
    if (currentRespawnCounter > respawnTime) {
      CreateItem();
      CheckItem();
      return;
    }
    currentRespawnCounter += Time::deltaTime;
  }
  CheckItem();
}

void CollectableInstance::CheckItem() {
  // The counter is held at zero for as long as the taken item is still there.
  GameObject* item = collectableInstance.get();
  // Asked every frame of the race: the item's component is looked up once per item.
  CollectableItems* items = itemsOf_.get();
  if (!item) items = nullptr;
  else if (!items || &items->gameObject() != item) itemsOf_ = items = item->GetComponent<CollectableItems>();
  if (items && !items->isActive) {
    currentRespawnCounter = 0;
    isActive = false;
  }
}

}  // namespace rr
