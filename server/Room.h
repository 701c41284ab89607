#pragma once
// One room on the server: its players in join order, the host, properties, the cached network
// objects a late joiner must be given, and the scene the host loaded. Pure state: the server
// decides who may do what and sends the events; the room keeps the books.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/Protocol.h"
#include "server/ViewIndex.h"

namespace rr {

struct RoomPlayer {
  int32_t actor = 0;
  uint32_t session = 0;  // the server's connection id
  std::string userId;
  proto::Props props;
  // The updates that made `props`, oldest first, each without the keys later ones set again: a
  // joiner replays them and sees the same groups of keys the others saw (a set-up, then a ready).
  std::vector<proto::Props> updates;
};

struct KeptCall {
  std::string method;
  std::vector<uint8_t> event;  // the RpcEvent as it was relayed
};

struct RoomObject {
  proto::InstantiateMsg spawn;
  int32_t ownerActor = 0;  // creator; room objects are controlled by whoever is host
  std::vector<KeptCall> calls;  // the last kept call of each name, for late joiners
};

class Room {
 public:
  Room(uint32_t id, const proto::CreateRoomMsg& options, std::string gameVersion);

  uint32_t id() const { return id_; }
  const std::string& name() const { return options_.name; }
  const proto::CreateRoomMsg& options() const { return options_; }
  const std::string& gameVersion() const { return gameVersion_; }
  const std::vector<RoomPlayer>& players() const { return players_; }
  int playerCount() const { return static_cast<int>(players_.size()); }
  bool empty() const { return players_.empty(); }
  int32_t hostActor() const { return hostActor_; }
  const std::string& scene() const { return scene_; }
  // How many scene loads the room has seen: each load starts a new generation of objects.
  uint32_t sceneGeneration() const { return sceneGeneration_; }
  bool sceneLoaded() const { return !scene_.empty(); }
  const proto::Props& props() const { return props_; }
  const std::vector<RoomObject>& objects() const { return objects_; }
  // The room's key in the room directory, and when it was opened (wall-clock ms).
  const std::string& directoryKey() const { return directoryKey_; }
  void SetDirectoryKey(std::string key) { directoryKey_ = std::move(key); }
  uint64_t createdMs = 0;

  // Open, visible, same version and a free place (and actor numbers left to hand out).
  bool AcceptsRandomJoin(const std::string& version) const;
  bool HasFreePlace() const;

  // Adds a player at the end of the join order; the first player becomes host.
  RoomPlayer& AddPlayer(uint32_t session, const std::string& userId);
  struct Departure {
    std::vector<int32_t> removedObjects;  // the leaver's own objects, in creation order
    std::optional<int32_t> newHost;
  };
  Departure RemovePlayer(int32_t actor);

  RoomPlayer* FindPlayer(int32_t actor);
  // Whether a player with this user id is in the room.
  bool HasUser(const std::string& userId) const;
  // Constant time: every state entry a client sends is looked up here.
  const RoomObject* FindObject(int32_t viewId) const;
  // The live objects that belong to this player (room objects are nobody's).
  int ObjectsOwnedBy(int32_t actor) const;
  // Who may stream, call and (for room objects) destroy: the owner, or the host for room objects.
  int32_t ControllerOf(const RoomObject& o) const { return o.spawn.roomOwned ? hostActor_ : o.ownerActor; }

  // False if the update would leave more than kMaxPropsTotal keys.
  bool SetRoomProps(const proto::PropUpdate& u);
  bool SetPlayerProps(RoomPlayer& p, const proto::PropUpdate& u);

  // Objects belong to the scene load they were made for: a load drops the older generations and
  // keeps those already made for it (by devices that went ahead on their own timer).
  void LoadScene(const std::string& scene);
  // False for a view id in use or not positive, a full cache, or a generation that is neither the current one
  // nor the next (a scene the room has left, or one nobody can be heading for).
  bool AddObject(int32_t ownerActor, const proto::InstantiateMsg& spawn);
  bool RemoveObject(int32_t viewId);
  // Keeps `event` as the object's call `method` for late joiners, replacing an older one of that
  // name; false for an unknown object, one that already keeps kMaxKeptCalls other names, or
  // when the room would keep more than kMaxKeptBytes of calls.
  bool KeepCall(int32_t viewId, const std::string& method, std::vector<uint8_t> event);
  static constexpr size_t kMaxObjects = 4096;
  // Set-up calls are a few bytes each; a host that fills every object's calls with the largest
  // arguments would otherwise hold 8 × 16 KiB per object and send all of it to every joiner.
  static constexpr size_t kMaxKeptBytes = 256 * 1024;

 private:
  uint32_t id_;
  proto::CreateRoomMsg options_;
  std::string gameVersion_;
  std::vector<RoomPlayer> players_;
  int32_t hostActor_ = 0;
  int32_t nextActor_ = 1;
  proto::Props props_;
  std::string scene_;
  uint32_t sceneGeneration_ = 0;
  std::vector<RoomObject> objects_;  // creation order, as late joiners get them
  // Derived from objects_: where each view id is, and how many objects each player owns.
  ViewIndex index_;
  std::unordered_map<int32_t, int> owned_;
  size_t keptBytes_ = 0;  // of every object's kept calls
  void Reindex();
  std::string directoryKey_;
};

}  // namespace rr
