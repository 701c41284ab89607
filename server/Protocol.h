#pragma once
#include <algorithm>
// The wire protocol between the networking client (engine/net) and the room server.
//
// Every message is one ENet packet: a one-byte message number followed by its fields in a compact
// little-endian binary form. Strings carry a 16-bit length; every length and count is bounded
// below, and a reader that meets anything out of bounds fails (the server then drops the peer).
// Channel 0 (reliable, ordered) carries operations and events, channel 1 (unreliable, sequenced)
// the replicated state streams.
//
// Index: limits → message numbers → values/properties → Writer/Reader → message structs.
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rr::proto {

// ---- limits ----
inline constexpr uint8_t kChannelReliable = 0;
inline constexpr uint8_t kChannelState = 1;
inline constexpr uint8_t kChannelCount = 2;
// ENet's keep-alive: a link pings once nothing it sent has been acknowledged for a while. State
// streams are unreliable, so a racer's link pings all race long; ENet's 500 ms made pings and
// their acknowledgements a sixth of the datagrams, while a second is still far inside the
// timeout it serves. Each peer draws an interval of its own from this range, so that peers
// answered together (a crowd reconnecting after a restart) do not ping together for ever.
inline constexpr uint32_t kKeepAliveMinMs = 800;
inline constexpr uint32_t kKeepAliveMaxMs = 1200;
inline constexpr size_t kMaxPacket = 16 * 1024;     // bytes of one message
inline constexpr size_t kMaxName = 64;              // bytes: room names, keys, templates, methods
inline constexpr size_t kMaxText = 512;             // bytes: string values, user ids, messages
inline constexpr size_t kMaxProps = 32;             // entries in one property update
inline constexpr size_t kMaxPropsTotal = 64;        // entries a player or room may hold
inline constexpr size_t kMaxArgs = 8;               // remote call arguments
inline constexpr size_t kMaxKeptCalls = 8;          // calls of different names kept per object
inline constexpr size_t kMaxStateBlob = 256;        // bytes of one object's replicated state
inline constexpr size_t kMaxStateEntries = 64;      // objects in one state batch
// Bytes of one state message and of one relayed batch: within ENet's default MTU. ENet sends a
// larger unreliable packet as reliable fragments, acknowledged and resent, and holds the channel's
// later states behind a lost one; a state a tick old is not worth that. Split this way, a lost
// datagram costs one tick of the objects it carried.
inline constexpr size_t kStateDatagramBytes = 1200;
inline constexpr size_t kMaxBatchEntries = 1024;    // entries in one relayed state batch
inline constexpr int kMaxRoomPlayers = 64;
inline constexpr size_t kMaxTicket = 512;          // bytes of a seat ticket
inline constexpr int32_t kViewIdsPerActor = 100000;  // each actor allocates view ids in its own block
inline constexpr int32_t kMaxActor = INT32_MAX / kViewIdsPerActor - 1;
// The fastest server clock a client follows (the speed-up is a test setting): past it, the clock
// estimate's arithmetic would leave 64 bits.
inline constexpr float kMaxClockRate = 1000;

// ---- message numbers (never renumber: both sides of a match must agree) ----
enum class Msg : uint8_t {
  // client → server
  Auth = 1,
  JoinRandom = 2,
  CreateRoom = 3,
  LeaveRoom = 4,
  SetPlayerProps = 5,
  SetRoomProps = 6,
  Rpc = 7,
  Instantiate = 8,
  Destroy = 9,
  LoadLevel = 10,
  State = 11,
  Ping = 12,
  // A seat ticket from another server of the fleet, in place of a join: the room it names.
  JoinTicket = 13,
  // server → client
  AuthOk = 64,
  JoinedRoom = 65,
  JoinRandomFailed = 66,
  CreateRoomFailed = 67,
  PlayerEntered = 68,
  PlayerLeft = 69,
  HostChanged = 70,
  PlayerPropsChanged = 71,
  RoomPropsChanged = 72,
  RpcEvent = 73,
  Instantiated = 74,
  Destroyed = 75,
  LevelLoaded = 76,  // the scene's name, then the room's count of scene loads (a generation)
  StateEvent = 77,
  Pong = 78,
  LeftRoom = 79,
  Refused = 80,
  // The first message of a connection: the client authenticates only after it. ENet drops
  // reliable data that reaches a peer whose handshake the server has not yet taken up, so a
  // client that sent "user"/"pass" straight away could wait a resend timeout.
  Hello = 81,
  // The state streams one receiver gets during one server tick, from every sender of its room, in
  // one message: a 16-bit entry count, then entries laid out as in a state message.
  StateBatch = 82,
  // The seat found for a join or a create is on another server: its address, port and the ticket
  // to hand it (see JoinTicket).
  Redirect = 83,
};

inline constexpr uint16_t kProtocolVersion = 2;

// Why the server closed a connection (ENet disconnect data).
enum class DisconnectReason : uint32_t {
  None = 0,
  AuthFailed = 1,
  Malformed = 2,
  ServerFull = 3,
  ServerStopping = 4,
  NotAuthenticated = 5,   // an operation before authentication, or no authentication in time
  TooManyAttempts = 6,    // the address failed authentication too often and has to wait
  OverBudget = 7,         // more messages, bytes or objects than a peer may have, or not reading
};

// Codes of join-random-failed, create-room-failed and refusals.
enum class ErrorCode : int16_t {
  NoMatchFound = 32760,
  GameFull = 32765,
  InvalidOperation = -2,
  NotAllowed = -3,
  TooManyRooms = 32766,
  AlreadyInRoom = -4,
  NotInRoom = -5,
};

enum class RpcTarget : uint8_t { All = 0, AllViaServer = 1 };

// ---- values ----
using Value = std::variant<int32_t, std::string, bool, float>;
// A property update: a value sets the key, nullopt removes it.
using PropUpdate = std::map<std::string, std::optional<Value>>;
using Props = std::map<std::string, Value>;

// Applies an update to a property set (removals included).
void ApplyProps(Props& target, const PropUpdate& update);

// ---- encoding ----
class Writer {
 public:
  Writer() = default;  // a bare byte blob (replicated state), no message number
  explicit Writer(Msg m) { U8(static_cast<uint8_t>(m)); }
  // Writes into `reuse`, emptied first: its capacity serves again (a blob rewritten every tick).
  explicit Writer(std::vector<uint8_t>&& reuse) : buf_(std::move(reuse)) { buf_.clear(); }
  Writer& Reserve(size_t bytes) {
    buf_.reserve(bytes);
    return *this;
  }
  // The fixed-size fields inline: replicated state is a few dozen of them per object and tick.
  Writer& U8(uint8_t v) {
    buf_.push_back(v);
    return *this;
  }
  Writer& Bool(bool v) { return U8(v ? 1 : 0); }
  Writer& U16(uint16_t v) {
    uint8_t* at = Grow(2);
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
    return *this;
  }
  Writer& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
  Writer& U32(uint32_t v) {
    uint8_t* at = Grow(4);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
  }
  Writer& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  Writer& F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return U32(bits);
  }
  Writer& Str(const std::string& s);  // truncated to 65535 bytes; readers bound it further
  Writer& Bytes(const uint8_t* data, size_t n);
  Writer& Val(const Value& v);
  Writer& Update(const PropUpdate& u);
  Writer& AllProps(const Props& p);
  const std::vector<uint8_t>& data() const { return buf_; }
  std::vector<uint8_t> TakeData() { return std::move(buf_); }  // the writer is empty after

 private:
  uint8_t* Grow(size_t n) {
    const size_t at = buf_.size();
    buf_.resize(at + n);
    return buf_.data() + at;
  }
  std::vector<uint8_t> buf_;
};

