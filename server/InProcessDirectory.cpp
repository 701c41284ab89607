/*
 * Answers seat requests from a map of this server's rooms, which Publish and Withdraw keep
 * current. Callbacks run before FindSeat and PlaceRoom return, so callers must be ready for that.
 * While the server drains, both hand back a default Seat.
 */
#include "server/InProcessDirectory.h"

namespace rr {

const DirectoryRoom* InProcessDirectory::Best(const SeatRequest& req) const {
  const DirectoryRoom* best = nullptr;
  // Pairs compare left to right: a room whose race is not loaded beats one that is, then more
  // players win. An unloaded room with 2 seated beats a loaded one with 7, but loses to an
  // unloaded one with 5.
  auto key = [](const DirectoryRoom& r) { return std::make_pair(!r.raceLoaded, r.seated); };
  for (auto& [id, r] : rooms_) {
    const auto& o = r.options;
    if (!o.open || !o.visible || r.gameVersion != req.gameVersion || r.seated >= o.maxPlayers) continue;
    if (accepts_ && !accepts_(r, req)) continue;
    // The strict comparison keeps the earlier room on a tie, and the map runs by ascending id.
    if (!best || key(r) > key(*best)) best = &r;
  }
  return best;
}

void InProcessDirectory::FindSeat(const SeatRequest& req, std::function<void(Seat)> done) {
  Seat seat;
  const DirectoryRoom* best = self_.draining ? nullptr : Best(req);
  if (best) {
    seat.kind = Seat::Kind::Here;
    seat.ticket.serverId = serverId_;
    seat.ticket.roomKey = best->key;
    seat.ticket.room = best->options;
    seat.ticket.gameVersion = best->gameVersion;
  }
  done(std::move(seat));
}

void InProcessDirectory::PlaceRoom(const SeatRequest& req, const proto::CreateRoomMsg& options,
                                   std::function<void(Seat)> done) {
  Seat seat;
  if (!self_.draining) {
    // Only a ticket is prepared: newRoom marks that the room is still to be made, roomKey is left
    // unset, and rooms_ changes only through Publish.
    seat.kind = Seat::Kind::Here;
    seat.newRoom = true;
    seat.ticket.serverId = serverId_;
    seat.ticket.room = options;
    seat.ticket.gameVersion = req.gameVersion;
  }
  done(std::move(seat));
}

// Adds the room or replaces the entry with the same id, so publishing again updates its listing.
void InProcessDirectory::Publish(const DirectoryRoom& room, const std::string&) { rooms_[room.id] = room; }

void InProcessDirectory::Withdraw(const DirectoryRoom& room) { rooms_.erase(room.id); }

}  // namespace rr
