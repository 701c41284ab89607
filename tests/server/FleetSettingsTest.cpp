// A fleet server refuses to start on settings that would break the fleet, before any player
// could be sent somewhere wrong.
#include <gtest/gtest.h>

#include "server/RoomServer.h"

namespace rr {
namespace {

TEST(FleetSettings, StartRefusesBrokenFleetSettings) {
  struct Case {
    const char* what;
    std::string directory, secret, bind, publicAddress;
    bool starts;
  } cases[] = {
      {"no directory: a lone server", "", "", "127.0.0.1", "", true},
      {"fleet with everything set", "redis://127.0.0.1:1", "s3cret", "127.0.0.1", "", true},
      {"no ticket secret", "redis://127.0.0.1:1", "", "127.0.0.1", "", false},
      {"not a redis address", "127.0.0.1:6379", "s3cret", "127.0.0.1", "", false},
      {"every address, no public one", "redis://127.0.0.1:1", "s3cret", "0.0.0.0", "", false},
      {"every address with a public one", "redis://127.0.0.1:1", "s3cret", "0.0.0.0", "192.0.2.7", true},
  };
  for (auto& c : cases) {
    RoomServerSettings s;
    s.password = "pw";
    s.directory = c.directory;
    s.fleetSecret = c.secret;
    s.bindAddress = c.bind;
    s.publicAddress = c.publicAddress;
    RoomServer server(s);
    EXPECT_EQ(server.Start(), c.starts) << c.what;
  }
}

}  // namespace
}  // namespace rr
