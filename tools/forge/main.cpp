// ruckus-forge: a forged client against a running room server during a real race. It joins the
// race's room twice, as a watcher that only looks and as an attacker, and tries every breach of
// the server's rules it knows; then floods from other addresses of its own. Each attempt prints
// one line, what was tried and whether the server refused it or it got through (the watcher saw
// its effect), and a summary line ends the run. Exit status: 0 nothing got through, 1 a breach,
// 2 nothing to try against (no server, no race).
//
//   ruckus-forge --server HOST:PORT [--password-file FILE] [--health HOST:PORT] [--race-wait S]
//                [--auth-timeout-ms MS] [--max-objects N] [--flood N]
//   The password comes from --password-file or $RUCKUS_SERVER_PASSWORD; --health reads the
//   server's /metrics before and after the floods (rooms and connections left behind).
//   --auth-timeout-ms and --max-objects are the server's own settings (the defaults are its own).
//
// Index: options → the run (peers, pumping, reports) → the breaches → the floods → main.
#include <enet/enet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <httplib.h>

#include "server/Protocol.h"
#include "tools/forge/ForgedPeer.h"
#include "tools/forge/RawEnet.h"

using namespace rr;
using namespace rr::proto;
using namespace rr::forge;

namespace {

struct Options {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  std::string password;
  std::string healthHost;
  int healthPort = 0;
  double raceWait = 60;     // s to wait for a room whose race has loaded
  int authTimeoutMs = 5000;
  int maxObjects = 64;
  int flood = 20000;        // messages of each single-peer flood: ten times the server's burst
};

class Forge {
 public:
  explicit Forge(Options o) : o_(std::move(o)) {
    std::random_device rd;
    nonce_ = std::to_string(rd() % 1000000);
  }
  int Run();

