/*
 * Keeps this device's networked objects in step with the room: events from the client become
 * spawns, remote calls, scene loads and callbacks, and the states of controlled objects go out in
 * batches. FrameBegin services the client and dispatches what has arrived; FrameEnd sends states
 * and services it again. objects_ maps view ids to identities, while pending_ holds spawns made
 * for a scene this device has not reached, with the calls that followed them. sceneGeneration_
 * decides between the two, so it has to move with scene loads, joins and leaves.
 */
#include "engine/net/NetworkSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkObservable.h"

namespace rr {

using namespace proto;

namespace {
Value ToValue(const Arg& a) {
  return std::visit([](auto& v) -> Value { return v; }, a.v);
}
Arg ToArg(const Value& v) {
  return std::visit([](auto& x) -> Arg {
    using T = std::decay_t<decltype(x)>;
    if constexpr (std::is_same_v<T, int32_t>) return Arg(static_cast<int>(x));
    else return Arg(x);
  }, v);
}
}  // namespace

NetworkSystem::NetworkSystem(World& world) : world_(world), client_(std::make_unique<NetClient>()) {}

NetworkSystem::~NetworkSystem() = default;

template <class Fn>
void NetworkSystem::ForEachListener(Fn&& fn) {
  // Collected first: a callback may create or destroy objects.
  std::vector<std::pair<Ref<Component>, NetworkCallbacks*>> targets;
  for (auto& o : world_.objects())
    if (!o->destroyed() && o->activeInHierarchy())
      for (auto& c : o->components())
        if (auto* cb = dynamic_cast<NetworkCallbacks*>(c.get())) targets.emplace_back(c.get(), cb);
  // Checked again just before each call: a listener that an earlier callback destroyed or disabled
  // is skipped, and cb is used only once its Ref has proved the component is still there.
  for (auto& [ref, cb] : targets)
    if (ref && ref->isActiveAndEnabled()) fn(*cb);
}

void NetworkSystem::FrameBegin() {
  long long nowUs = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now().time_since_epoch()).count();
  // An interval of 0 or less services every frame. With 2000, after a service at 10000 us, a frame
  // at 11500 skips it and one at 12000 does not. Events are dispatched either way, as FrameEnd's
  // unthrottled Service may have queued some.
  if (settings.minServiceIntervalUs <= 0 || nowUs - lastServiceUs_ >= settings.minServiceIntervalUs) {
    lastServiceUs_ = nowUs;
    client_->Service();
  }
  DispatchEvents();
}

void NetworkSystem::DispatchEvents() {
  // A scene load in flight holds everything back until the new scene has started.
  while (!world_.sceneLoadPending()) {
    // Repeated before every event, because the one just dispatched may have raised
    // sceneGeneration_. Held objects are then made in the new scene before later events that refer
    // to them.
    ReleasePending();
    auto ev = client_->NextEvent();
    if (!ev) break;
    Dispatch(*ev);
  }
}

// With sceneGeneration_ at 3, a spawn of generation 2 is dropped, 3 is made now and 4 waits in
// pending_. A view id already live or waiting is refused, so objects_ keeps one object per id.
void NetworkSystem::SpawnOrHold(const InstantiateMsg& spawn, int ownerActor) {
  if (Find(spawn.viewId) || FindPending(spawn.viewId)) {
    spdlog::warn("view {} made twice; second ignored", spawn.viewId);
    return;
  }
  if (spawn.sceneGeneration < sceneGeneration_) {
    spdlog::info("view {} belongs to a scene this room has left; ignored", spawn.viewId);
    return;
  }
  // Made by a device that is already in the scene this one is about to load: kept for that scene.
  if (spawn.sceneGeneration > sceneGeneration_) pending_.push_back({spawn, ownerActor, {}});
  else Spawn(spawn, ownerActor);
}

NetworkSystem::PendingSpawn* NetworkSystem::FindPending(int viewId) {
  for (auto& p : pending_)
    if (p.spawn.viewId == viewId) return &p;
  return nullptr;
}