// Reads fields in order; after the first failure every read fails and ok() stays false.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return p_ == end_; }
  // The whole message was read and nothing is left over.
  bool Done() const { return ok_ && atEnd(); }

  uint8_t U8();
  bool Bool();
  uint16_t U16();
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32();  // fails on NaN and infinities
  std::string Str(size_t maxLen);
  std::vector<uint8_t> Bytes(size_t maxLen);
  // The same field without a copy: where its bytes lie in the message (null after a failure).
  const uint8_t* BytesInPlace(size_t maxLen, size_t& size);
  Value Val();
  PropUpdate Update(size_t maxEntries = kMaxProps);
  Props AllProps();
  void Fail() { ok_ = false; }

 private:
  bool Need(size_t n);
  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

// The message number of a packet, if it has one.
std::optional<Msg> PeekType(const uint8_t* data, size_t size);

struct Vec3f {
  float x = 0, y = 0, z = 0;
};
struct Quatf {
  float w = 1, x = 0, y = 0, z = 0;
};

// ---- client → server payloads (decoders return nullopt on malformed input) ----
struct AuthMsg {
  std::string user, pass, gameVersion;
};
struct CreateRoomMsg {
  std::string name;
  uint8_t maxPlayers = 10;
  bool visible = true, open = true, publishUserId = true;
};
struct RpcMsg {
  int32_t viewId = 0;
  std::string method;
  RpcTarget target = RpcTarget::All;
  std::vector<Value> args;
  // The server keeps the object's last such call of this name and gives it to players who join
  // later, right after the object itself (set-up calls).
  bool keepForLateJoiners = false;
};
struct InstantiateMsg {
  int32_t viewId = 0;
  std::string templateName;
  Vec3f position;
  Quatf rotation;
  bool roomOwned = false;
  // The room's scene load the object was made for (LevelLoaded and JoinedRoom carry the room's
  // count). A device whose own timer took it into the next scene before the host's load reached
  // the server makes its objects for count + 1, and the host's load then keeps them.
  uint32_t sceneGeneration = 0;
};
struct StateEntry {
  int32_t viewId = 0;
  std::vector<uint8_t> blob;
};

