// The wire format: what one side writes the other reads back, and what is out of bounds fails
// instead of being half-read.
#include <gtest/gtest.h>

#include "server/Protocol.h"

namespace rr::proto {
namespace {

// Skips the type byte, which the decoders do not expect. The message must hold at least that byte,
// or size() - 1 would wrap around.
Reader Body(const std::vector<uint8_t>& bytes) { return Reader(bytes.data() + 1, bytes.size() - 1); }

TEST(ProtocolCodec, MessagesRoundTrip) {
  RpcMsg rpc{4200001, "AttackRPC", RpcTarget::AllViaServer, {int32_t{7}, std::string("x"), true, 2.5f}};
  auto bytes = EncodeRpc(rpc);
  ASSERT_EQ(PeekType(bytes.data(), bytes.size()), Msg::Rpc);
  Reader r = Body(bytes);
  auto back = DecodeRpc(r);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->viewId, rpc.viewId);
  EXPECT_EQ(back->method, rpc.method);
  EXPECT_EQ(back->target, RpcTarget::AllViaServer);
  EXPECT_EQ(back->args, rpc.args);

  InstantiateMsg in{100001, "Spinner", {1, 2, 3}, {0.f, 0.f, 1.f, 0.f}, true};
  auto ib = EncodeInstantiate(in);
  Reader ir = Body(ib);
  auto ib2 = DecodeInstantiate(ir);
  ASSERT_TRUE(ib2);
  EXPECT_EQ(ib2->templateName, "Spinner");
  EXPECT_EQ(ib2->position.z, 3);
  EXPECT_EQ(ib2->rotation.y, 1);
  EXPECT_TRUE(ib2->roomOwned);

  PropUpdate u{{"SKIN_SELECTED", Value{int32_t{3}}}, {"PLAYER_ID", Value{std::string("Kemo1")}}, {"gone", std::nullopt}};
  auto pb = Writer(Msg::SetRoomProps).Update(u).data();
  Reader pr = Body(pb);
  EXPECT_EQ(pr.Update(), u);
  EXPECT_TRUE(pr.Done());

