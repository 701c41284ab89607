/*
 * Keeps the state of one room in memory: players in join order, properties, spawned objects in
 * creation order and the calls kept with them for late joiners. index_, owned_ and keptBytes_ are
 * derived from objects_: adding or removing one object or keeping a call adjusts them in place,
 * while RemovePlayer and LoadScene, which may drop many objects, rebuild them through Reindex. A
 * method that answers false has changed nothing. Nothing here locks, so calls on one room must not
 * overlap between threads.
 */
#include "server/Room.h"

#include <algorithm>

namespace rr {

Room::Room(uint32_t id, const proto::CreateRoomMsg& options, std::string gameVersion)
    : id_(id), options_(options), gameVersion_(std::move(gameVersion)) {}

// Actor numbers are not reused, so a room that has handed out kMaxActor takes nobody more, however
// few are seated.
bool Room::HasFreePlace() const {
  return playerCount() < options_.maxPlayers && nextActor_ <= proto::kMaxActor;
}

bool Room::AcceptsRandomJoin(const std::string& version) const {
  return options_.open && options_.visible && version == gameVersion_ && HasFreePlace();
}

RoomPlayer& Room::AddPlayer(uint32_t session, const std::string& userId) {
  RoomPlayer p;
  p.actor = nextActor_++;
  p.session = session;
  p.userId = userId;
  players_.push_back(std::move(p));
  if (hostActor_ == 0) hostActor_ = players_.back().actor;
  return players_.back();
}

// Objects the leaver owned go too, while room-owned ones stay. An actor who is not in the room
// gives a default Departure.
Room::Departure Room::RemovePlayer(int32_t actor) {
  Departure d;
  auto it = std::find_if(players_.begin(), players_.end(), [&](auto& p) { return p.actor == actor; });
  if (it == players_.end()) return d;
  players_.erase(it);
  // The ids are gathered before the erase, under the same condition, because they are gone
  // afterwards.
  for (auto& o : objects_)
    if (!o.spawn.roomOwned && o.ownerActor == actor) d.removedObjects.push_back(o.spawn.viewId);
  std::erase_if(objects_, [&](auto& o) { return !o.spawn.roomOwned && o.ownerActor == actor; });
  Reindex();
  if (hostActor_ == actor) {
    // The oldest remaining player takes over; join order is kept, so that is the first one.
    hostActor_ = players_.empty() ? 0 : players_.front().actor;
    if (hostActor_ != 0) d.newHost = hostActor_;
  }
  return d;
}

RoomPlayer* Room::FindPlayer(int32_t actor) {
  for (auto& p : players_)
    if (p.actor == actor) return &p;
  return nullptr;
}

bool Room::HasUser(const std::string& userId) const {
  return std::any_of(players_.begin(), players_.end(), [&](auto& p) { return p.userId == userId; });
}

const RoomObject* Room::FindObject(int32_t viewId) const {
  const int64_t at = index_.Find(viewId);
  return at < 0 ? nullptr : &objects_[static_cast<size_t>(at)];
}

int Room::ObjectsOwnedBy(int32_t actor) const {
  auto it = owned_.find(actor);
  return it == owned_.end() ? 0 : it->second;
}

static size_t KeptBytes(const RoomObject& o) {
  size_t n = 0;
  for (auto& c : o.calls) n += c.event.size();
  return n;
}

void Room::Reindex() {
  index_.Clear();
  owned_.clear();
  keptBytes_ = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    index_.Insert(objects_[i].spawn.viewId, static_cast<uint32_t>(i));
    if (!objects_[i].spawn.roomOwned) ++owned_[objects_[i].ownerActor];
    keptBytes_ += KeptBytes(objects_[i]);
  }
}

// Judges the size after the whole update, so at the limit one key can be swapped for another: with
// a and b held, setting a and c and removing b gives 2 + 1 - 1 = 2.
static bool FitsAfter(const proto::Props& current, const proto::PropUpdate& u) {
  size_t n = current.size();
  for (auto& [k, v] : u) {
    bool has = current.count(k) != 0;
    if (v && !has) ++n;
    if (!v && has) --n;
  }
  return n <= proto::kMaxPropsTotal;
}