void NetworkSystem::ReleasePending() {
  if (pending_.empty()) return;
  // Moved out of pending_ first, since Spawn and Dispatch run game code and Dispatch itself can
  // change pending_. Entries for a generation already passed are dropped along with their calls.
  std::vector<PendingSpawn> due;
  std::erase_if(pending_, [&](PendingSpawn& p) {
    if (p.spawn.sceneGeneration > sceneGeneration_) return false;
    if (p.spawn.sceneGeneration == sceneGeneration_) due.push_back(std::move(p));
    return true;
  });
  for (auto& p : due) {
    Spawn(p.spawn, p.ownerActor);
    // Replayed in order of arrival, after the object exists. A property update can be held again
    // here if the same player has another object waiting for a still later scene.
    for (auto& ev : p.calls) Dispatch(ev);
  }
}

void NetworkSystem::DeliverRpc(NetEvent& ev) {
  NetworkIdentity* id = Find(ev.viewId);
  if (!id) {
    if (PendingSpawn* p = FindPending(ev.viewId)) p->calls.push_back(ev);
    else spdlog::warn("RPC {} for unknown view {}", ev.text, ev.viewId);
    return;
  }
  std::vector<Arg> args;
  for (auto& v : ev.args) args.push_back(ToArg(v));
  id->Deliver(ev.text, args);
}

void NetworkSystem::Dispatch(NetEvent& ev) {
  using T = NetEvent::Type;
  NetRoom* room = client_->CurrentRoom();
  switch (ev.type) {
    case T::ConnectedToMaster: ForEachListener([](NetworkCallbacks& c) { c.OnConnectedToMaster(); }); break;
    case T::Disconnected:
      DestroyAllNetworkObjects();
      pending_.clear();
      sceneGeneration_ = 0;
      ForEachListener([&](NetworkCallbacks& c) { c.OnDisconnected(ev.cause); });
      break;
    case T::JoinedRoom:
      pending_.clear();
      sceneGeneration_ = ev.sceneGeneration;
      // The load is requested before the callbacks, so listeners hear OnJoinedRoom in the old
      // scene, and events after this one wait until the new scene has started.
      if (settings.automaticallySyncScene && !ev.text.empty() && ev.text != world_.activeSceneName())
        world_.LoadSceneAsync(ev.text);
      ForEachListener([](NetworkCallbacks& c) { c.OnJoinedRoom(); });
      break;
    case T::JoinRandomFailed:
      ForEachListener([&](NetworkCallbacks& c) { c.OnJoinRandomFailed(ev.code, ev.text); });
      break;
    case T::CreateRoomFailed:
      ForEachListener([&](NetworkCallbacks& c) { c.OnCreateRoomFailed(ev.code, ev.text); });
      break;
    case T::LeftRoom:
      DestroyAllNetworkObjects();
      pending_.clear();
      sceneGeneration_ = 0;
      ForEachListener([](NetworkCallbacks& c) { c.OnLeftRoom(); });
      break;
    case T::PlayerEntered:
      if (NetPlayer* p = room ? room->GetPlayer(ev.actor) : nullptr)
        ForEachListener([&](NetworkCallbacks& c) { c.OnPlayerEnteredRoom(*p); });
      break;
    case T::PlayerLeft:
      if (ev.player) ForEachListener([&](NetworkCallbacks& c) { c.OnPlayerLeftRoom(*ev.player); });
      break;
    case T::MasterClientSwitched:
      if (NetPlayer* p = room ? room->GetPlayer(ev.actor) : nullptr)
        ForEachListener([&](NetworkCallbacks& c) { c.OnMasterClientSwitched(*p); });
      break;
    case T::PlayerPropertiesUpdate: {
      // What a player announces about an object of theirs that waits for its scene waits with it.
      auto held = std::find_if(pending_.begin(), pending_.end(),
                               [&](auto& p) { return !p.spawn.roomOwned && p.ownerActor == ev.actor; });
      // Attached to the first waiting object only, so that listeners hear the update once however
      // many objects the player has waiting.
      if (held != pending_.end()) {
        held->calls.push_back(ev);
        break;
      }
      if (NetPlayer* p = room ? room->GetPlayer(ev.actor) : nullptr)
        ForEachListener([&](NetworkCallbacks& c) { c.OnPlayerPropertiesUpdate(*p, ev.changed); });
      break;
    }
    case T::RoomPropertiesUpdate:
      ForEachListener([&](NetworkCallbacks& c) { c.OnRoomPropertiesUpdate(ev.changed); });
      break;
    case T::Rpc: DeliverRpc(ev); break;
    case T::Instantiate: SpawnOrHold(ev.spawn, ev.actor); break;
    case T::Destroy:
      // An object destroyed while still waiting is dropped with its held calls and is not made at
      // all.
      std::erase_if(pending_, [&](auto& p) { return p.spawn.viewId == ev.viewId; });
      if (NetworkIdentity* id = Find(ev.viewId)) {
        // This player's own objects go only when this client says so, and the server never hands
        // that back: whoever else asks is not followed (the race would lose its own racer).
        if (!id->isRoomObject && id->ownerActorNr == client_->LocalActor()) {
          spdlog::warn("destroy of view {}, an object of this player's, from the server; ignored", ev.viewId);
          break;
        }
        objects_.erase(ev.viewId);
        world_.Destroy(&id->gameObject());
      }
      break;
    case T::LoadLevel:
      if (settings.automaticallySyncScene) {
        // Spares objects of the arriving generation: a device that went ahead through LoadLevel
        // has already stamped its new objects with that number.
        DestroyNetworkObjectsBefore(ev.sceneGeneration);
        // A device already in that scene (it went ahead on its own timer) stays in it, with
        // what it made there.
        if (ev.text != world_.activeSceneName()) world_.LoadSceneAsync(ev.text);
      }
      // Taken over even when scenes are not synced; otherwise spawns for the new generation would
      // stay in pending_.
      sceneGeneration_ = ev.sceneGeneration;
      break;
    case T::State:
      for (auto& e : ev.states) ApplyState(e);
      break;
    case T::Refused:  // logged by the client
      // For a refusal, the event's viewId field carries the operation's message number.
      ForEachListener([&](NetworkCallbacks& c) { c.OnOperationRefused(ev.viewId, ev.code, ev.text); });
      break;
    case T::Redirected: break;  // only for clients that follow redirects by hand
  }
}

