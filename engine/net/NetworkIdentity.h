#pragma once
// The network identity of an object made over the network: its view id (unique in the room,
// from the server-given block of its creator), its owner, and whether this client controls it.
// Remote calls go by method name to the methods registered for the object's components.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "server/Protocol.h"

namespace rr {

class NetPlayer;
class NetworkObservable;
class NetworkSystem;
using RpcTarget = proto::RpcTarget;

class NetworkIdentity : public Component {
 public:
  int viewID = 0;            // set by the networking service when the object is made
  int ownerActorNr = 0;      // the creating player's actor number
  bool isRoomObject = false;  // owned by the room, controlled by whoever is host
  uint32_t sceneGeneration = 0;  // the room's scene load it was made for

  int ViewID() const { return viewID; }
  // Controlled by this client: its own player object, or a room object while this client is host.
  bool IsMine() const;
  bool IsRoomObject() const { return isRoomObject; }
  NetPlayer* Owner() const;
  // The actor that currently controls the object (the host for room objects).
  int ControllerActorNr() const;

  // All: this client runs it at once, the others when it arrives. AllViaServer: everybody,
  // this client too, when the server hands it back, in the same order everywhere.
  template <class... A>
  bool RPC(const std::string& method, RpcTarget target, A&&... args) {
    return SendRpc(method, target, std::vector<Arg>{Arg(std::forward<A>(args))...});
  }
  // The same, and the server keeps this object's last call of that name for players who join
  // later: a set-up call that must reach every copy, whenever it was made.
  template <class... A>
  bool KeptRPC(const std::string& method, RpcTarget target, A&&... args) {
    return SendRpc(method, target, std::vector<Arg>{Arg(std::forward<A>(args))...}, true);
  }
  bool SendRpc(const std::string& method, RpcTarget target, const std::vector<Arg>& args, bool keep = false);
  // Runs a remote call on this object's components; false if none has the method.
  bool Deliver(const std::string& method, const std::vector<Arg>& args);

 private:
  friend class NetworkSystem;
  NetworkSystem* system_ = nullptr;
  // The object's components that stream state, in component order: found again only when the
  // components change (a dozen casts per object, twenty times a second, added up).
  struct Observed {
    const Component* component;
    NetworkObservable* observable;
  };
  std::vector<Observed> observed_;
  uint32_t observedVersion_ = 0;  // the object's componentsVersion() when observed_ was found
  bool observedKnown_ = false;
};

}  // namespace rr
