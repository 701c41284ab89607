// Seat tickets: the hash and MAC they rest on, and that a ticket opens only as it was signed.
#include <gtest/gtest.h>

#include "server/SeatTicket.h"
#include "server/Sha256.h"

namespace rr {
namespace {

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(Sha256::Hex(Sha256::Of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256::Hex(Sha256::Of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks, the padding spilling into the second.
  EXPECT_EQ(Sha256::Hex(Sha256::Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // Fed in pieces, as in one go.
  Sha256 h;
  for (char c : std::string("abc")) h.Update(&c, 1);
  EXPECT_EQ(Sha256::Hex(h.Final()), Sha256::Hex(Sha256::Of("abc")));
}

TEST(Sha256, HmacKnownValues) {
  EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(Sha256::Hex(Sha256::Hmac("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than a block is hashed first.
  EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

SeatTicket Sample() {
  SeatTicket t;
  t.serverId = "a1b2c3";
  t.roomKey = "a1b2c3:n42";
  t.user = "Kemo417";
  t.expiresMs = 1766612345678ull;
  t.nonce = "0123456789abcdef";
  t.room = {"Room", 10, true, true, true};
  t.gameVersion = "v1";
  return t;
}

TEST(SeatTicket, OpensAsSigned) {
  auto bytes = Sample().Sign("fleet-secret");
  auto t = SeatTicket::Open(bytes, "fleet-secret");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->roomKey, "a1b2c3:n42");
  EXPECT_EQ(t->user, "Kemo417");
  EXPECT_EQ(t->expiresMs, 1766612345678ull);
  EXPECT_EQ(t->room.maxPlayers, 10);
  EXPECT_EQ(t->gameVersion, "v1");
}

TEST(SeatTicket, RefusesWhatWasNotSignedSo) {
  const auto good = Sample().Sign("fleet-secret");
  auto flipped = [&](size_t at) {
    auto b = good;
    b[at] ^= 0x01;
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string secret;
    SeatTicket::Check why;
  } cases[] = {
      {"another room or player written in", flipped(12), "fleet-secret", SeatTicket::Check::BadSignature},
      {"a changed signature", flipped(good.size() - 1), "fleet-secret", SeatTicket::Check::BadSignature},
      {"another fleet's secret", good, "other-secret", SeatTicket::Check::BadSignature},
      {"no secret configured", good, "", SeatTicket::Check::BadSignature},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20), "fleet-secret", SeatTicket::Check::Malformed},
      {"oversized", std::vector<uint8_t>(SeatTicket::kMaxBytes + 1, 7), "fleet-secret", SeatTicket::Check::Malformed},
  };
  for (auto& c : cases) {
    SeatTicket::Check why = SeatTicket::Check::Ok;
    EXPECT_FALSE(SeatTicket::Open(c.bytes, c.secret, &why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

}  // namespace
}  // namespace rr