GameObject* NetworkSystem::Spawn(const InstantiateMsg& s, int ownerActor) {
  // The identity is filled in before anybody's Awake, so Awake already knows who owns the object.
  world_.BeginLoad();
  Vector3 pos{s.position.x, s.position.y, s.position.z};
  // The components go w first, matching the order Instantiate uses when it fills the message.
  Quaternion rot{s.rotation.w, s.rotation.x, s.rotation.y, s.rotation.z};
  GameObject* obj = world_.Instantiate(s.templateName, pos, rot);
  if (obj) {
    auto* id = obj->GetComponent<NetworkIdentity>();
    // A template without an identity gets one here, so whatever is spawned can be found by view
    // id.
    if (!id) id = obj->AddComponent<NetworkIdentity>();
    id->viewID = s.viewId;
    id->ownerActorNr = ownerActor;
    id->isRoomObject = s.roomOwned;
    id->sceneGeneration = s.sceneGeneration;
    id->system_ = this;
    objects_[s.viewId] = Ref<NetworkIdentity>(id);
  } else {
    spdlog::error("network object {}: no template '{}'", s.viewId, s.templateName);
  }
  world_.EndLoad();
  return obj;
}

// Makes the object here first and tells the others only if that worked, so an unknown template
// name is not announced. The message carries sceneGeneration_, by which receivers still in the
// previous scene know to hold the object back. A view id of 0 counts as failure.
GameObject* NetworkSystem::Instantiate(const std::string& templateName, const Vector3& pos, const Quaternion& rot,
                                       bool roomObject) {
  if (!client_->InRoom()) {
    spdlog::error("Instantiate {}: not in a room", templateName);
    return nullptr;
  }
  if (roomObject && !client_->IsMasterClient()) {
    spdlog::error("InstantiateRoomObject {}: only the host creates room objects", templateName);
    return nullptr;
  }
  InstantiateMsg m;
  m.viewId = client_->AllocateViewId();
  m.templateName = templateName;
  m.position = {pos.x, pos.y, pos.z};
  m.rotation = {rot.w, rot.x, rot.y, rot.z};
  m.roomOwned = roomObject;
  m.sceneGeneration = sceneGeneration_;
  if (m.viewId == 0) return nullptr;
  GameObject* obj = Spawn(m, client_->LocalActor());
  if (obj) client_->SendInstantiate(m);
  return obj;
}

