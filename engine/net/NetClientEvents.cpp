// NetClient: turning the server's messages into events and into the client's view of the room.
// A message is applied only when it is handed out, so a held event has not changed anything yet.
#include <spdlog/spdlog.h>

#include "engine/net/NetClient.h"

namespace rr {

using namespace proto;

namespace {
// Keeps the keys that carry a value and skips those whose optional is empty, which mark a removal:
// an update of a = 3 and b removed gives just a = 3. The removal itself reaches the room view
// through ApplyProps, not through the event.
Properties SetOnly(const PropUpdate& u) {
  Properties p;
  for (auto& [k, v] : u)
    if (v) p[k] = *v;
  return p;
}
}  // namespace

// Loops because Apply may swallow a message (malformed, or about a room or player no longer here).
// HasEvent() can therefore be true while this still returns nullopt, and by then the queue has
// been emptied.
std::optional<NetEvent> NetClient::NextEvent() {
  while (!incoming_.empty()) {
    Incoming in = std::move(incoming_.front());
    incoming_.pop_front();
    if (auto ev = Apply(in)) return ev;
  }
  return std::nullopt;
}

// Fills room_ in wire order and leaves the verdict to the caller, which checks r.Done()
// afterwards. The order of the reads is the message format, so none can be moved or dropped alone.
void NetClient::ApplyJoined(Reader& r, NetEvent& ev) {
  ClearRoom();
  room_.id = r.U32();
  room_.name = r.Str(kMaxName);
  room_.options.maxPlayers = r.U8();
  room_.options.isVisible = r.Bool();
  room_.options.isOpen = r.Bool();
  room_.options.publishUserId = r.Bool();
  localActor_ = r.I32();
  room_.masterClientId = r.I32();
  // Read and discarded: skipping it would make the properties below start four bytes early.
  r.U32();
  room_.customProperties = r.AllProps();
  room_.scene = r.Str(kMaxName);
  room_.sceneGeneration = r.U32();
  size_t n = r.U8();
  // The count comes from the message, so r.ok() ends the loop when the data runs out: a count of
  // 200 with two players' bytes does not add 200 entries.
  for (size_t i = 0; i < n && r.ok(); ++i) {
    int actor = r.I32();
    std::string user = r.Str(kMaxText);
    // localActor_ has to be read before this loop, since comparing with it is what marks our own
    // player as local.
    auto p = std::make_unique<NetPlayer>(this, actor, user, actor == localActor_);
    p->customProperties = r.AllProps();
    room_.players_.push_back(std::move(p));
  }
  ev.text = room_.scene;
  ev.sceneGeneration = room_.sceneGeneration;
}

std::optional<NetEvent> NetClient::Apply(const Incoming& in) {
  NetEvent ev;
  if (in.channel == kLocalChannel) {
    ev.type = NetEvent::Type::Disconnected;
    ev.cause = static_cast<DisconnectCause>(in.bytes.at(0));
    // A loss reported when already disconnected is dropped, so one connection does not end twice
    // for the game. A disconnect by client logic is handed out even then.
    if (state_ != ClientState::Disconnected || ev.cause == DisconnectCause::DisconnectByClientLogic) {
      ClearRoom();
      state_ = ClientState::Disconnected;
      lastCause_ = ev.cause;
      return ev;
    }
    return std::nullopt;
  }
  Msg type = static_cast<Msg>(in.bytes[0]);
  Reader r(in.bytes.data() + 1, in.bytes.size() - 1);
  auto malformed = [&]() -> std::optional<NetEvent> {
    spdlog::error("server message {} is malformed; ignored", static_cast<int>(type));
    return std::nullopt;
  };
  // Until LeftRoom is applied the room view still exists, so events queued ahead of it are applied
  // while Leaving as well.
  const bool inRoom = InRoom() || state_ == ClientState::Leaving;
  switch (type) {
    case Msg::AuthOk:
      ev.type = NetEvent::Type::ConnectedToMaster;
      return ev;
    case Msg::JoinedRoom:
      ApplyJoined(r, ev);
      // ApplyJoined has already overwritten the room by now, so a bad message must empty it again
      // rather than leave it half filled.
      if (!r.Done()) {
        ClearRoom();
        return malformed();
      }
      state_ = ClientState::InRoom;
      ev.type = NetEvent::Type::JoinedRoom;
      ev.actor = localActor_;
      return ev;
    case Msg::JoinRandomFailed:
    case Msg::CreateRoomFailed:
      ev.type = type == Msg::JoinRandomFailed ? NetEvent::Type::JoinRandomFailed : NetEvent::Type::CreateRoomFailed;
      ev.code = r.I16();
      ev.text = r.Str(kMaxText);
      if (!r.Done()) return malformed();
      // Only a join under way falls back; a failure applied in another state, such as InRoom,
      // leaves that state alone.
      if (state_ == ClientState::Joining) state_ = ClientState::ConnectedToMaster;
      return ev;
    case Msg::LeftRoom:
      ClearRoom();
      state_ = ClientState::ConnectedToMaster;
      ev.type = NetEvent::Type::LeftRoom;
      return ev;
    case Msg::Refused:
      ev.type = NetEvent::Type::Refused;
      ev.viewId = r.U8();  // the refused operation's message number
      ev.code = r.I16();
      ev.text = r.Str(kMaxText);
      if (!r.Done()) return malformed();
      // Refusing a join ends the attempt, while refusing another operation, such as a property
      // change made in a room, is only reported.
      if ((static_cast<Msg>(ev.viewId) == Msg::JoinRandom || static_cast<Msg>(ev.viewId) == Msg::JoinTicket) &&
          state_ == ClientState::Joining)
        state_ = ClientState::ConnectedToMaster;
      spdlog::warn("server refused operation {}: {}", ev.viewId, ev.text);
      return ev;
    case Msg::Redirect:
      ev.type = NetEvent::Type::Redirected;
      ev.text = r.Str(kMaxName);
      ev.viewId = r.U16();
      ev.ticket = r.Bytes(kMaxTicket);
      if (!r.Done()) return malformed();
      // Leaves Joining so that JoinWithTicket, which requires ConnectedToMaster, accepts the
      // ticket once the game has the event.
      if (state_ == ClientState::Joining) state_ = ClientState::ConnectedToMaster;
      return ev;
    default: break;
  }
  if (!inRoom) return std::nullopt;  // room events after we left belong to no room
  switch (type) {
    case Msg::PlayerEntered: {
      ev.type = NetEvent::Type::PlayerEntered;
      ev.actor = r.I32();
      std::string user = r.Str(kMaxText);
      Props props = r.AllProps();
      // A second entry for an actor already present is rejected, which keeps one player per actor
      // number.
      if (!r.Done() || room_.GetPlayer(ev.actor)) return malformed();
      auto p = std::make_unique<NetPlayer>(this, ev.actor, user, false);
      p->customProperties = props;
      room_.players_.push_back(std::move(p));
      return ev;
    }
    case Msg::PlayerLeft: {
      ev.type = NetEvent::Type::PlayerLeft;
      ev.actor = r.I32();
      if (!r.Done()) return malformed();
      auto& ps = room_.players_;
      auto it = std::find_if(ps.begin(), ps.end(), [&](auto& p) { return p->actorNumber == ev.actor; });
      if (it == ps.end()) return std::nullopt;
      // Copied before the erase below destroys the player, so the event can still describe them.
      ev.player = **it;
      ps.erase(it);
      return ev;
    }
    case Msg::HostChanged:
      ev.type = NetEvent::Type::MasterClientSwitched;
      ev.actor = r.I32();
      if (!r.Done()) return malformed();
      room_.masterClientId = ev.actor;
      return ev;
    case Msg::PlayerPropsChanged: {
      ev.type = NetEvent::Type::PlayerPropertiesUpdate;
      ev.actor = r.I32();
      PropUpdate u = r.Update();
      if (!r.Done()) return malformed();
      NetPlayer* p = room_.GetPlayer(ev.actor);
      // An update for a player not in the view is dropped without an error, as a departure is
      // above.
      if (!p) return std::nullopt;
      ApplyProps(p->customProperties, u);
      ev.changed = SetOnly(u);
      return ev;
    }
    case Msg::RoomPropsChanged: {
      ev.type = NetEvent::Type::RoomPropertiesUpdate;
      ev.actor = r.I32();
      PropUpdate u = r.Update();
      if (!r.Done()) return malformed();
      ApplyProps(room_.customProperties, u);
      ev.changed = SetOnly(u);
      return ev;
    }
    case Msg::RpcEvent: {
      ev.type = NetEvent::Type::Rpc;
      ev.actor = r.I32();
      ev.viewId = r.I32();
      ev.text = r.Str(kMaxName);
      uint8_t t = r.U8();
      ev.args = ReadArgs(r);
      // Checked before the cast, so target only ever holds 0 or 1; a 2 drops the whole call.
      if (!r.Done() || t > 1) return malformed();
      ev.target = static_cast<RpcTarget>(t);
      return ev;
    }
    case Msg::Instantiated: {
      ev.type = NetEvent::Type::Instantiate;
      ev.actor = r.I32();
      auto m = ReadInstantiate(r);
      if (!m || !r.Done()) return malformed();
      ev.spawn = *m;
      ev.viewId = m->viewId;
      return ev;
    }
    case Msg::Destroyed:
      ev.type = NetEvent::Type::Destroy;
      ev.viewId = r.I32();
      if (!r.Done()) return malformed();
      return ev;
    case Msg::LevelLoaded:
      ev.type = NetEvent::Type::LoadLevel;
      ev.text = r.Str(kMaxName);
      ev.sceneGeneration = r.U32();
      // Scene and generation are stored only after the whole message has been read, so a truncated
      // one changes neither.
      if (!r.Done()) return malformed();
      room_.scene = ev.text;
      room_.sceneGeneration = ev.sceneGeneration;
      return ev;
    case Msg::StateEvent: {
      ev.type = NetEvent::Type::State;
      auto entries = DecodeState(r);
      if (!entries) return malformed();
      ev.states = std::move(*entries);
      return ev;
    }
    // Gives the same State event as a StateEvent; only the decoding differs, and neither touches
    // room_.
    case Msg::StateBatch: {
      ev.type = NetEvent::Type::State;
      auto entries = DecodeStateBatch(r);
      if (!entries) return malformed();
      ev.states = std::move(*entries);
      return ev;
    }
    // Reached only while in a room: elsewhere an unknown message number was already dropped above
    // without a log line.
    default: return malformed();
  }
}

}  // namespace rr