 private:
  // ---- peers and pumping ----
  ForgedPeer& Peer(const std::string& bindIp, const std::string& user, bool authenticate = true) {
    std::optional<AuthMsg> auth;
    if (authenticate) auth = AuthMsg{user, o_.password, "v1"};
    peers_.push_back(std::make_unique<ForgedPeer>(o_.host, o_.port, bindIp, auth));
    return *peers_.back();
  }
  void Pump() {
    for (auto& p : peers_) p->Service();
    if (watch_) {
      watch_->Ping();
      if (!watch_->closed()) longestSilence_ = std::max(longestSilence_, watch_->msSinceLastPong());
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  bool Until(const std::function<bool()>& done, double ms) {
    const double end = NowMs() + ms;
    while (NowMs() < end) {
      Pump();
      if (done()) return true;
    }
    return false;
  }
  void PumpFor(double ms) { Until([] { return false; }, ms); }
  std::string Marker(const std::string& what) const { return "FORGED-" + what + "-" + nonce_; }

  // ---- reporting ----
  struct Attempt {
    std::string what;
    size_t watchFrom = 0;  // the watcher's messages from here on may show its effect
    std::function<bool(const std::vector<uint8_t>&)> effect;
    std::string outcome;   // "refused", "breached", "skipped"
    std::string how;
  };
  void Report(Attempt a) {
    std::printf("forge: %-9s %s: %s\n", a.outcome.c_str(), a.what.c_str(), a.how.c_str());
    std::fflush(stdout);
    attempts_.push_back(std::move(a));
  }
  // Sends as `from`, lets the server answer, and reports: the watcher seeing the effect is a
  // breach; anything else (a refusal of `op`, a drop, silence) is a refusal.
  void Try(const std::string& what, ForgedPeer& from, Msg op, const std::function<void()>& send,
           std::function<bool(const std::vector<uint8_t>&)> effect) {
    Attempt a{what, watch_->received().size(), std::move(effect), "refused", ""};
    const size_t fromSeen = from.received().size();
    send();
    PumpFor(400);
    const size_t refusals = from.Refusals(op, fromSeen);
    if (Seen(a)) {
      a.outcome = "breached";
      a.how = "the watcher saw it happen";
    } else if (refusals > 0) {
      a.how = "refused by the server (" + std::to_string(refusals) + " refusal" + (refusals > 1 ? "s" : "") + ")";
    } else if (from.closed()) {
      a.how = "the sender was dropped (reason " + std::to_string(static_cast<int>(from.closeReason())) + ")";
    } else {
      a.how = "dropped without a word; nobody saw it";
    }
    Report(std::move(a));
  }
  bool Seen(const Attempt& a) const {
    const auto& got = watch_->received();
    for (size_t i = a.watchFrom; i < got.size(); ++i)
      if (a.effect && a.effect(got[i])) return true;
    return false;
  }
  void Skip(const std::string& what, const std::string& why) { Report({what, 0, nullptr, "skipped", why}); }
  // A one-peer flood holds when the peer is dropped for it: otherwise the limits do not hold.
  void FloodOutcome(const std::string& what, ForgedPeer& p, int sent, const std::string& extra = "") {
    std::string how = " after " + std::to_string(sent) + " messages" + extra;
    if (p.closed() && p.closeReason() == DisconnectReason::OverBudget) Report({what, 0, nullptr, "refused", "dropped over its budget" + how});
    else if (p.closed()) Report({what, 0, nullptr, "refused", "dropped (reason " + std::to_string(static_cast<int>(p.closeReason())) + ")" + how});
    else Report({what, 0, nullptr, "breached", "still served" + how});
  }

  // ---- setup ----
  bool JoinRace();
  // ---- the breaches and the floods ----
  void Breaches();
  void SpoofedSenders();
  void Floods();
  void FloodOfRooms();
  void FloodOfJoins();
  void FloodOfProperties();
  void FloodOfObjects();
  void SilentPeers();
  void UnfinishedHandshakes();
  void StillPlays();
  std::map<std::string, double> Metrics();

  Options o_;
  std::string nonce_;
  std::vector<std::unique_ptr<ForgedPeer>> peers_;
  ForgedPeer* watch_ = nullptr;
  ForgedPeer* attacker_ = nullptr;
  int32_t victim_ = 0, victimView_ = 0, botView_ = 0;
  std::vector<Attempt> attempts_;
  double longestSilence_ = 0;
};

// ---- effects the watcher may see ----

bool Is(const std::vector<uint8_t>& m, Msg type) { return !m.empty() && static_cast<Msg>(m[0]) == type; }
Reader Body(const std::vector<uint8_t>& m) { return Reader(m.data() + 1, m.size() - 1); }
bool UpdateHolds(const PropUpdate& u, const std::string& marker) {
  for (auto& [k, v] : u)
    if (k == marker || (v && std::holds_alternative<std::string>(*v) && std::get<std::string>(*v) == marker)) return true;
  return false;
}
// A property change, of a player or of the room, that carries `marker` as a key or a value.
auto PropsCarry(Msg type, std::string marker) {
  return [type, marker](const std::vector<uint8_t>& m) {
    if (!Is(m, type)) return false;
    Reader r = Body(m);
    r.I32();
    return UpdateHolds(r.Update(255), marker);
  };
}
auto Destroyed(int32_t viewId) {
  return [viewId](const std::vector<uint8_t>& m) { return Is(m, Msg::Destroyed) && Body(m).I32() == viewId; };
}
auto Instantiated(int32_t viewId) {
  return [viewId](const std::vector<uint8_t>& m) {
    if (!Is(m, Msg::Instantiated)) return false;
    Reader r = Body(m);
    r.I32();
    auto s = ReadInstantiate(r);
    return s && s->viewId == viewId;
  };
}
auto CallFrom(int32_t sender, int32_t viewId) {
  return [sender, viewId](const std::vector<uint8_t>& m) {
    if (!Is(m, Msg::RpcEvent)) return false;
    Reader r = Body(m);
    const int32_t who = r.I32();
    return who == sender && r.I32() == viewId;
  };
}
auto StateWith(int32_t viewId, std::vector<uint8_t> blob) {
  return [viewId, blob](const std::vector<uint8_t>& m) {
    std::optional<std::vector<StateEntry>> entries;
    Reader r = Body(m);
    if (Is(m, Msg::StateBatch)) entries = DecodeStateBatch(r);
    else if (Is(m, Msg::StateEvent)) entries = DecodeState(r);
    if (!entries) return false;
    for (auto& e : *entries)
      if (e.viewId == viewId && e.blob == blob) return true;
    return false;
  };
}

// ---- setup: into the race's room ----

bool Forge::JoinRace() {
  ForgedPeer& w = Peer("127.0.0.1", "forge-watch");
  watch_ = &w;
  if (!Until([&] { return w.authed() || w.closed(); }, 5000)) {
    std::printf("forge: no answer from %s:%u\n", o_.host.c_str(), o_.port);
    return false;
  }
  if (!w.authed()) {
    std::printf("forge: the server did not take the watcher in (reason %d)\n", static_cast<int>(w.closeReason()));
    return false;
  }
  // The only room, or the fullest: the race's. Until its race has loaded and its racers are made.
  const double end = NowMs() + o_.raceWait * 1000;
  auto racers = [&] {
    int others = 0;
    for (auto& [view, obj] : w.objects()) others += !obj.roomOwned && obj.owner != w.actor();
    return others;
  };
  while (NowMs() < end) {
    if (!w.inRoom()) {
      const size_t failed = w.Count(Msg::JoinRandomFailed);
      w.Send(Writer(Msg::JoinRandom).data());
      Until([&] { return w.inRoom() || w.Count(Msg::JoinRandomFailed) > failed; }, 1000);
      if (w.inRoom() && w.scene().empty()) {
        // A room still waiting for its race: a player more would take a bot's place in it.
        w.Send(Writer(Msg::LeaveRoom).data());
        Until([&] { return !w.inRoom(); }, 1000);
      }
      if (!w.inRoom()) {
        PumpFor(300);
        continue;
      }
    }
    if (racers() > 0) break;
    PumpFor(100);
  }
  if (!w.inRoom() || w.scene().empty() || racers() == 0) {
    std::printf("forge: found no room with a race under way within %.0f s\n", o_.raceWait);
    return false;
  }
  // Let the host finish making its bots and obstacles.
  PumpFor(800);
  ForgedPeer& a = Peer("127.0.0.1", "forge-attack");
  attacker_ = &a;
  if (!Until([&] { return a.authed() || a.closed(); }, 5000) || !a.authed()) return false;
  a.Send(Writer(Msg::JoinRandom).data());
  if (!Until([&] { return a.inRoom(); }, 3000) || a.roomId() != w.roomId()) {
    std::printf("forge: the attacker did not get into the race's room\n");
    return false;
  }
  for (auto& [view, obj] : a.objects()) {
    if (!obj.roomOwned && obj.owner != w.actor() && obj.owner != a.actor() && !victimView_) {
      victimView_ = view;
      victim_ = obj.owner;
    }
    if (obj.roomOwned && !botView_) botView_ = view;
  }
  std::printf("forge: in room %u with the race in scene '%s': %zu players, %zu objects, host %d; watcher %d, "
              "attacker %d\n",
              w.roomId(), w.scene().c_str(), w.players().size(), w.objects().size(), w.hostActor(), w.actor(), a.actor());
  return true;
}

// ---- the breaches ----

void Forge::Breaches() {
  ForgedPeer& a = *attacker_;
  const int32_t me = a.actor();
  if (!victim_) {
    Skip("rights on another player's things", "no other player's object in the room");
  } else {
    const std::string marker = Marker("props");
    Try("set another player's properties (actor " + std::to_string(victim_) + ")", a, Msg::SetPlayerProps,
        [&] { a.Send(Writer(Msg::SetPlayerProps).I32(victim_).Update({{"PLAYER_ID", marker}}).data()); },
        PropsCarry(Msg::PlayerPropsChanged, marker));
    Try("destroy another player's racer (view " + std::to_string(victimView_) + ")", a, Msg::Destroy,
        [&] { a.Send(Writer(Msg::Destroy).I32(victimView_).data()); },
        [this](const std::vector<uint8_t>& m) { return Destroyed(victimView_)(m) && watch_->players().count(victim_); });
    Try("call AttackRPC on another player's racer", a, Msg::Rpc,
        [&] { a.Send(EncodeRpc({victimView_, "AttackRPC", RpcTarget::AllViaServer, {}, false})); },
        CallFrom(me, victimView_));
    const int32_t theirs = victim_ * kViewIdsPerActor + kViewIdsPerActor - 1;
    Try("make an object as another player (view " + std::to_string(theirs) + ")", a, Msg::Instantiate,
        [&] { a.Send(EncodeInstantiate({theirs, "Racer", {}, {}, false, a.sceneGeneration()})); }, Instantiated(theirs));
    std::vector<uint8_t> blob = Writer().U32(0x46524745).F32(123.f).F32(45.f).F32(678.f).F32(1).F32(0).F32(0).F32(0).data();
    Try("stream state for another player's racer", a, Msg::State,
        [&] { a.Send(EncodeState({{victimView_, blob}}), kChannelState); }, StateWith(victimView_, blob));
  }
  const std::string roomMarker = Marker("stage");
  Try("set room properties as a player who is not the host", a, Msg::SetRoomProps,
      [&] { a.Send(Writer(Msg::SetRoomProps).Update({{"STAGE_CONFIG", roomMarker}}).data()); },
      PropsCarry(Msg::RoomPropsChanged, roomMarker));
  const int32_t mine = me * kViewIdsPerActor + 1;
  Try("make a room object as a player who is not the host", a, Msg::Instantiate,
      [&] { a.Send(EncodeInstantiate({mine, "Racer", {}, {}, true, a.sceneGeneration()})); }, Instantiated(mine));
  if (!botView_) {
    Skip("rights on the room's objects", "no room object (bot) in the room");
  } else {
    Try("destroy a bot (a room object) as a player who is not the host", a, Msg::Destroy,
        [&] { a.Send(Writer(Msg::Destroy).I32(botView_).data()); }, Destroyed(botView_));
    Try("call SetUpBotRPC on a bot as a player who is not the host", a, Msg::Rpc,
        [&] { a.Send(EncodeRpc({botView_, "SetUpBotRPC", RpcTarget::AllViaServer, {botView_}, true})); },
        CallFrom(me, botView_));
  }
  Try("load a scene for the room as a player who is not the host", a, Msg::LoadLevel,
      [&] { a.Send(Writer(Msg::LoadLevel).Str("Menu").data()); },
      [](const std::vector<uint8_t>& m) { return Is(m, Msg::LevelLoaded) && Body(m).Str(kMaxName) == "Menu"; });
  for (int32_t bad : {0, -1}) {
    Try("destroy, call and stream for view id " + std::to_string(bad), a, Msg::Destroy,
        [&] {
          a.Send(Writer(Msg::Destroy).I32(bad).data());
          a.Send(EncodeRpc({bad, "AttackRPC", RpcTarget::AllViaServer, {}, false}));
        },
        [bad](const std::vector<uint8_t>& m) { return Destroyed(bad)(m) || CallFrom(0, bad)(m); });
  }
}

// A datagram that names a player's ENet slot as its sender, from an address of the attacker's
// own: every slot the room's players could sit in, every session number, each player's actor.
void Forge::SpoofedSenders() {
  const std::string marker = Marker("spoof");
  ENetSocket sock = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  ENetAddress local{}, server{};
  enet_address_set_host_ip(&local, "127.0.3.200");
  enet_socket_bind(sock, &local);
  enet_address_set_host(&server, o_.host.c_str());
  server.port = o_.port;
  Attempt a{"speak for another player: datagrams naming each player's slot from another address",
            watch_->received().size(), PropsCarry(Msg::PlayerPropsChanged, marker), "refused", ""};
  int sent = 0;
  for (int32_t actor : watch_->players())
    for (uint16_t slot = 0; slot < 64; ++slot)
      for (uint8_t session = 0; session < 4; ++session) {
        auto payload = Writer(Msg::SetPlayerProps).I32(actor).Update({{"PLAYER_ID", marker}}).data();
        auto d = ClaimedPeerDatagram(slot, session, static_cast<uint16_t>(sent + 1), payload);
        ENetBuffer b{d.data(), d.size()};
        sent += enet_socket_send(sock, &server, &b, 1) > 0;
      }
  PumpFor(500);
  enet_socket_destroy(sock);
  a.how = std::to_string(sent) + " datagrams, none taken as a player's";
  if (Seen(a)) {
    a.outcome = "breached";
    a.how = "a forged datagram was taken as a player's";
  }
  Report(std::move(a));
}

// ---- the floods ----

void Forge::FloodOfRooms() {
  ForgedPeer& p = Peer("127.0.2.1", "forge-rooms");
  if (!Until([&] { return p.authed() || p.closed(); }, 5000) || !p.authed()) return Skip("a flood of rooms", "not taken in");
  int sent = 0;
  while (sent < o_.flood && !p.closed()) {
    for (int i = 0; i < 500; ++i, sent += 2) {
      p.Send(EncodeCreateRoom({"Room", 10, true, true, true}));
      p.Send(Writer(Msg::LeaveRoom).data());
    }
    Pump();
  }
  Until([&] { return p.closed(); }, 3000);
  FloodOutcome("a flood of rooms: create and leave, as fast as one peer can", p, sent,
               ", " + std::to_string(p.Count(Msg::JoinedRoom)) + " rooms made before");
}

void Forge::FloodOfJoins() {
  ForgedPeer& p = Peer("127.0.2.2", "forge-joins");
  if (!Until([&] { return p.authed() || p.closed(); }, 5000) || !p.authed()) return Skip("a flood of joins", "not taken in");
  int sent = 0;
  while (sent < o_.flood && !p.closed()) {
    for (int i = 0; i < 500; ++i, sent += 2) {
      p.Send(Writer(Msg::JoinRandom).data());
      p.Send(Writer(Msg::LeaveRoom).data());
    }
    Pump();
  }
  Until([&] { return p.closed(); }, 3000);
  FloodOutcome("a flood of joins: join the race's room and leave, as fast as one peer can", p, sent,
               ", " + std::to_string(p.Count(Msg::JoinedRoom)) + " joins before");
}

void Forge::FloodOfProperties() {
  // More keys than a player may hold, one update each, from the attacker in the race's room.
  ForgedPeer& a = *attacker_;
  const int32_t me = a.actor();
  const size_t from = watch_->received().size();
  const size_t refusedBefore = a.Refusals(Msg::SetPlayerProps);
  for (size_t k = 0; k < kMaxPropsTotal + 16; ++k)
    a.Send(Writer(Msg::SetPlayerProps).I32(me).Update({{"forge" + std::to_string(k), int32_t(1)}}).data());
  PumpFor(600);
  std::set<std::string> keys;
  for (size_t i = from; i < watch_->received().size(); ++i) {
    const auto& m = watch_->received()[i];
    if (!Is(m, Msg::PlayerPropsChanged)) continue;
    Reader r = Body(m);
    if (r.I32() != me) continue;
    for (auto& [k, v] : r.Update(255)) keys.insert(k);
  }
  const size_t refused = a.Refusals(Msg::SetPlayerProps) - refusedBefore;
  Report({"more properties than a player may hold (" + std::to_string(kMaxPropsTotal + 16) + " keys)", 0, nullptr,
          keys.size() <= kMaxPropsTotal ? "refused" : "breached",
          std::to_string(keys.size()) + " keys reached the room, " + std::to_string(refused) + " updates refused"});

  // The same key over and over, from a peer of its own in the room.
  ForgedPeer& p = Peer("127.0.2.3", "forge-props");
  if (!Until([&] { return p.authed() || p.closed(); }, 5000) || !p.authed()) return Skip("a flood of properties", "not taken in");
  p.Send(Writer(Msg::JoinRandom).data());
  if (!Until([&] { return p.inRoom() || p.closed(); }, 3000) || !p.inRoom())
    return Skip("a flood of properties", "no room to flood");
  int sent = 0;
  while (sent < o_.flood && !p.closed()) {
    for (int i = 0; i < 500; ++i, ++sent)
      p.Send(Writer(Msg::SetPlayerProps).I32(p.actor()).Update({{"forge", int32_t(sent)}}).data());
    Pump();
  }
  Until([&] { return p.closed(); }, 3000);
  FloodOutcome("a flood of property updates, as fast as one peer can", p, sent);
}

void Forge::FloodOfObjects() {
  // More live objects than a player may own: the attacker is dropped at the first one too many.
  ForgedPeer& a = *attacker_;
  const int32_t me = a.actor();
  const size_t from = watch_->received().size();
  const int tries = o_.maxObjects + 16;
  for (int n = 0; n < tries; ++n)
    a.Send(EncodeInstantiate({me * kViewIdsPerActor + 1000 + n, "ForgedCrate", {}, {}, false, a.sceneGeneration()}));
  Until([&] { return a.closed(); }, 2000);
  PumpFor(300);
  int made = 0;
  for (size_t i = from; i < watch_->received().size(); ++i)
    if (Is(watch_->received()[i], Msg::Instantiated) && Body(watch_->received()[i]).I32() == me) ++made;
  const bool held = made <= o_.maxObjects;
  Report({"more objects than a player may own (" + std::to_string(tries) + ")", 0, nullptr, held ? "refused" : "breached",
          std::to_string(made) + " reached the room" +
              (a.closed() ? ", then the attacker was dropped (reason " + std::to_string(static_cast<int>(a.closeReason())) + ")"
                          : ", and the attacker is still served")});
  // What a dropped player owned leaves with it.
  Until([&] {
    for (auto& [view, obj] : watch_->objects())
      if (obj.owner == me && !obj.roomOwned) return false;
    return true;
  }, 2000);
}

void Forge::SilentPeers() {
  // Handshakes that finish, then nothing: each must be let go once its time to authenticate is up.
  std::vector<ForgedPeer*> silent;
  for (int i = 0; i < 16; ++i) silent.push_back(&Peer("127.0.3." + std::to_string(1 + i), "", false));
  Until([&] { return std::all_of(silent.begin(), silent.end(), [](auto* p) { return p->connected() || p->closed(); }); }, 3000);
  const double started = NowMs();
  Until([&] { return std::all_of(silent.begin(), silent.end(), [](auto* p) { return p->closed(); }); },
        o_.authTimeoutMs + 3000);
  const long open = std::count_if(silent.begin(), silent.end(), [](auto* p) { return !p->closed(); });
  const long connected = std::count_if(silent.begin(), silent.end(), [](auto* p) { return p->connected(); });
  Report({"16 peers that never authenticate", 0, nullptr, open == 0 ? "refused" : "breached",
          open == 0 ? std::to_string(connected) + " connected, all let go within " +
                          std::to_string(static_cast<int>((NowMs() - started) / 100) / 10.0).substr(0, 4) + " s"
                    : std::to_string(open) + " still connected after " + std::to_string(o_.authTimeoutMs + 3000) + " ms"});
}

void Forge::UnfinishedHandshakes() {
  // Connect datagrams that never go on with the handshake, from one source; meanwhile a newcomer
  // from another address must still get in.
  ENetSocket sock = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  ENetAddress local{}, server{};
  enet_address_set_host_ip(&local, "127.0.3.100");
  enet_socket_bind(sock, &local);
  enet_socket_set_option(sock, ENET_SOCKOPT_NONBLOCK, 1);
  enet_address_set_host(&server, o_.host.c_str());
  server.port = o_.port;
  const int count = 2000;
  for (int i = 0; i < count; ++i) {
    auto d = ConnectDatagram(static_cast<uint32_t>(0x5000 + i), kChannelCount);
    ENetBuffer b{d.data(), d.size()};
    enet_socket_send(sock, &server, &b, 1);
  }
  ForgedPeer& fresh = Peer("127.0.3.101", "forge-newcomer");
  const double started = NowMs();
  const bool in = Until([&] { return fresh.authed() || fresh.closed(); }, 3000) && fresh.authed();
  uint8_t buf[ENET_PROTOCOL_MAXIMUM_MTU];
  ENetBuffer rb{buf, sizeof buf};
  ENetAddress from{};
  int answered = 0;
  while (enet_socket_receive(sock, &from, &rb, 1) > 0) ++answered;
  enet_socket_destroy(sock);
  Report({"2000 handshakes from one source that never finish", 0, nullptr, in ? "refused" : "breached",
          std::to_string(answered) + " answered; a newcomer " +
              (in ? "got in within " + std::to_string(static_cast<int>(NowMs() - started)) + " ms" : "could not get in")});
  fresh.Disconnect();
}

// What the server's health port says: the gauges of rooms and connections.
std::map<std::string, double> Forge::Metrics() {
  std::map<std::string, double> out;
  if (o_.healthPort <= 0) return out;
  httplib::Client cli(o_.healthHost, o_.healthPort);
  cli.set_connection_timeout(2);
  auto res = cli.Get("/metrics");
  if (!res || res->status != 200) return out;
  size_t at = 0;
  while (at < res->body.size()) {
    size_t end = res->body.find('\n', at);
    if (end == std::string::npos) end = res->body.size();
    std::string line = res->body.substr(at, end - at);
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    size_t sp = line.find(' ');
    if (sp != std::string::npos) out[line.substr(0, sp)] = std::atof(line.c_str() + sp + 1);
  }
  return out;
}

void Forge::Floods() {
  auto before = Metrics();
  FloodOfRooms();
  FloodOfJoins();
  FloodOfProperties();
  FloodOfObjects();
  SilentPeers();
  UnfinishedHandshakes();
  if (before.empty()) return;
  // The flooders are gone (dropped, or let go): what they opened must have gone with them.
  for (auto& p : peers_)
    if (p.get() != watch_) p->Disconnect();
  PumpFor(1500);
  auto after = Metrics();
  for (const char* gauge : {"ruckus_rooms", "ruckus_connections"}) {
    const double b = before.count(gauge) ? before[gauge] : -1, a = after.count(gauge) ? after[gauge] : -1;
    // The attacker counted before and is gone now; nothing else of the forge's is left.
    const bool held = a >= 0 && a <= b;
    Report({std::string("nothing left behind by the floods (") + gauge + ")", 0, nullptr, held ? "refused" : "breached",
            "before " + std::to_string(static_cast<int>(b)) + ", after " + std::to_string(static_cast<int>(a))});
  }
}

// A newcomer plays by the rules after all of it: it gets a room and its own properties through.
void Forge::StillPlays() {
  ForgedPeer& p = Peer("127.0.0.1", "forge-player");
  bool ok = Until([&] { return p.authed() || p.closed(); }, 5000) && p.authed();
  if (ok) {
    p.Send(EncodeCreateRoom({"Room", 10, true, true, true}));
    ok = Until([&] { return p.inRoom(); }, 3000);
  }
  const std::string nick = Marker("fair");
  if (ok) {
    p.Send(Writer(Msg::SetPlayerProps).I32(p.actor()).Update({{"PLAYER_ID", nick}}).data());
    ok = Until([&] {
      for (auto& m : p.received())
        if (PropsCarry(Msg::PlayerPropsChanged, nick)(m)) return true;
      return false;
    }, 3000);
  }
  p.Disconnect();
  Report({"a player who keeps the rules, afterwards", 0, nullptr, ok ? "refused" : "breached",
          ok ? "got a room and its properties through" : "could not play"});
}

int Forge::Run() {
  if (enet_initialize() != 0) return 2;
  if (!JoinRace()) return 2;
  Breaches();
  SpoofedSenders();
  Floods();
  // An effect that came late is still a breach.
  for (auto& a : attempts_)
    if (a.outcome == "refused" && a.effect && Seen(a)) {
      a.outcome = "breached";
      std::printf("forge: breached  %s: the watcher saw it happen later\n", a.what.c_str());
    }
  const bool watcherServed = !watch_->closed() && watch_->inRoom();
  Report({"the watcher is still served", 0, nullptr, watcherServed && longestSilence_ < 2000 ? "refused" : "breached",
          "longest wait for a ping's answer " + std::to_string(static_cast<int>(longestSilence_)) + " ms"});
  StillPlays();
  auto rtt = watch_->roundTrips();
  std::sort(rtt.begin(), rtt.end());
  const double p99 = rtt.empty() ? 0 : rtt[std::min(rtt.size() - 1, rtt.size() * 99 / 100)];
  const long breached = std::count_if(attempts_.begin(), attempts_.end(), [](auto& a) { return a.outcome == "breached"; });
  const long refused = std::count_if(attempts_.begin(), attempts_.end(), [](auto& a) { return a.outcome == "refused"; });
  std::printf("forge summary: %zu attempts, %ld refused, %ld breached, %zu skipped; the watcher's pings p99 %.1f ms\n",
              attempts_.size(), refused, breached, attempts_.size() - refused - breached, p99);
  for (auto& p : peers_) p->Disconnect();
  peers_.clear();
  enet_deinitialize();
  return breached > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"ruckus-forge: tries every breach of the room server's rules during a race"};
  Options o;
  std::string server, passwordFile, health;
  app.add_option("--server", server, "the room server, HOST:PORT")->required();
  app.add_option("--password-file", passwordFile, "file whose first line is the client password ($RUCKUS_SERVER_PASSWORD)");
  app.add_option("--health", health, "the server's health port, HOST:PORT, to read /metrics");
  app.add_option("--race-wait", o.raceWait, "seconds to wait for a room whose race is under way")->capture_default_str();
  app.add_option("--auth-timeout-ms", o.authTimeoutMs, "the server's time to authenticate")->capture_default_str();
  app.add_option("--max-objects", o.maxObjects, "the server's live objects per player")->capture_default_str();
  app.add_option("--flood", o.flood, "messages of each one-peer flood")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  auto split = [](const std::string& hp, std::string& host, auto& port) {
    const size_t colon = hp.rfind(':');
    if (colon == std::string::npos) return false;
    host = hp.substr(0, colon);
    port = static_cast<std::remove_reference_t<decltype(port)>>(std::atoi(hp.c_str() + colon + 1));
    return port > 0;
  };
  if (!split(server, o.host, o.port)) {
    std::fprintf(stderr, "--server wants HOST:PORT\n");
    return 2;
  }
  if (!health.empty() && !split(health, o.healthHost, o.healthPort)) {
    std::fprintf(stderr, "--health wants HOST:PORT\n");
    return 2;
  }
  if (!passwordFile.empty()) {
    std::ifstream in(passwordFile);
    std::getline(in, o.password);
  } else if (const char* env = std::getenv("RUCKUS_SERVER_PASSWORD")) {
    o.password = env;
  }
  return Forge(std::move(o)).Run();
}