struct PlayerPropsMsg {
  int32_t actor = 0;  // whose properties; the server allows only the sender's own
  PropUpdate update;
};

std::vector<uint8_t> EncodeAuth(const AuthMsg& m);
std::vector<uint8_t> EncodeCreateRoom(const CreateRoomMsg& m);
std::vector<uint8_t> EncodeRpc(const RpcMsg& m);
std::vector<uint8_t> EncodeInstantiate(const InstantiateMsg& m);
// A state batch: every object the sender controls, in as few messages per send tick as fit.
std::vector<uint8_t> EncodeState(const std::vector<StateEntry>& entries);
std::vector<uint8_t> EncodeState(const StateEntry* entries, size_t count);
// Bytes an entry takes in a state message (view id, blob length, blob), and the message's own.
inline constexpr size_t kStateHeaderBytes = 2;
// A blob is written up to the 65,535 bytes its length field holds: the size counts what is written.
inline size_t StateEntryBytes(const StateEntry& e) { return 6 + std::min<size_t>(e.blob.size(), 0xffff); }
// The state message of up to 255 entries written in place (into an ENet packet, say): its size,
// then its bytes into a buffer of that size.
size_t StateMessageBytes(const StateEntry* entries, size_t count);
void WriteStateMessage(uint8_t* out, const StateEntry* entries, size_t count);

std::optional<AuthMsg> DecodeAuth(Reader& r);
std::optional<CreateRoomMsg> DecodeCreateRoom(Reader& r);
std::optional<RpcMsg> DecodeRpc(Reader& r);
std::optional<InstantiateMsg> DecodeInstantiate(Reader& r);
std::optional<std::vector<StateEntry>> DecodeState(Reader& r);
// A state entry read in place: its view id and its blob's bytes inside the message.
struct StateEntryView {
  int32_t viewId = 0;
  const uint8_t* blob = nullptr;
  size_t size = 0;
};
// A state message's entries without copying their blobs (the server relays the bytes as they
// came): false for whatever DecodeState refuses. `out` is refilled.
bool DecodeStateViews(Reader& r, std::vector<StateEntryView>& out);
// The server's relayed form (Msg::StateBatch); the decoder bounds it like a state message.
std::vector<uint8_t> EncodeStateBatch(const std::vector<StateEntry>& entries);
std::optional<std::vector<StateEntry>> DecodeStateBatch(Reader& r);
std::optional<PlayerPropsMsg> DecodeSetPlayerProps(Reader& r);
std::optional<PropUpdate> DecodeSetRoomProps(Reader& r);
std::optional<int32_t> DecodeDestroy(Reader& r);
std::optional<std::string> DecodeLoadLevel(Reader& r);
std::optional<uint32_t> DecodePing(Reader& r);
// Messages without fields (join random, leave room).
bool DecodeEmpty(Reader& r);

// ---- server → client payloads that more than one reader needs ----
// The head of a joined-room message, up to its player list (the reader is left there).
struct JoinedRoomHead {
  uint32_t roomId = 0;
  CreateRoomMsg options;
  int32_t actor = 0;      // the joiner's own actor number
  int32_t hostActor = 0;
  uint32_t serverTime = 0;
  Props props;            // the room's
  std::string scene;      // the scene the host has loaded, if any
  uint32_t sceneGeneration = 0;
};
std::optional<JoinedRoomHead> ReadJoinedRoomHead(Reader& r);

// Shared pieces of RPC and instantiate events.
void WriteArgs(Writer& w, const std::vector<Value>& args);
std::vector<Value> ReadArgs(Reader& r);
void WriteInstantiate(Writer& w, const InstantiateMsg& m);
std::optional<InstantiateMsg> ReadInstantiate(Reader& r);

}  // namespace rr::proto