bool NetworkSystem::Destroy(GameObject* obj) {
  auto* id = obj ? obj->GetComponent<NetworkIdentity>() : nullptr;
  if (!id || !Find(id->viewID)) {
    spdlog::warn("Destroy: '{}' is not a network object", obj ? obj->name : "null");
    return false;
  }
  if (!id->IsMine()) {
    spdlog::warn("Destroy of view {} refused: neither its owner nor the host for a room object", id->viewID);
    return false;
  }
  // The server does not hand this back to the sender, so the local copy has to be removed here as
  // well.
  client_->SendDestroy(id->viewID);
  objects_.erase(id->viewID);
  world_.Destroy(obj);
  return true;
}

bool NetworkSystem::SendRpc(NetworkIdentity& id, const std::string& method, RpcTarget target, const std::vector<Arg>& args,
                            bool keepForLateJoiners) {
  if (!id.IsMine()) {
    spdlog::warn("RPC {} on view {} refused: this client does not control it", method, id.viewID);
    return false;
  }
  std::vector<Value> values;
  for (auto& a : args) values.push_back(ToValue(a));
  // If the client does not take the message, the call does not run here either, so false means no
  // local effect. AllViaServer is left out below because it comes back as an Rpc event.
  if (!client_->SendRpc(id.viewID, method, target, values, keepForLateJoiners)) return false;
  if (target == RpcTarget::All) id.Deliver(method, args);
  return true;
}

// For a client that is not host, the new number is counted from the room's, not from
// sceneGeneration_: with the room at 2, a first and a second early call both give 3. Objects made
// there carry 3, others hold them until they reach 3, and the host's load event of generation 3
// leaves them alive.
void NetworkSystem::LoadLevel(const std::string& scene) {
  if (client_->IsMasterClient()) {
    client_->SendLoadLevel(scene);
    sceneGeneration_ = client_->CurrentRoom()->sceneGeneration;
    DestroyNetworkObjectsBefore(sceneGeneration_);
  } else if (NetRoom* room = client_->CurrentRoom()) {
    // Ahead of the host's load, which is on its way: what this device makes there belongs to it.
    sceneGeneration_ = room->sceneGeneration + 1;
  }
  world_.LoadSceneAsync(scene);
}

NetworkIdentity* NetworkSystem::Find(int viewId) const {
  auto it = objects_.find(viewId);
  return it == objects_.end() ? nullptr : it->second.get();
}

void NetworkSystem::ObjectDestroyed(GameObject& obj) {
  if (auto* id = obj.GetComponent<NetworkIdentity>()) {
    auto it = objects_.find(id->viewID);
    // The entry goes only if it still points to this very identity, so the end of an old object
    // cannot unregister a newer one under the same view id.
    if (it != objects_.end() && it->second.get() == id) objects_.erase(it);
  }
}

void NetworkSystem::DestroyAllNetworkObjects() {
  for (auto& [viewId, ref] : objects_)
    if (ref) world_.Destroy(&ref->gameObject());
  objects_.clear();
}

void NetworkSystem::DestroyNetworkObjectsBefore(uint32_t generation) {
  std::erase_if(objects_, [&](auto& entry) {
    NetworkIdentity* id = entry.second.get();
    // Called with 4, this removes objects of generations 2 and 3 and keeps those of 4. Entries
    // whose object is already gone are cleared out too.
    if (id && id->sceneGeneration >= generation) return false;
    if (id) world_.Destroy(&id->gameObject());
    return true;
  });
}

