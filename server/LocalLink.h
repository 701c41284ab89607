#pragma once
// Loopback datagrams between sockets of this one process: the embedded room server and the
// game's own client of it, serviced in turn on one thread. A read of such a socket that finds it
// empty is a failed system call, and a headless race pays several per frame for nothing: most
// frames nobody sent anything since the last read. So every datagram this process sends to a
// watched socket's port is counted (ENet's sends all pass through SocketBatch.cpp), and a read of
// a watched socket is skipped while nothing was sent to it since a read found it empty.
//
// A datagram from elsewhere (another process) is not counted; a real read at least every
// kQuietUs of wall time takes it in, and any kernel that delivers loopback datagrams late too.
#include <enet/enet.h>

#include <cstdint>

namespace rr::LocalLink {

constexpr int64_t kQuietUs = 1000;

// The socket's every sender that matters lives in this process. Watch before its first read;
// Unwatch before it is closed.
void Watch(ENetSocket socket);
void Unwatch(ENetSocket socket);

// Reads of watched sockets skipped since the start of the process.
uint64_t skippedReads();

}  // namespace rr::LocalLink
