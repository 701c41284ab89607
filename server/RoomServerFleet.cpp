// The room server's side of the fleet: where joins and creates find their seats (this server's
// own rooms, or the fleet's directory), redirects to other servers with signed seat tickets,
// taking up such tickets, keeping the directory's listing of this server's rooms current, and
// draining.
#include <random>

#include <spdlog/spdlog.h>

#include "server/internal/RoomServerImpl.h"

namespace rr {

using namespace proto;

namespace {
// Builds twelve hex digits, one random draw each; the mask with 15 keeps the index inside the
// sixteen digits. The id prefixes local room keys and is matched against tickets, so it has to
// differ between servers.
std::string NewServerId() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 12; ++i) id += hex[rd() & 15u];
  return id;
}
}  // namespace

// Expects relayWaits to be cumulative, so the last bucket holds the total. The result is the limit
// of the first bucket that covers 99 percent of the waits, not an exact time: with 200 waits it is
// the first bucket whose count reaches 198. With no waits it is 0.
double RoomServerMetrics::relayP99Ms() const {
  const uint64_t total = relayWaits[kRelayBuckets - 1];
  if (total == 0) return 0;
  const double want = 0.99 * static_cast<double>(total);
  for (size_t i = 0; i < kRelayBuckets; ++i)
    if (static_cast<double>(relayWaits[i]) >= want) return kRelayBucketsMs[i];
  return kRelayBucketsMs[kRelayBuckets - 1];
}

void RoomServer::Impl::RecordRelayWait(int64_t us) {
  // A negative wait counts as 0, since the cast to unsigned would otherwise turn it into a huge
  // sum.
  relayWaitUsSum.fetch_add(static_cast<uint64_t>(std::max<int64_t>(0, us)), std::memory_order_relaxed);
  // One count per batch in its own bucket (the relay's hot path); metrics() adds them up.
  const double ms = static_cast<double>(us) / 1000.0;
  // A wait equal to a bucket's limit stays in that bucket, and one beyond the last limit is
  // counted in the last bucket.
  size_t i = 0;
  while (i + 1 < RoomServerMetrics::kRelayBuckets && ms > RoomServerMetrics::kRelayBucketsMs[i]) ++i;
  relayWaits[i].fetch_add(1, std::memory_order_relaxed);
}

// Sets up the local directory in every case and the fleet's only when one is configured. Returns
// false, after logging why, when the fleet settings cannot work. The server id has to exist first,
// because both directories are built with it.
bool RoomServer::Impl::StartDirectory(uint16_t port) {
  if (serverId.empty()) serverId = NewServerId();
  local = std::make_unique<InProcessDirectory>(serverId);
  // A second connection with a user id already in a room is not let in as a second copy of that
  // player; it is matched elsewhere (or makes a room of its own), and the first keeps its place.
  local->SetFilter([this](const DirectoryRoom& listed, const SeatRequest& req) {
    // The live room decides, not its listing; an id that is no longer in rooms is turned down.
    auto it = rooms.find(listed.id);
    return it != rooms.end() && it->second->AcceptsRandomJoin(req.gameVersion) && !it->second->HasUser(req.user);
  });
  // A lone server stops here and fleet stays null, which is why the rest of the code tests fleet
  // before using it.
  if (settings.directory.empty()) {
    local->UpdateServer(Self());
    return true;
  }
  auto redis = RedisDirectorySettings::FromUrl(settings.directory);
  if (!redis) {
    spdlog::error("room server: the directory must be given as redis://host:port");
    return false;
  }
  if (settings.fleetSecret.empty()) {
    spdlog::error("room server: a fleet directory needs the fleet secret that signs seat tickets");
    return false;
  }
  const std::string address = settings.publicAddress.empty() ? settings.bindAddress : settings.publicAddress;
  if (address.empty() || address == "0.0.0.0") {
    // Other servers would send players to an address nobody can reach.
    spdlog::error("room server: a fleet server listening on every address needs its public address");
    return false;
  }
  redis->password = settings.directoryPassword;
  redis->prefix = settings.directoryPrefix;
  redis->heartbeatMs = settings.heartbeatMs;
  redis->expiryMs = settings.directoryExpiryMs;
  redis->ticketMs = settings.ticketMs;
  DirectoryServer self = Self();
  self.port = port;
  fleet = std::make_unique<RedisDirectory>(*redis, self);
  local->UpdateServer(self);
  spdlog::info("room server {}: fleet directory at {}:{}", serverId, redis->host, redis->port);
  return true;
}

