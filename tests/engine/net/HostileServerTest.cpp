// A misbehaving room server, or a player whose messages it relays as they came, against one
// client: the bytes go through the client's own decoding (ReceiveForTesting). Each case is a kind
// of message the client fuzzer found harmful.
#include <gtest/gtest.h>

#include "engine/net/NetClient.h"
#include "server/Protocol.h"

namespace rr {
namespace {

using namespace proto;

// The server states its clock's speed-up when it takes the client in; a rate past any test
// setting overflowed the clock estimate's arithmetic.
TEST(HostileServer, AClockRateOutOfRangeIsNotFollowed) {
  double now = 0;
  NetClientSettings settings;
  settings.clock = [&] { return now; };
  struct Case {
    float rate;
    uint32_t after100ms;
  };
  const Case cases[] = {{10, 2000}, {1000, 101000}, {3e38f, 1100}, {1001, 1100}, {0, 1100}, {-2, 1100}};
  for (const Case& c : cases) {
    NetClient client(settings);
    now = 0;
    client.ReceiveForTesting(Writer(Msg::AuthOk).Str("Kemo1").U32(1000).F32(c.rate).data(), kChannelReliable);
    ASSERT_TRUE(client.IsConnected());
    now = 100;
    EXPECT_EQ(client.ServerTimestamp(), c.after100ms) << c.rate;
  }
}

}  // namespace
}  // namespace rr
