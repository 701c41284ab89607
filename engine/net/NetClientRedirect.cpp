// NetClient: following a fleet's redirects. A server whose directory found the seat on another
// server answers a join with that server's address and a seat ticket; the client goes there,
// authenticates again and hands over the ticket, and the game only ever sees the join's outcome.
// Should the other server be out of reach, or refuse the ticket, the join is asked for again
// (from where the client came, or from the server that refused), a bounded number of times.
#include <enet/enet.h>
#include <spdlog/spdlog.h>

#include "engine/net/NetClient.h"

namespace rr {

using namespace proto;

bool NetClient::OnRedirect(const uint8_t* data, size_t size) {
  if (!settings_.followRedirects) return false;  // handed out as an event
  Reader r(data + 1, size - 1);
  std::string host = r.Str(kMaxName);
  uint16_t port = r.U16();
  std::vector<uint8_t> ticket = r.Bytes(kMaxTicket);
  if (state_ != ClientState::Joining) return true;  // a join given up meanwhile
  if (!r.Done() || host.empty() || port == 0) {
    spdlog::error("malformed redirect from the room server");
    FailPendingJoin("malformed redirect");
    return true;
  }
  FollowRedirect(host, port, ticket);
  return true;
}

bool NetClient::FollowRedirect(const std::string& host, uint16_t port, const std::vector<uint8_t>& ticket) {
  if (!impl_->peer || state_ < ClientState::ConnectedToMaster || InRoom()) return false;
  if (++hop_.hops > settings_.maxHops) {
    FailPendingJoin("no seat could be reached");
    return true;
  }
  if (!hop_.active) {
    hop_.originHost = host_;
    hop_.originPort = port_;
  }
  hop_.active = true;
  hop_.ticket = ticket;
  hop_.retry = false;
  hop_.due = true;
  hop_.dueHost = host;
  hop_.duePort = port;
  state_ = ClientState::Joining;
  return true;
}

void NetClient::Hop(const std::string& host, uint16_t port, bool retry) {
  hop_.retry = retry;
  // OpenTransport's new transport disconnects the old one, so that server frees its slot at once.
  if (!OpenTransport(host, port, settings_.hopTimeoutMs)) {
    if (!retry) return Hop(hop_.originHost, hop_.originPort, true);
    hop_ = {};
    Lost(DisconnectCause::ConnectFailed);
    return;
  }
  state_ = ClientState::Connecting;
}

bool NetClient::OnHopAuthenticated() {
  if (!hop_.active) return false;
  // The game saw ConnectedToMaster long ago; this connection only carries on its join.
  if (hop_.retry) SendPendingJoin();
  else {
    state_ = ClientState::Joining;
    Send(Writer(Msg::JoinTicket).Bytes(hop_.ticket.data(), hop_.ticket.size()).data());
  }
  return true;
}

bool NetClient::OnHopRefused(const uint8_t* data, size_t size) {
  if (!hop_.active || size < 2 || static_cast<Msg>(data[1]) != Msg::JoinTicket) return false;
  // This server is as good a place to ask again as the one that sent us here.
  spdlog::info("seat ticket refused by {}:{}; asking for another seat", host_, port_);
  SendPendingJoin();
  return true;
}

bool NetClient::OnHopLost() {
  if (!hop_.active || hop_.retry) return false;
  spdlog::info("the server of a redirect ({}:{}) is out of reach; asking for another seat", host_, port_);
  hop_.due = true;
  hop_.retry = true;
  hop_.dueHost = hop_.originHost;
  hop_.duePort = hop_.originPort;
  impl_->peer = nullptr;
  impl_->transportUp = false;
  return true;
}

void NetClient::SendPendingJoin() {
  state_ = ClientState::Joining;
  if (pending_.op == Msg::CreateRoom) Send(EncodeCreateRoom(pending_.create));
  else Send(Writer(Msg::JoinRandom).data());
}

void NetClient::FailPendingJoin(const char* why) {
  hop_.active = false;
  const Msg failed = pending_.op == Msg::CreateRoom ? Msg::CreateRoomFailed : Msg::JoinRandomFailed;
  incoming_.push_back({kChannelReliable, Writer(failed).I16(static_cast<int16_t>(ErrorCode::NoMatchFound)).Str(why).data()});
}

bool NetClient::JoinWithTicket(const std::vector<uint8_t>& ticket) {
  if (!Ready("JoinWithTicket")) return false;
  if (state_ != ClientState::ConnectedToMaster) {
    spdlog::warn("JoinWithTicket: already in or joining a room");
    return false;
  }
  state_ = ClientState::Joining;
  return Send(Writer(Msg::JoinTicket).Bytes(ticket.data(), ticket.size()).data());
}

}  // namespace rr