  std::vector<StateEntry> states = {{100001, {1, 2, 3}}, {200001, {}}, {200002, std::vector<uint8_t>(kMaxStateBlob, 7)}};
  auto sb = EncodeStateBatch(states);
  Reader sr = Body(sb);
  auto sb2 = DecodeStateBatch(sr);
  ASSERT_TRUE(sb2);
  ASSERT_EQ(sb2->size(), states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    EXPECT_EQ((*sb2)[i].viewId, states[i].viewId);
    EXPECT_EQ((*sb2)[i].blob, states[i].blob);
  }
  // A sender's state message: the same entries, laid out as the relayed batch carries them (the
  // server copies a message's entries into batches byte for byte).
  auto st = EncodeState(states);
  Reader str = Body(st);
  auto st2 = DecodeState(str);
  ASSERT_TRUE(st2);
  ASSERT_EQ(st2->size(), states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    EXPECT_EQ((*st2)[i].viewId, states[i].viewId);
    EXPECT_EQ((*st2)[i].blob, states[i].blob);
  }
  EXPECT_EQ(std::vector<uint8_t>(st.begin() + kStateHeaderBytes, st.end()), std::vector<uint8_t>(sb.begin() + 3, sb.end()));
}

TEST(ProtocolCodec, PropertyRemovalApplies) {
  Props p{{"a", Value{int32_t{1}}}, {"b", Value{true}}};
  // One update removes "a" and adds "c", while "b", which it does not mention, stays.
  ApplyProps(p, {{"a", std::nullopt}, {"c", Value{1.5f}}});
  EXPECT_EQ(p, (Props{{"b", Value{true}}, {"c", Value{1.5f}}}));
}

// Each of these must fail to decode rather than yield a message.
TEST(ProtocolCodec, MalformedInputFails) {
  // Puts the type byte in front of a handwritten body, for input that is built byte by byte.
  auto withType = [](Msg m, std::vector<uint8_t> body) {
    body.insert(body.begin(), static_cast<uint8_t>(m));
    return body;
  };
  // The over-limit messages below are made with the ordinary encoders, which must write such
  // values as given. Refusing them is the decoder's part.
  std::string longName(kMaxName + 1, 'x');
  auto longRpc = EncodeRpc({1, longName, RpcTarget::All, {}});
  // An RPC without arguments ends in its target byte and its argument count, so both can be
  // reached from the back whatever the length of the name.
  auto badTarget = EncodeRpc({1, "m", RpcTarget::All, {}});
  badTarget.back() = 0;              // args count stays valid...
  badTarget[badTarget.size() - 2] = 9;  // ...but the target is out of range
  auto tooManyArgs = EncodeRpc({1, "m", RpcTarget::All, std::vector<Value>(kMaxArgs + 1, Value{int32_t{0}})});
  // This message is valid up to its last byte, so it fails only if the decoder checks that it has
  // reached the end.
  auto trailing = EncodeRpc({1, "m", RpcTarget::All, {}});
  trailing.push_back(0);
  auto nanPos = EncodeInstantiate({1, "T", {0, 0, 0}, {}, false});
  // The type takes 1 byte, the view id 4, the name length 2 and "T" 1, so bytes 8 to 11 are the
  // first position float. With all bits set it is a NaN.
  nanPos[1 + 4 + 2 + 1] = 0xff, nanPos[1 + 4 + 2 + 2] = 0xff, nanPos[1 + 4 + 2 + 3] = 0xff, nanPos[1 + 4 + 2 + 4] = 0xff;
  std::vector<StateEntry> big(1, StateEntry{1, std::vector<uint8_t>(kMaxStateBlob + 1, 0)});
  auto bigState = EncodeState(big);
  auto badBool = EncodeCreateRoom({"Room", 10, true, true, true});
  badBool.back() = 2;
  auto zeroPlayers = EncodeCreateRoom({"Room", 0, true, true, true});
  auto bigBatchBlob = EncodeStateBatch(big);
  // The blobs are empty, so the entry count is the only thing out of bounds.
  auto batchOverCount = EncodeStateBatch(std::vector<StateEntry>(kMaxBatchEntries + 1, StateEntry{1, {}}));
  auto shortBatch = EncodeStateBatch({{1, {}}, {2, {}}});
  // Byte 0 is the type and byte 1 the low byte of the count, which goes from 2 to 3.
  shortBatch[1] = 3;  // one entry more than there are

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // In the handwritten cases, the Auth string announces 255 bytes but brings one, and the property
  // update holds one entry with the key "k" followed by tag 9.
  std::vector<Case> cases = {
      {"empty rpc", withType(Msg::Rpc, {})},
      {"name over the bound", longRpc},
      {"rpc target out of range", badTarget},
      {"too many arguments", tooManyArgs},
      {"trailing bytes", trailing},
      {"NaN position", nanPos},
      {"state blob over the bound", bigState},
      {"empty state batch", withType(Msg::State, {0})},
      {"empty relayed batch", withType(Msg::StateBatch, {0, 0})},
      {"relayed batch over the entry bound", batchOverCount},
      {"relayed batch shorter than its count", shortBatch},
      {"relayed blob over the bound", bigBatchBlob},
      {"bool that is not 0 or 1", badBool},
      {"room of zero players", zeroPlayers},
      {"string longer than the packet", withType(Msg::Auth, {0xff, 0x00, 'a'})},
      {"unknown value tag", withType(Msg::SetRoomProps, {1, 1, 0, 'k', 9})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reader r = Body(c.bytes);
    bool decoded = false;
    // The message's own type byte picks the decoder. SetRoomProps has none that returns an
    // optional, so there Done() has to report the failed read.
    switch (static_cast<Msg>(c.bytes[0])) {
      case Msg::Rpc: decoded = DecodeRpc(r).has_value(); break;
      case Msg::Instantiate: decoded = DecodeInstantiate(r).has_value(); break;
      case Msg::State: decoded = DecodeState(r).has_value(); break;
      case Msg::StateBatch: decoded = DecodeStateBatch(r).has_value(); break;
      case Msg::CreateRoom: decoded = DecodeCreateRoom(r).has_value(); break;
      case Msg::Auth: decoded = DecodeAuth(r).has_value(); break;
      case Msg::SetRoomProps: r.Update(); decoded = r.Done(); break;
      // A new case whose type is not listed here stops the test instead of passing undecoded.
      default: FAIL();
    }
    EXPECT_FALSE(decoded);
  }
}

}  // namespace
}  // namespace rr::proto