// Builds a fresh snapshot of this server's address and load on each call.
DirectoryServer RoomServer::Impl::Self() const {
  DirectoryServer d;
  d.id = serverId;
  d.address = settings.publicAddress.empty() ? settings.bindAddress : settings.publicAddress;
  d.port = hosts.empty() ? 0 : hosts.front()->address.port;
  if (!hosts.empty()) {
    // The port is asked of the socket itself, because a host bound to port 0 gets its real port
    // from the system.
    ENetAddress bound{};
    enet_socket_get_address(hosts.front()->socket, &bound);
    d.port = bound.port;
  }
  // Without a set capacity it is the peer slots of all hosts, counting at least one host: 2 hosts
  // of 500 peers give 1000.
  d.capacity = settings.capacity > 0 ? settings.capacity : std::max(1, settings.hosts) * settings.maxPeersPerHost;
  d.players = peerCount;
  // A room still waiting for its race counts as full, since its empty places may yet be taken;
  // once loaded it counts only those present. With 3 players of at most 8 that is 8 before loading
  // and 3 after.
  for (auto& [id, room] : rooms)
    d.committed += room->sceneLoaded() ? room->playerCount() : std::max(room->playerCount(), int{room->options().maxPlayers});
  d.draining = draining;
  return d;
}

void RoomServer::Impl::PollDirectory() {
  if (!local) return;
  auto now = std::chrono::steady_clock::now();
  // Load figures go out at most about every 200 ms, so the fleet's view of this server can lag by
  // that much.
  if (fleet && now - lastServerUpdate > std::chrono::milliseconds(200)) {
    lastServerUpdate = now;
    fleet->UpdateServer(Self());
  }
  if (fleet) fleet->Poll();
  // Forget the tickets that could not be used again anyway.
  if (!takenNonces.empty() && now - lastNonceSweep > std::chrono::seconds(5)) {
    lastNonceSweep = now;
    const uint64_t wall = WallClockMs();
    // A nonce is kept for as long as HandleJoinTicket would still accept its ticket: both compare
    // the expiry with the wall clock by the same strict test, so a forgotten nonce belongs to a
    // ticket already refused as expired.
    std::erase_if(takenNonces, [&](auto& kv) { return kv.second < wall; });
  }
}

DirectoryRoom RoomServer::Impl::Listing(const Room& room) const {
  DirectoryRoom d;
  d.key = room.directoryKey();
  d.id = room.id();
  d.options = room.options();
  d.gameVersion = room.gameVersion();
  d.seated = room.playerCount();
  d.raceLoaded = room.sceneLoaded();
  d.createdMs = room.createdMs;
  for (const RoomPlayer& p : room.players()) d.users.push_back(p.userId);
  return d;
}

void RoomServer::Impl::Publish(Room& room, const std::string& claimedNonce) {
  DirectoryRoom d = Listing(room);
  local->Publish(d, claimedNonce);
  if (fleet) fleet->Publish(d, claimedNonce);
}

// Returns null when maxRooms is reached. The new room is empty and not yet listed; callers join
// the first player and then publish it.
Room* RoomServer::Impl::OpenRoom(const CreateRoomMsg& options, const std::string& version, const std::string& key) {
  if (static_cast<int>(rooms.size()) >= settings.maxRooms) return nullptr;
  uint32_t id = nextRoom++;
  // Room id 0 means "in no room" in a session, so the counter skips it when it wraps.
  if (nextRoom == 0) nextRoom = 1;
  auto room = std::make_unique<Room>(id, options, version);
  // A room without a key from the directory gets one from the server id and its own number, such
  // as "<server id>:l7" for room 7.
  room->SetDirectoryKey(key.empty() ? serverId + ":l" + std::to_string(id) : key);
  room->createdMs = WallClockMs();
  Room& ref = *room;
  rooms[id] = std::move(room);
  roomByKey[ref.directoryKey()] = id;
  roomCount = static_cast<int>(rooms.size());
  return &ref;
}

