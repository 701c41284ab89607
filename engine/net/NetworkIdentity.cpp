/*
 * Works out who controls a networked object from the room as it is at the moment of asking, and
 * passes remote calls out through the NetworkSystem or in to the object's components. Nothing
 * about control is stored, so a change of host moves room objects to the new host at once.
 */
#include "engine/net/NetworkIdentity.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/net/NetworkSystem.h"

namespace rr {

bool NetworkIdentity::IsMine() const {
  if (!system_) return false;
  NetClient& c = system_->client();
  if (!c.InRoom()) return false;
  return ControllerActorNr() == c.LocalActor();
}

int NetworkIdentity::ControllerActorNr() const {
  if (!isRoomObject) return ownerActorNr;
  NetRoom* room = system_ ? system_->client().CurrentRoom() : nullptr;
  return room ? room->masterClientId : 0;
}

NetPlayer* NetworkIdentity::Owner() const {
  NetRoom* room = system_ ? system_->client().CurrentRoom() : nullptr;
  return room ? room->GetPlayer(ControllerActorNr()) : nullptr;
}

bool NetworkIdentity::SendRpc(const std::string& method, RpcTarget target, const std::vector<Arg>& args, bool keep) {
  if (!system_) {
    spdlog::warn("RPC {}: '{}' is not a network object", method, gameObject().name);
    return false;
  }
  return system_->SendRpc(*this, method, target, args, keep);
}

bool NetworkIdentity::Deliver(const std::string& method, const std::vector<Arg>& args) {
  bool any = false;
  // Listed before any call is made, since a called method may change the object's component list;
  // destroyed() is asked again below for the same reason.
  std::vector<Component*> targets;
  for (auto& c : gameObject().components())
    if (!c->destroyed()) targets.push_back(c.get());
  for (Component* c : targets)
    if (!c->destroyed() && c->CallMethod(method, args)) any = true;
  if (!any) spdlog::error("RPC {}: no component on '{}' takes it", method, gameObject().name);
  return any;
}

}  // namespace rr
