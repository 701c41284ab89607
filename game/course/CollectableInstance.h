#pragma once
// A pick-up point in a section, shown in the course data by a small mesh that the race hides. On
// the room host it makes its item as a room object, watches it, and makes a new one (of a newly
// drawn kind where a random flag is set) `respawnTime` seconds after the taken one is gone, about
// 1 s + respawnTime after it was taken. Other clients' points keep no item and do nothing.
// A point in a hidden section never starts, so it makes nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/common/CollectableType.h"

namespace rr {

class GameObject;
class CollectableItems;

class CollectableInstance : public Component {
 public:
  CollectableType type = CollectableType::Coins;  // the kind made; redrawn under a random flag
  float respawnTime = 0;             // s waited before a taken item is replaced
  float currentRespawnCounter = 0;   // s waited so far
  bool randomCollectable = false;    // coins or stars at random before each item
  bool randomBoost = false;          // speed or jump at random; drawn after the above, so it wins
  bool isActive = false;             // an item is out (or the point waits to replace one)
  Ref<GameObject> collectableInstance;  // the item made last

  void Start() override;
  void Update() override;
  void CreateItem();

 private:
  void CheckItem();
  Ref<CollectableItems> itemsOf_;  // the item's own component, kept while it is the same item
};

}  // namespace rr