// The listing is copied and the key erased while the room still exists. Erasing it from rooms
// destroys it, so the caller's reference is dead on return.
void RoomServer::Impl::CloseRoom(Room& room) {
  DirectoryRoom d = Listing(room);
  local->Withdraw(d);
  if (fleet) fleet->Withdraw(d);
  roomByKey.erase(room.directoryKey());
  rooms.erase(room.id());
  roomCount = static_cast<int>(rooms.size());
}

// A failed create counts as a refusal and may be logged; a random join that finds nothing is an
// ordinary outcome and only gets its reply.
void RoomServer::Impl::NoSeat(ServerSession& s, Msg op, const char* why) {
  if (op == Msg::CreateRoom) {
    ++refusals;
    if (MayLogRefusal(s)) spdlog::info("create room refused for {}: {}", Who(s), why);
    Send(s, Writer(Msg::CreateRoomFailed).I16(static_cast<int16_t>(ErrorCode::TooManyRooms)).Str(why).data());
  } else {
    Send(s, Writer(Msg::JoinRandomFailed).I16(static_cast<int16_t>(ErrorCode::NoMatchFound)).Str(why).data());
  }
}

// Takes a directory's answer, possibly long after the request, so the session comes as an id and
// is looked up again.
void RoomServer::Impl::OnSeat(uint32_t session, Msg op, CreateRoomMsg options, Seat seat) {
  // A seat with a nonce is held in the directory, so each path below that gives it up while a
  // fleet exists has to release it.
  const bool reserved = seat.kind != Seat::Kind::None && !seat.ticket.nonce.empty();
  if (seat.kind == Seat::Kind::Unavailable) {
    // The fleet is out of reach: this server's own rooms will do until it is back.
    SeatRequest req;
    // If the session has gone, the request stays empty and the second pass ends at the session
    // check below. Otherwise seeking stays set meanwhile, so the player cannot start another
    // search.
    if (ServerSession* s = SessionOf(session)) req = {s->userId, s->gameVersion};
    auto again = [this, session, op, options](Seat local) { OnSeat(session, op, options, std::move(local)); };
    if (op == Msg::CreateRoom) local->PlaceRoom(req, options, again);
    else local->FindSeat(req, again);
    return;
  }
  ServerSession* s = SessionOf(session);
  if (!s || s->dropping || !s->seeking || RoomOf(*s)) {
    if (reserved && fleet) fleet->Release(seat.ticket.roomKey, seat.ticket.nonce);
    return;
  }
  // Cleared before the outcome is known, so that a player who gets no seat can ask again.
  s->seeking = false;
  if (reserved) ++reservations;
  switch (seat.kind) {
    case Seat::Kind::None:
      return NoSeat(*s, op, op == Msg::CreateRoom ? (draining ? "server is draining" : "no server has room")
                                                  : "No match found");
    case Seat::Kind::There: {
      // The user goes in before signing, because the receiving server compares it with whoever
      // presents the ticket. Both servers need the same fleet secret.
      seat.ticket.user = s->userId;
      const std::vector<uint8_t> ticket = seat.ticket.Sign(settings.fleetSecret);
      ++redirects;
      Send(*s, Writer(Msg::Redirect).Str(seat.address).U16(seat.port).Bytes(ticket.data(), ticket.size()).data());
      return;
    }
    case Seat::Kind::Here: {
      Room* room = nullptr;
      bool opened = false;
      if (auto it = roomByKey.find(seat.ticket.roomKey); !seat.ticket.roomKey.empty() && it != roomByKey.end())
        room = rooms.count(it->second) ? rooms[it->second].get() : nullptr;
      if (!room && (seat.newRoom || reserved)) {
        // A new room, or one the directory placed here whose first player is still on the way.
        room = OpenRoom(seat.ticket.room, s->gameVersion, seat.ticket.roomKey);
        opened = true;
        if (!room) {
          if (reserved && fleet) fleet->Release(seat.ticket.roomKey, seat.ticket.nonce);
          return NoSeat(*s, op, "too many rooms");
        }
      }
      // The directory may be a moment behind: the room may have filled or closed meanwhile.
      if (!room || (!opened && (!room->AcceptsRandomJoin(s->gameVersion) || room->HasUser(s->userId)))) {
        if (reserved && fleet) fleet->Release(seat.ticket.roomKey, seat.ticket.nonce);
        return NoSeat(*s, op, "No match found");
      }
      // Joining comes before publishing, so that the listing already counts this player when the
      // nonce is claimed.
      Join(*s, *room);
      Publish(*room, seat.ticket.nonce);
      return;
    }
    case Seat::Kind::Unavailable: return;
  }
}

