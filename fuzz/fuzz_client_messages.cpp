// A hostile room server (or a hostile player whose messages it relays) against a client. Every
// record of the input (see FuzzRecords.h) is one message from the server; it goes through the
// client's own decoding (NetClient), its view of the room, and the network system that turns
// events into objects, remote calls, property handlers and replicated state in a world with every
// game type, one frame after each message. A crash, a sanitizer report or a hang is a find.
//
// The input's first byte holds flags: bit 0 puts the client in a room first (authenticated, then
// a joined-room message: actors 1 (this client), 2 (the host) and 3, the room's stage and start
// time set), bit 1 follows the host's scene loads as the game does.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/net/NetworkSystem.h"
#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSetup.h"
#include "game/GameTypes.h"
#include "game/race/BotsNames.h"
#include "game/race/NetVocabulary.h"
#include "server/Protocol.h"

using namespace rr;
using namespace rr::proto;

namespace {

std::vector<uint8_t> AuthOk() { return Writer(Msg::AuthOk).Str("Kemo1").U32(1000).F32(1).data(); }

std::vector<uint8_t> JoinedRoom() {
  Writer w(Msg::JoinedRoom);
  w.U32(7).Str(NetVocabulary::kRoomName).U8(10).Bool(true).Bool(true).Bool(true);
  w.I32(1).I32(2).U32(1000);
  w.AllProps({{NetVocabulary::kStageConfig, std::string("1|5|10")}, {NetVocabulary::kRaceTimeStartMs, int32_t(31000)}});
  w.Str("").U32(0);
  w.U8(3);
  for (int32_t actor : {1, 2, 3}) w.I32(actor).Str("Kemo" + std::to_string(actor)).AllProps({});
  return w.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::Setup();
  RegisterGameTypes();
  World world;
  NetworkSystem& net = world.GetOrAddSystem<NetworkSystem>();
  net.settings.automaticallySyncScene = (data[0] & 2) != 0;
  world.CreateObject("GameManager")->AddComponent<BotsNames>();
  NetClient& client = net.client();
  auto deliver = [&](const std::vector<uint8_t>& bytes) {
    const bool state = !bytes.empty() && (bytes[0] == uint8_t(Msg::StateEvent) || bytes[0] == uint8_t(Msg::StateBatch));
    client.ReceiveForTesting(bytes, state ? kChannelState : kChannelReliable);
    world.Tick(1.f / 60.f);
  };
  if (data[0] & 1) {
    deliver(AuthOk());
    deliver(JoinedRoom());
  }
  for (const fuzz::Record& rec : fuzz::Records(data + 1, size - 1)) deliver(std::vector<uint8_t>(rec.data, rec.data + rec.size));
  world.StepFrames(3);
  return 0;
}
