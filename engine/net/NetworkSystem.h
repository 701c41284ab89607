#pragma once
// The networking service inside one world: owns the world's NetClient, delivers its events in
// the frame's network phase (held while a scene load is pending, so they reach the new scene
// once it has started), keeps the network objects by view id, follows the host's scene, and
// sends the replicated state of the objects this client controls at a fixed rate.
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/WorldSystem.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetworkIdentity.h"

namespace rr {

class World;
class NetworkCallbacks;

struct NetworkSettings {
  float sendRate = 20;              // Hz (of the server clock): state messages per second from the controlling client
  bool automaticallySyncScene = false;  // follow the host's scene loads (and the room's scene on join)
  // µs of wall time between two services of the transport; 0 = every frame. A headless client
  // running far faster than real time sets it, or socket calls that find nothing new dominate.
  int minServiceIntervalUs = 0;
};

class NetworkSystem : public WorldSystem {
 public:
  explicit NetworkSystem(World& world);
  ~NetworkSystem() override;
  int Priority() const override { return -50; }  // after input, before everybody else

  NetClient& client() { return *client_; }
  NetworkSettings settings;

  void FrameBegin() override;
  void FrameEnd() override;
  void ObjectDestroyed(GameObject& obj) override;

  // Network objects. Null (logged) outside a room, for an unknown template, or for a room
  // object while this client is not the host.
  GameObject* Instantiate(const std::string& templateName, const Vector3& pos, const Quaternion& rot, bool roomObject);
  // Only the owner, or the host for room objects; refused (logged) otherwise.
  bool Destroy(GameObject* obj);
  bool SendRpc(NetworkIdentity& id, const std::string& method, RpcTarget target, const std::vector<Arg>& args,
               bool keepForLateJoiners = false);
  // The host's load takes the room along; anybody else only loads for itself.
  void LoadLevel(const std::string& scene);
  NetworkIdentity* Find(int viewId) const;
  size_t objectCount() const { return objects_.size(); }
  // The room's scene load this world is in (or heading for): objects made here carry it, and
  // objects announced for a later one wait until this world has loaded that scene.
  uint32_t sceneGeneration() const { return sceneGeneration_; }

  // Delivers the queued events now (FrameBegin does this every frame).
  void DispatchEvents();

 private:
  // An object announced for a scene this world has not loaded yet, with the calls made on it and
  // its owner's property updates since.
  struct PendingSpawn {
    proto::InstantiateMsg spawn;
    int ownerActor = 0;
    std::vector<NetEvent> calls;
  };
  GameObject* Spawn(const proto::InstantiateMsg& spawn, int ownerActor);
  void SpawnOrHold(const proto::InstantiateMsg& spawn, int ownerActor);
  // Spawns the held objects of the scene this world is now in (and their calls); drops older ones.
  void ReleasePending();
  PendingSpawn* FindPending(int viewId);
  void DeliverRpc(NetEvent& ev);
  void Dispatch(NetEvent& ev);
  void ApplyState(const proto::StateEntry& e);
  void SendStates();
  static const std::vector<NetworkIdentity::Observed>& Observables(NetworkIdentity& id);
  void DestroyAllNetworkObjects();
  // Objects of scene loads before `generation` (the scene they belong to is being left).
  void DestroyNetworkObjectsBefore(uint32_t generation);
  template <class Fn>
  void ForEachListener(Fn&& fn);

  World& world_;
  std::unique_ptr<NetClient> client_;
  long long lastServiceUs_ = 0;
  std::map<int, Ref<NetworkIdentity>> objects_;
  std::vector<proto::StateEntry> batch_;  // the last send's, kept with its blobs' capacity
  std::vector<PendingSpawn> pending_;
  uint32_t sceneGeneration_ = 0;
  uint32_t nextSendAt_ = 0;  // server ms of the next state send
};

}  // namespace rr
