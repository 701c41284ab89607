#pragma once
// ENet datagrams made by hand, for the tools and tests that play a client ENet itself would never
// be: a connect that never goes on with its handshake, and a command that claims another peer's
// slot from an address that is not that peer's.
#include <enet/enet.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace rr::forge {

// What enet_host_connect puts on the wire for "no peer yet": a header and one connect command,
// with a connect id of its own.
inline std::vector<uint8_t> ConnectDatagram(uint32_t connectId, uint32_t channels) {
  struct {
    enet_uint16 peerId;
    enet_uint16 sentTime;
    ENetProtocolConnect connect;
  } ENET_PACKED d{};
  d.peerId = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                 static_cast<enet_uint16>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
  ENetProtocolConnect& c = d.connect;
  c.header.command = static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_CONNECT) |
                     static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
  c.header.channelID = 0xff;
  c.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
  c.outgoingPeerID = ENET_HOST_TO_NET_16(0);
  c.incomingSessionID = c.outgoingSessionID = 0xff;
  c.mtu = ENET_HOST_TO_NET_32(ENET_HOST_DEFAULT_MTU);
  c.windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
  c.channelCount = ENET_HOST_TO_NET_32(channels);
  c.packetThrottleInterval = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_INTERVAL);
  c.packetThrottleAcceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
  c.packetThrottleDeceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_DECELERATION);
  c.connectID = connectId;
  std::vector<uint8_t> out(sizeof d);
  std::memcpy(out.data(), &d, sizeof d);
  return out;
}

// An unsequenced send on channel 0 whose header names `peerId` (a slot of the server's) and
// `session` as the sender: if ENet took it from any address, anybody could speak for that peer.
inline std::vector<uint8_t> ClaimedPeerDatagram(uint16_t peerId, uint8_t session, uint16_t group,
                                                const std::vector<uint8_t>& payload) {
  struct {
    enet_uint16 peerId;
    ENetProtocolSendUnsequenced send;
  } ENET_PACKED d{};
  d.peerId = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(
      (peerId & ENET_PROTOCOL_MAXIMUM_PEER_ID) | ((session << ENET_PROTOCOL_HEADER_SESSION_SHIFT) & ENET_PROTOCOL_HEADER_SESSION_MASK)));
  d.send.header.command = static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED) |
                          static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED);
  d.send.header.channelID = 0;
  d.send.unsequencedGroup = ENET_HOST_TO_NET_16(group);
  d.send.dataLength = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(payload.size()));
  std::vector<uint8_t> out(sizeof d);
  std::memcpy(out.data(), &d, sizeof d);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

}  // namespace rr::forge
