#pragma once
// The course's side of the room: whether this device runs the room's objects, and how it makes,
// removes and tells them things. In a room the host does all of it and the server carries it to
// the others; with no room at all (the gym opened on its own, tests) this device is the whole room
// and makes plain local objects, so the course behaves the same with or without a server.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace rr {

class Component;
class GameObject;

class RoomObjects {
 public:
  // The room host, or a device in no room.
  static bool RunHere();
  // A room-owned network object made by the host, which the server makes on every client; a local
  // instance outside a room; null on any other client, which receives the host's instead.
  static GameObject* Create(const std::string& templateName, const Vector3& position, const Quaternion& rotation);
  // Removes an object everywhere: the host's request over the network, a local object at once.
  // Another client's request would be refused by the server, so it sends none: the host's
  // removal reaches it.
  static void Remove(GameObject* obj);
  // A call to every copy of `self`'s object, the sender's included, in the order the server hands
  // it out; outside a room (or on an object not made over the network) it runs here at once.
  // False when nothing was sent or run (another client's copy may not speak for the room).
  static bool CallAll(Component& self, const std::string& method, const std::vector<Arg>& args = {});
};

}  // namespace rr
