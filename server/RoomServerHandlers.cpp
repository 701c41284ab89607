// One handler per client message. Each reads its whole message first (a malformed one drops the
// peer), then checks the sender's rights (a forbidden one is refused and logged), then acts.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "server/LogSafe.h"
#include "server/internal/RoomServerImpl.h"

namespace rr {

using namespace proto;

void RoomServer::Impl::HandleAuth(ServerSession& s, Reader& r) {
  auto m = DecodeAuth(r);
  if (!m) return Drop(s, DisconnectReason::Malformed, "bad auth message");
  if (s.authenticated) return Drop(s, DisconnectReason::Malformed, "second auth");
  const uint32_t address = AddressOf(s);
  if (const int64_t wait = authThrottle.WaitUs(address, passUs); wait > 0) {
    // Not even looked at: a guesser learns nothing while its address waits. One line per wait.
    ++authThrottled;
    if (authThrottle.Refused(address))
      spdlog::warn("refusing authentication of {} unchecked for {} ms more: its address failed {} times", Who(s),
                   wait / 1000, authThrottle.failures(address));
    return Close(s, DisconnectReason::TooManyAttempts);
  }
  if (!SecretEquals(m->pass, settings.password)) {
    ++authFailures;
    const int64_t wait = authThrottle.Failed(address, passUs);
    // The password itself never reaches the log.
    spdlog::warn("authentication failed for user '{}' ({}){}", LogSafe(m->user), Who(s),
                 wait > 0 ? fmt::format("; its address waits {} ms before another attempt is checked", wait / 1000)
                          : std::string());
    return Close(s, DisconnectReason::AuthFailed);
  }
  // A user id is a name other players are shown and logs are keyed by, not a place for controls.
  if (std::any_of(m->user.begin(), m->user.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return Drop(s, DisconnectReason::Malformed, fmt::format("user id '{}' holds control characters", LogSafe(m->user)));
  guard.Remember(address, passUs);
  s.authenticated = true;
  s.userId = m->user;
  s.gameVersion = m->gameVersion;
  Send(s, Writer(Msg::AuthOk).Str(s.userId).U32(Now()).F32(static_cast<float>(settings.clockRate)).data());
}

void RoomServer::Impl::Join(ServerSession& s, Room& room) {
  RoomPlayer& me = room.AddPlayer(s.id, s.userId);
  ++playerCount;
  s.roomId = room.id();
  s.actor = me.actor;
  const auto& o = room.options();
  Writer w(Msg::JoinedRoom);
  w.U32(room.id()).Str(o.name).U8(o.maxPlayers).Bool(o.visible).Bool(o.open).Bool(o.publishUserId);
  w.I32(me.actor).I32(room.hostActor()).U32(Now()).AllProps(room.props()).Str(room.scene()).U32(room.sceneGeneration());
  w.U8(static_cast<uint8_t>(room.playerCount()));
  for (const RoomPlayer& p : room.players())
    w.I32(p.actor).Str(o.publishUserId || p.actor == me.actor ? p.userId : std::string()).AllProps(p.props);
  Send(s, w.data());
  // Late joiners get every object of the current scene, in the order they were made, each with
  // its kept calls; then every player's properties as the updates the others saw, so that the
  // joiner's copies take the looks and states their owners announced.
  for (const RoomObject& obj : room.objects()) {
    Writer iw(Msg::Instantiated);
    iw.I32(obj.ownerActor);
    WriteInstantiate(iw, obj.spawn);
    Send(s, iw.data());
    for (const KeptCall& call : obj.calls) Send(s, call.event);
  }
  for (const RoomPlayer& p : room.players()) {
    if (p.actor == me.actor) continue;
    for (const Props& update : p.updates) {
      PropUpdate u(update.begin(), update.end());
      Send(s, Writer(Msg::PlayerPropsChanged).I32(p.actor).Update(u).data());
    }
  }
  SendToRoom(room, Writer(Msg::PlayerEntered).I32(me.actor).Str(o.publishUserId ? s.userId : "").AllProps({}).data(),
             me.actor);
}

void RoomServer::Impl::Leave(ServerSession& s) {
  Room* room = RoomOf(s);
  const int32_t actor = s.actor;
  s.roomId = 0;
  s.actor = 0;
  // States relayed from the room being left are no longer this player's business.
  s.stateOut.clear();
  s.stateOutCount = 0;
  s.stateFrom = 0;
  if (!room) return;
  Room::Departure d = room->RemovePlayer(actor);
  for (int32_t viewId : d.removedObjects) SendToRoom(*room, Writer(Msg::Destroyed).I32(viewId).data(), 0);
  SendToRoom(*room, Writer(Msg::PlayerLeft).I32(actor).data(), 0);
  if (d.newHost) SendToRoom(*room, Writer(Msg::HostChanged).I32(*d.newHost).data(), 0);
  --playerCount;
  if (room->empty()) CloseRoom(*room);
  else Publish(*room);
}

void RoomServer::Impl::HandleJoinRandom(ServerSession& s, Reader& r) {
  if (!DecodeEmpty(r)) return Drop(s, DisconnectReason::Malformed, "bad join-random message");
  if (RoomOf(s) || s.seeking) return Refuse(s, Msg::JoinRandom, ErrorCode::AlreadyInRoom, "already in or joining a room");
  // Rooms still waiting for their race first, then the fullest: this server's, or the fleet's
  // when it has a directory (the answer may come back after this handler has returned).
  s.seeking = true;
  RoomDirectory& dir = fleet && fleet->available() ? static_cast<RoomDirectory&>(*fleet) : *local;
  const uint32_t id = s.id;
  dir.FindSeat({s.userId, s.gameVersion}, [this, id](Seat seat) { OnSeat(id, Msg::JoinRandom, {}, std::move(seat)); });
}

void RoomServer::Impl::HandleCreateRoom(ServerSession& s, Reader& r) {
  auto m = DecodeCreateRoom(r);
  if (!m) return Drop(s, DisconnectReason::Malformed, "bad create-room message");
  if (RoomOf(s) || s.seeking) {
    ++refusals;
    if (MayLogRefusal(s)) spdlog::info("create room refused for {}: already in a room", Who(s));
    Send(s, Writer(Msg::CreateRoomFailed).I16(static_cast<int16_t>(ErrorCode::AlreadyInRoom)).Str("already in a room").data());
    return;
  }
  // A lone server opens the room itself; a fleet's directory puts it on its least-loaded server.
  s.seeking = true;
  RoomDirectory& dir = fleet && fleet->available() ? static_cast<RoomDirectory&>(*fleet) : *local;
  const uint32_t id = s.id;
  const CreateRoomMsg options = *m;
  dir.PlaceRoom({s.userId, s.gameVersion}, options,
                [this, id, options](Seat seat) { OnSeat(id, Msg::CreateRoom, options, std::move(seat)); });
}

void RoomServer::Impl::HandleLeaveRoom(ServerSession& s, Reader& r) {
  if (!DecodeEmpty(r)) return Drop(s, DisconnectReason::Malformed, "bad leave message");
  if (!RoomOf(s)) return Refuse(s, Msg::LeaveRoom, ErrorCode::NotInRoom, "not in a room");
  Leave(s);
  Send(s, Writer(Msg::LeftRoom).data());
}

void RoomServer::Impl::HandleSetPlayerProps(ServerSession& s, Reader& r) {
  auto m = DecodeSetPlayerProps(r);
  if (!m) return Drop(s, DisconnectReason::Malformed, "bad player properties");
  const int32_t target = m->actor;
  const PropUpdate& u = m->update;
  Room* room = RoomOf(s);
  if (!room) return Refuse(s, Msg::SetPlayerProps, ErrorCode::NotInRoom, "not in a room");
  if (target != s.actor)
    return Refuse(s, Msg::SetPlayerProps, ErrorCode::NotAllowed,
                  fmt::format("actor {} may not set properties of actor {}", s.actor, target));
  RoomPlayer* me = room->FindPlayer(s.actor);
  if (!me || !room->SetPlayerProps(*me, u))
    return Refuse(s, Msg::SetPlayerProps, ErrorCode::InvalidOperation, "too many properties");
  Writer w(Msg::PlayerPropsChanged);
  w.I32(s.actor).Update(u);
  // The sender is included, so it sees its own change confirmed in the same order as the others.
  SendToRoom(*room, w.data(), 0);
}

void RoomServer::Impl::HandleSetRoomProps(ServerSession& s, Reader& r) {
  auto m = DecodeSetRoomProps(r);
  if (!m) return Drop(s, DisconnectReason::Malformed, "bad room properties");
  const PropUpdate& u = *m;
  Room* room = RoomOf(s);
  if (!room) return Refuse(s, Msg::SetRoomProps, ErrorCode::NotInRoom, "not in a room");
  // The room's stage and start time are the host's to write, like the room's objects: any other
  // member could otherwise rewrite the course, or fill the room's keys before the host's are in.
  if (room->hostActor() != s.actor)
    return Refuse(s, Msg::SetRoomProps, ErrorCode::NotAllowed, "only the host sets room properties");
  if (!room->SetRoomProps(u)) return Refuse(s, Msg::SetRoomProps, ErrorCode::InvalidOperation, "too many properties");
  Writer w(Msg::RoomPropsChanged);
  w.I32(s.actor).Update(u);
  SendToRoom(*room, w.data(), 0);
}

void RoomServer::Impl::HandleRpc(ServerSession& s, Reader& r) {
  auto m = DecodeRpc(r);
  if (!m) return Drop(s, DisconnectReason::Malformed, "bad remote call");
  Room* room = RoomOf(s);
  if (!room) return Refuse(s, Msg::Rpc, ErrorCode::NotInRoom, "not in a room");
  const RoomObject* obj = room->FindObject(m->viewId);
  if (!obj) return Refuse(s, Msg::Rpc, ErrorCode::InvalidOperation, fmt::format("no object {}", m->viewId));
  // Only the object's controller speaks for it; the sender is stamped here, never taken from the client.
  if (room->ControllerOf(*obj) != s.actor)
    return Refuse(s, Msg::Rpc, ErrorCode::NotAllowed,
                  fmt::format("actor {} does not control object {}", s.actor, m->viewId));
  Writer w(Msg::RpcEvent);
  w.I32(s.actor).I32(m->viewId).Str(m->method).U8(static_cast<uint8_t>(m->target));
  WriteArgs(w, m->args);
  if (m->keepForLateJoiners && !room->KeepCall(m->viewId, m->method, w.data()) && MayLogRefusal(s))
    spdlog::warn("object {} keeps too many calls; '{}' is not kept for late joiners", m->viewId, LogSafe(m->method));
  // All: the sender already ran it; AllViaServer: everybody, the sender too, in server order.
  SendToRoom(*room, w.data(), m->target == RpcTarget::All ? s.actor : 0);
}

void RoomServer::Impl::HandleInstantiate(ServerSession& s, Reader& r) {
  auto m = DecodeInstantiate(r);
  if (!m) return Drop(s, DisconnectReason::Malformed, "bad instantiate message");
  Room* room = RoomOf(s);
  if (!room) return Refuse(s, Msg::Instantiate, ErrorCode::NotInRoom, "not in a room");
  if (m->viewId / kViewIdsPerActor != s.actor)
    return Refuse(s, Msg::Instantiate, ErrorCode::NotAllowed,
                  fmt::format("view id {} is outside actor {}'s block", m->viewId, s.actor));
  if (m->roomOwned && room->hostActor() != s.actor)
    return Refuse(s, Msg::Instantiate, ErrorCode::NotAllowed, "only the host creates room objects");
  if (!m->roomOwned && settings.maxObjectsPerPlayer > 0 && room->ObjectsOwnedBy(s.actor) >= settings.maxObjectsPerPlayer) {
    ++budgetDrops;
    return Drop(s, DisconnectReason::OverBudget, fmt::format("more than {} objects of its own", settings.maxObjectsPerPlayer));
  }
  if (!room->AddObject(s.actor, *m))
    return Refuse(s, Msg::Instantiate, ErrorCode::InvalidOperation,
                  fmt::format("view id {} in use, too many objects, or scene {} is not the room's {} or next",
                              m->viewId, m->sceneGeneration, room->sceneGeneration()));
  Writer w(Msg::Instantiated);
  w.I32(s.actor);
  WriteInstantiate(w, *m);
  SendToRoom(*room, w.data(), s.actor);
}

void RoomServer::Impl::HandleDestroy(ServerSession& s, Reader& r) {
  auto decoded = DecodeDestroy(r);
  if (!decoded) return Drop(s, DisconnectReason::Malformed, "bad destroy message");
  const int32_t viewId = *decoded;
  Room* room = RoomOf(s);
  if (!room) return Refuse(s, Msg::Destroy, ErrorCode::NotInRoom, "not in a room");
  const RoomObject* obj = room->FindObject(viewId);
  if (!obj) return Refuse(s, Msg::Destroy, ErrorCode::InvalidOperation, fmt::format("no object {}", viewId));
  if (room->ControllerOf(*obj) != s.actor)
    return Refuse(s, Msg::Destroy, ErrorCode::NotAllowed,
                  fmt::format("actor {} may not destroy object {}", s.actor, viewId));
  // `obj` must not be used after this, which is why the control check comes first.
  room->RemoveObject(viewId);
  SendToRoom(*room, Writer(Msg::Destroyed).I32(viewId).data(), s.actor);
}

void RoomServer::Impl::HandleLoadLevel(ServerSession& s, Reader& r) {
  auto decoded = DecodeLoadLevel(r);
  if (!decoded) return Drop(s, DisconnectReason::Malformed, "bad load-level message");
  const std::string& scene = *decoded;
  Room* room = RoomOf(s);
  if (!room) return Refuse(s, Msg::LoadLevel, ErrorCode::NotInRoom, "not in a room");
  if (room->hostActor() != s.actor) return Refuse(s, Msg::LoadLevel, ErrorCode::NotAllowed, "only the host loads scenes");
  const bool first = !room->sceneLoaded();
  room->LoadScene(scene);
  if (first) Publish(*room);  // a room whose race has loaded goes behind those still waiting
  SendToRoom(*room, Writer(Msg::LevelLoaded).Str(scene).U32(room->sceneGeneration()).data(), s.actor);
}

void RoomServer::Impl::HandleState(ServerSession& s, const uint8_t* data, size_t size) {
  Reader r(data + 1, size - 1);
  // Read in place: a send tick's blobs are relayed as they came, not copied one by one.
  std::vector<StateEntryView>& entries = stateViews;
  if (!DecodeStateViews(r, entries)) return Drop(s, DisconnectReason::Malformed, "bad state stream");
  Room* room = RoomOf(s);
  if (!room) return;  // streams may still arrive just after leaving
  size_t valid = 0;
  for (auto& e : entries) {
    const RoomObject* obj = room->FindObject(e.viewId);
    if (obj && room->ControllerOf(*obj) == s.actor) ++valid;
    else e.viewId = 0;
  }
  if (valid == 0) return;
  if (valid == entries.size()) {
    // The common case: relay the sender's bytes as they came.
    QueueState(*room, data + 2, entries, s.actor);
    return;
  }
  std::vector<StateEntry> kept;
  for (auto& e : entries)
    if (e.viewId != 0) kept.push_back({e.viewId, std::vector<uint8_t>(e.blob, e.blob + e.size)});
  std::vector<uint8_t> out = EncodeState(kept);
  Reader again(out.data() + 1, out.size() - 1);
  DecodeStateViews(again, entries);
  QueueState(*room, out.data() + 2, entries, s.actor);
}

void RoomServer::Impl::HandlePing(ServerSession& s, Reader& r) {
  auto clientTime = DecodePing(r);
  if (!clientTime) return Drop(s, DisconnectReason::Malformed, "bad ping");
  // The client's own time comes back unchanged beside the server's, so the client can work out the
  // round trip without remembering when it sent the ping.
  Send(s, Writer(Msg::Pong).U32(*clientTime).U32(Now()).data());
}

}  // namespace rr