bool Room::SetRoomProps(const proto::PropUpdate& u) {
  if (!FitsAfter(props_, u)) return false;
  proto::ApplyProps(props_, u);
  return true;
}

// Each key stays only in the latest set that changed it: after {a=1, b=1}, setting a=2 leaves
// {b=1}, {a=2}. A removed key leaves the older sets and enters no new one.
bool Room::SetPlayerProps(RoomPlayer& p, const proto::PropUpdate& u) {
  if (!FitsAfter(p.props, u)) return false;
  proto::ApplyProps(p.props, u);
  proto::Props set;
  for (auto& [k, v] : u) {
    for (auto& older : p.updates) older.erase(k);
    if (v) set[k] = *v;
  }
  std::erase_if(p.updates, [](auto& older) { return older.empty(); });
  if (!set.empty()) p.updates.push_back(std::move(set));
  return true;
}

void Room::LoadScene(const std::string& scene) {
  scene_ = scene;
  ++sceneGeneration_;
  std::erase_if(objects_, [&](auto& o) { return o.spawn.sceneGeneration < sceneGeneration_; });
  Reindex();
}

bool Room::AddObject(int32_t ownerActor, const proto::InstantiateMsg& spawn) {
  if (spawn.viewId <= 0 || objects_.size() >= kMaxObjects || FindObject(spawn.viewId)) return false;
  // A spawn may arrive one scene early: at generation 3 one marked 4 is accepted, and LoadScene
  // then moves to 4, keeps it and drops those marked 3.
  if (spawn.sceneGeneration != sceneGeneration_ && spawn.sceneGeneration != sceneGeneration_ + 1) return false;
  // The size before push_back is the position the object is about to get.
  index_.Insert(spawn.viewId, static_cast<uint32_t>(objects_.size()));
  if (!spawn.roomOwned) ++owned_[ownerActor];
  objects_.push_back({spawn, ownerActor, {}});
  return true;
}

bool Room::KeepCall(int32_t viewId, const std::string& method, std::vector<uint8_t> event) {
  const int64_t at = index_.Find(viewId);
  if (at < 0) return false;
  auto& calls = objects_[static_cast<size_t>(at)].calls;
  auto same = std::find_if(calls.begin(), calls.end(), [&](auto& c) { return c.method == method; });
  if (same == calls.end() && calls.size() >= proto::kMaxKeptCalls) return false;
  // Every joiner is sent what the room keeps: its size is bounded, not only its rate.
  const size_t replaced = same == calls.end() ? 0 : same->event.size();
  // Tested before the old call is erased, so a refusal leaves that call in place. With 900 bytes
  // kept, replacing a call of 100 by one of 300 makes 1100.
  if (keptBytes_ - replaced + event.size() > kMaxKeptBytes) return false;
  keptBytes_ = keptBytes_ - replaced + event.size();
  // A repeated method moves to the end, which keeps the calls in the order they were last made.
  if (same != calls.end()) calls.erase(same);
  calls.push_back({method, std::move(event)});
  return true;
}

bool Room::RemoveObject(int32_t viewId) {
  const int64_t found = index_.Find(viewId);
  if (found < 0) return false;
  const size_t at = static_cast<size_t>(found);
  // The owner count and kept bytes are read from the object, so both must be adjusted before it is
  // erased.
  if (!objects_[at].spawn.roomOwned) --owned_[objects_[at].ownerActor];
  keptBytes_ -= KeptBytes(objects_[at]);
  // Creation order is kept for late joiners; the objects after it move up one place.
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(at));
  // With objects at 0, 1 and 2, removing the middle one puts the last at 1, and the index has to
  // agree.
  index_.EraseAndCloseUp(viewId);
  return true;
}

}  // namespace rr
