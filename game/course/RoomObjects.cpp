/*
 * Routes creation, removal and method calls either through the network or straight to local
 * objects. Create decides by whether there is a room, while Remove and CallAll also look at the
 * object itself through NetworkCopy, so a plain local object is handled on this device even during
 * a room.
 */
#include "game/course/RoomObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"

namespace rr {

namespace {
// Made over the network (the networking service gave it a view), not just carrying an identity.
NetworkIdentity* NetworkCopy(const GameObject& obj) {
  auto* id = obj.GetComponent<NetworkIdentity>();
  return id && id->viewID != 0 ? id : nullptr;
}
}  // namespace

bool RoomObjects::RunHere() { return !Network::InRoom() || Network::IsMasterClient(); }

GameObject* RoomObjects::Create(const std::string& templateName, const Vector3& position, const Quaternion& rotation) {
  if (!Network::InRoom()) return Instantiate(templateName, position, rotation);
  if (!Network::IsMasterClient()) return nullptr;
  return Network::InstantiateRoomObject(templateName, position, rotation);
}

void RoomObjects::Remove(GameObject* obj) {
  // Null and already destroyed objects are accepted, so removing something twice does nothing the
  // second time.
  if (!obj || obj->destroyed()) return;
  NetworkIdentity* id = NetworkCopy(*obj);
  if (!id) {
    Destroy(obj);
    return;
  }
  if (id->IsMine()) Network::Destroy(obj);
}

bool RoomObjects::CallAll(Component& self, const std::string& method, const std::vector<Arg>& args) {
  GameObject& obj = self.gameObject();
  if (NetworkIdentity* id = NetworkCopy(obj); id && Network::InRoom()) {
    return id->SendRpc(method, RpcTarget::AllViaServer, args);
  }
  // The list is copied first because a called method may add components, which would upset a loop
  // over the live one. The destroyed check is repeated below for a component that an earlier call
  // destroyed.
  std::vector<Component*> targets;
  for (auto& c : obj.components())
    if (!c->destroyed()) targets.push_back(c.get());
  bool any = false;
  for (Component* c : targets)
    if (!c->destroyed() && c->CallMethod(method, args)) any = true;
  return any;
}

}  // namespace rr