// Admits a player another server redirected here. The signature is checked before any field is
// used, then server, player, expiry and reuse, and only then is a room found or opened under the
// ticket's key, where later tickets for it will find it.
void RoomServer::Impl::HandleJoinTicket(ServerSession& s, Reader& r) {
  std::vector<uint8_t> bytes = r.Bytes(kMaxTicket);
  if (!r.Done()) return Drop(s, DisconnectReason::Malformed, "bad ticket message");
  if (RoomOf(s) || s.seeking) return Refuse(s, Msg::JoinTicket, ErrorCode::AlreadyInRoom, "already in or joining a room");
  auto refuse = [&](const std::string& why) {
    ++ticketsRefused;
    Refuse(s, Msg::JoinTicket, ErrorCode::NotAllowed, why);
  };
  SeatTicket::Check check;
  auto t = SeatTicket::Open(bytes, settings.fleetSecret, &check);
  if (!t) return refuse(check == SeatTicket::Check::BadSignature ? "ticket signature does not match" : "malformed ticket");
  if (t->serverId != serverId) return refuse("ticket is for another server");
  if (t->user != s.userId || t->gameVersion != s.gameVersion) return refuse("ticket is for another player");
  const uint64_t wall = WallClockMs();
  if (t->expiresMs < wall) return refuse("ticket has expired");
  if (takenNonces.count(t->nonce)) return refuse("ticket was used already");
  if (draining) return refuse("server is draining");
  Room* room = nullptr;
  if (auto it = roomByKey.find(t->roomKey); it != roomByKey.end() && rooms.count(it->second)) {
    room = rooms[it->second].get();
    // Only a free place is asked for, not AcceptsRandomJoin as in OnSeat.
    if (!room->HasFreePlace()) return refuse("room is full");
    if (room->HasUser(s.userId)) return refuse("player is in that room already");
  } else {
    // The directory placed this room here and this player is the first to arrive.
    room = OpenRoom(t->room, t->gameVersion, t->roomKey);
    if (!room) return refuse("too many rooms");
  }
  // The nonce is marked as used only once nothing can refuse the join, so a ticket turned away by
  // a full room can be tried again until it expires.
  takenNonces[t->nonce] = t->expiresMs;
  Join(s, *room);
  Publish(*room, t->nonce);
}

// Does nothing before the start or on a second call. Running rooms are left to finish while new
// tickets are refused, and both directories are told at once instead of at the next poll.
void RoomServer::BeginDrain() {
  if (!started_ || impl_->draining) return;
  impl_->draining = true;
  impl_->drainingFlag = true;
  spdlog::info("room server {}: draining; {} rooms still running", impl_->serverId, impl_->rooms.size());
  impl_->local->UpdateServer(impl_->Self());
  if (impl_->fleet) impl_->fleet->UpdateServer(impl_->Self());
}

bool RoomServer::draining() const { return impl_->drainingFlag; }

const std::string& RoomServer::serverId() const { return impl_->serverId; }

}  // namespace rr
