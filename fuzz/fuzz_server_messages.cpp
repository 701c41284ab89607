// Feeds arbitrary packets to the message decoding, the way a hostile client (or, for the relayed
// state batch, a hostile server) could, and applies what decodes to a room. A crash, a sanitizer
// report or a broken round trip is a find.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "server/Protocol.h"
#include "server/Room.h"

using namespace rr;
using namespace rr::proto;

namespace {

// Canonical messages must come back byte for byte when encoded again.
void ExpectSame(const std::vector<uint8_t>& again, const uint8_t* data, size_t size) {
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
}

Room& TheRoom() {
  static Room room = [] {
    Room r(1, {"Room", 10, true, true, true}, "v1");
    r.AddPlayer(1, "host");
    r.AddPlayer(2, "guest");
    return r;
  }();
  return room;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxPacket) return 0;
  Reader r(data + 1, size - 1);
  Room& room = TheRoom();
  switch (static_cast<Msg>(data[0])) {
    case Msg::Auth:
      if (auto m = DecodeAuth(r)) ExpectSame(EncodeAuth(*m), data, size);
      break;
    case Msg::CreateRoom:
      if (auto m = DecodeCreateRoom(r)) ExpectSame(EncodeCreateRoom(*m), data, size);
      break;
    case Msg::Rpc:
      if (auto m = DecodeRpc(r)) ExpectSame(EncodeRpc(*m), data, size);
      break;
    case Msg::Instantiate:
      if (auto m = DecodeInstantiate(r)) {
        ExpectSame(EncodeInstantiate(*m), data, size);
        if (room.AddObject(m->viewId / kViewIdsPerActor, *m) && room.objects().size() > 64) room.LoadScene("01");
      }
      break;
    case Msg::State:
      if (auto m = DecodeState(r)) ExpectSame(EncodeState(*m), data, size);
      break;
    // Relayed by the server, decoded by every client: a hostile server must not crash them.
    case Msg::StateBatch:
      if (auto m = DecodeStateBatch(r)) ExpectSame(EncodeStateBatch(*m), data, size);
      break;
    case Msg::SetPlayerProps:
      if (auto m = DecodeSetPlayerProps(r)) {
        auto again = Writer(Msg::SetPlayerProps).I32(m->actor).Update(m->update).data();
        Reader back(again.data() + 1, again.size() - 1);
        auto m2 = DecodeSetPlayerProps(back);
        if (!m2 || m2->update != m->update) std::abort();
        if (RoomPlayer* p = room.FindPlayer(1 + (m->actor & 1))) room.SetPlayerProps(*p, m->update);
        if (room.players()[0].props.size() > kMaxPropsTotal) std::abort();
      }
      break;
    case Msg::SetRoomProps:
      if (auto u = DecodeSetRoomProps(r)) {
        room.SetRoomProps(*u);
        if (room.props().size() > kMaxPropsTotal) std::abort();
      }
      break;
    case Msg::Destroy:
      if (auto v = DecodeDestroy(r)) room.RemoveObject(*v);
      break;
    case Msg::LoadLevel: DecodeLoadLevel(r); break;
    case Msg::Ping: DecodePing(r); break;
    default: DecodeEmpty(r); break;
  }
  return 0;
}