// ---- replicated state ----

void NetworkSystem::FrameEnd() {
  if (client_->InRoom() && settings.sendRate > 0) {
    // Send ticks sit on the server clock's grid, so every client of a room sends in the same
    // moment and the server's relay to each receiver leaves in one datagram, not one per sender.
    const uint32_t interval = std::max<uint32_t>(1, static_cast<uint32_t>(1000.f / settings.sendRate));
    const uint32_t now = client_->ServerTimestamp();
    // At a sendRate of 20 the interval is 50 ms: at 1234 the next tick becomes 1250. The signed
    // difference survives the clock's wrap: a tick at 4294967290 and a now of 10 give 16, so it is
    // due. The second test catches a clock that moved back: with the tick at 1250 and now at 100,
    // waiting would stop the stream for 1150 ms, so it sends at once and sets 150.
    if (static_cast<int32_t>(now - nextSendAt_) >= 0 || static_cast<int32_t>(nextSendAt_ - now) > static_cast<int32_t>(interval)) {
      nextSendAt_ = (now / interval + 1) * interval;
      SendStates();
    }
  }
  client_->Service();
  // What this frame sent is answered before the next frame's network phase reads the replies.
  Network::PollEmbeddedServer();
}

const std::vector<NetworkIdentity::Observed>& NetworkSystem::Observables(NetworkIdentity& id) {
  const GameObject& obj = id.gameObject();
  // The known flag is needed besides the version, whose starting 0 could equal the object's own.
  // The returned list lives in the identity and a later call may rebuild it, so callers should not
  // keep it.
  if (!id.observedKnown_ || id.observedVersion_ != obj.componentsVersion()) {
    id.observed_.clear();
    for (auto& c : obj.components())
      if (auto* o = dynamic_cast<NetworkObservable*>(c.get())) id.observed_.push_back({c.get(), o});
    id.observedVersion_ = obj.componentsVersion();
    id.observedKnown_ = true;
  }
  return id.observed_;
}

void NetworkSystem::SendStates() {
  // Entries and their blobs are rewritten in place each tick: the same objects send every time.
  size_t used = 0;
  const uint32_t now = client_->ServerTimestamp();
  for (auto& [viewId, ref] : objects_) {
    NetworkIdentity* id = ref.get();
    if (!id || !id->IsMine() || !id->gameObject().activeInHierarchy()) continue;
    if (used == batch_.size()) batch_.emplace_back();
    StateEntry& entry = batch_[used];
    Writer w(std::move(entry.blob));
    // The send time leads the blob and ApplyState reads it back first; the two must change
    // together.
    w.U32(now);
    bool any = false;
    for (const auto& o : Observables(*id))
      if (!o.component->destroyed()) {
        o.observable->WriteState(w);
        any = true;
      }
    entry.blob = w.TakeData();
    // An oversized state is left out whole, since a cut one could not be read. used stays put, so
    // the next object takes over this slot.
    if (!any || entry.blob.size() > kMaxStateBlob) continue;
    entry.viewId = viewId;
    ++used;
  }
  // Drops slots left from a larger tick: after five objects last time and three now, two old
  // states would otherwise go out again.
  batch_.resize(used);
  if (!batch_.empty()) client_->SendState(batch_);
}

void NetworkSystem::ApplyState(const StateEntry& e) {
  // A state for an unknown or waiting view is dropped rather than held as calls are, since later
  // ticks bring newer ones.
  NetworkIdentity* id = Find(e.viewId);
  if (!id || id->IsMine()) return;  // our own objects are never driven by others
  Reader r(e.blob.data(), e.blob.size());
  uint32_t sentAt = r.U32();
  // The blob has no marks between components, so each must read exactly what its WriteState wrote,
  // in the same order. Once the reader has failed, the remaining components keep the state they
  // had.
  for (const auto& o : Observables(*id))
    if (r.ok()) o.observable->ReadState(r, sentAt);
}

}  // namespace rr
