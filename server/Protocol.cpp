/*
 * Turns messages into bytes and back. Writer appends fields to one buffer and Reader takes them
 * off in the same order, so the sequence of calls in a message's writer and reader is the format
 * itself: a field added to one has to go into the other at the same place. A failed read gives
 * zero or an empty value and sticks, which lets a decoder read on and check once at the end. The
 * Decode functions start after the message number, which the caller must have read already.
 */
#include "server/Protocol.h"

#include <cmath>
#include <cstring>

namespace rr::proto {

namespace {
// Tags on the wire, one byte before each value. kRemove stands only in property updates;
// Reader::Val refuses it like an unknown tag.
enum ValueTag : uint8_t { kInt = 0, kString = 1, kBool = 2, kFloat = 3, kRemove = 4 };
}  // namespace

void ApplyProps(Props& target, const PropUpdate& update) {
  for (auto& [k, v] : update) {
    if (v) target[k] = *v;
    else target.erase(k);
  }
}

// ---- Writer ----

Writer& Writer::Str(const std::string& s) {
  // Length and bytes are cut together: 70,000 bytes go out as a length of 65,535 and that many
  // bytes, so the reader stays in step with the next field.
  size_t n = std::min<size_t>(s.size(), 0xffff);
  U16(static_cast<uint16_t>(n));
  buf_.insert(buf_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  return *this;
}
Writer& Writer::Bytes(const uint8_t* data, size_t n) {
  n = std::min<size_t>(n, 0xffff);
  U16(static_cast<uint16_t>(n));
  buf_.insert(buf_.end(), data, data + n);
  return *this;
}
Writer& Writer::Val(const Value& v) {
  // The case numbers are the positions of the types in Value. Reordering the variant without
  // changing them would make std::get throw.
  switch (v.index()) {
    case 0: U8(kInt).I32(std::get<int32_t>(v)); break;
    case 1: U8(kString).Str(std::get<std::string>(v)); break;
    case 2: U8(kBool).Bool(std::get<bool>(v)); break;
    default: U8(kFloat).F32(std::get<float>(v)); break;
  }
  return *this;
}
Writer& Writer::Update(const PropUpdate& u) {
  U8(static_cast<uint8_t>(std::min<size_t>(u.size(), 255)));
  for (auto& [k, v] : u) {
    Str(k);
    if (v) Val(*v);
    else U8(kRemove);
  }
  return *this;
}
Writer& Writer::AllProps(const Props& p) {
  U8(static_cast<uint8_t>(std::min<size_t>(p.size(), 255)));
  for (auto& [k, v] : p) Str(k).Val(v);
  return *this;
}

// ---- Reader ----

bool Reader::Need(size_t n) {
  // Compares with what is left rather than advancing p_ first, so a huge n cannot carry the
  // pointer past the end.
  if (!ok_ || static_cast<size_t>(end_ - p_) < n) {
    ok_ = false;
    return false;
  }
  return true;
}
uint8_t Reader::U8() {
  if (!Need(1)) return 0;
  return *p_++;
}
bool Reader::Bool() {
  uint8_t v = U8();
  // A byte of 2 or more is malformed, not true.
  if (v > 1) Fail();
  return v == 1;
}
uint16_t Reader::U16() {
  if (!Need(2)) return 0;
  // The low byte comes first: 0x34 0x12 reads as 0x1234.
  uint16_t v = static_cast<uint16_t>(p_[0] | (p_[1] << 8));
  p_ += 2;
  return v;
}
uint32_t Reader::U32() {
  if (!Need(4)) return 0;
  uint32_t v = 0;
  // The cast comes before the shift: a bare byte would be promoted to int, and shifted by 24 it
  // could reach the sign bit.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p_[i]) << (8 * i);
  p_ += 4;
  return v;
}
float Reader::F32() {
  uint32_t bits = U32();
  float f;
  std::memcpy(&f, &bits, 4);
  if (!std::isfinite(f)) {
    Fail();
    return 0;
  }
  return f;
}
std::string Reader::Str(size_t maxLen) {
  size_t n = U16();
  // Failing here makes Need refuse too, so an overlong field is dropped before anything is
  // allocated for it.
  if (n > maxLen) Fail();
  if (!Need(n)) return {};
  std::string s(reinterpret_cast<const char*>(p_), n);
  p_ += n;
  return s;
}
std::vector<uint8_t> Reader::Bytes(size_t maxLen) {
  size_t n = U16();
  if (n > maxLen) Fail();
  if (!Need(n)) return {};
  std::vector<uint8_t> b(p_, p_ + n);
  p_ += n;
  return b;
}
const uint8_t* Reader::BytesInPlace(size_t maxLen, size_t& size) {
  size = U16();
  if (size > maxLen) Fail();
  if (!Need(size)) {
    // A failure gives null with size 0, not null with the length the message claimed.
    size = 0;
    return nullptr;
  }
  const uint8_t* at = p_;
  p_ += size;
  return at;
}
Value Reader::Val() {
  switch (U8()) {
    case kInt: return I32();
    case kString: return Str(kMaxText);
    case kBool: return Bool();
    case kFloat: return F32();
    default: Fail(); return 0;
  }
}
PropUpdate Reader::Update(size_t maxEntries) {
  PropUpdate u;
  size_t n = U8();
  if (n > maxEntries) Fail();
  for (size_t i = 0; i < n && ok_; ++i) {
    std::string key = Str(kMaxName);
    if (key.empty()) Fail();
    if (!ok_) break;
    // A removal is the tag alone. It is looked at without being consumed, since Val reads the tag
    // again for a real value; at the end of the data Val is called and fails there.
    if (p_ < end_ && *p_ == kRemove) {
      ++p_;
      u[key] = std::nullopt;
    } else {
      u[key] = Val();
    }
  }
  // An update that broke off halfway is emptied, so its first entries cannot be applied on their
  // own.
  if (!ok_) u.clear();
  return u;
}
Props Reader::AllProps() {
  Props p;
  size_t n = U8();
  if (n > kMaxPropsTotal) Fail();
  for (size_t i = 0; i < n && ok_; ++i) {
    std::string key = Str(kMaxName);
    p[key] = Val();
  }
  if (!ok_) p.clear();
  return p;
}

// The number is cast unchecked: a byte that matches no enumerator comes through as well, so a
// switch on the result needs a default.
std::optional<Msg> PeekType(const uint8_t* data, size_t size) {
  if (size == 0) return std::nullopt;
  return static_cast<Msg>(data[0]);
}

// ---- messages ----

std::vector<uint8_t> EncodeAuth(const AuthMsg& m) {
  return Writer(Msg::Auth).Str(m.user).Str(m.pass).Str(m.gameVersion).data();
}
std::optional<AuthMsg> DecodeAuth(Reader& r) {
  AuthMsg m;
  m.user = r.Str(kMaxName);
  m.pass = r.Str(kMaxText);
  m.gameVersion = r.Str(kMaxName);
  if (!r.Done() || m.user.empty()) return std::nullopt;
  return m;
}

std::vector<uint8_t> EncodeCreateRoom(const CreateRoomMsg& m) {
  return Writer(Msg::CreateRoom).Str(m.name).U8(m.maxPlayers).Bool(m.visible).Bool(m.open).Bool(m.publishUserId).data();
}
std::optional<CreateRoomMsg> DecodeCreateRoom(Reader& r) {
  CreateRoomMsg m;
  m.name = r.Str(kMaxName);
  m.maxPlayers = r.U8();
  m.visible = r.Bool();
  m.open = r.Bool();
  m.publishUserId = r.Bool();
  if (!r.Done() || m.maxPlayers < 1 || m.maxPlayers > kMaxRoomPlayers) return std::nullopt;
  return m;
}

void WriteArgs(Writer& w, const std::vector<Value>& args) {
  w.U8(static_cast<uint8_t>(std::min<size_t>(args.size(), 255)));
  for (auto& a : args) w.Val(a);
}
std::vector<Value> ReadArgs(Reader& r) {
  std::vector<Value> args;
  size_t n = r.U8();
  if (n > kMaxArgs) r.Fail();
  for (size_t i = 0; i < n && r.ok(); ++i) args.push_back(r.Val());
  return args;
}

std::vector<uint8_t> EncodeRpc(const RpcMsg& m) {
  Writer w(Msg::Rpc);
  w.I32(m.viewId).Str(m.method).U8(static_cast<uint8_t>(m.target)).Bool(m.keepForLateJoiners);
  WriteArgs(w, m.args);
  return w.TakeData();
}
std::optional<RpcMsg> DecodeRpc(Reader& r) {
  RpcMsg m;
  m.viewId = r.I32();
  m.method = r.Str(kMaxName);
  uint8_t t = r.U8();
  m.keepForLateJoiners = r.Bool();
  m.args = ReadArgs(r);
  // The range is checked before the cast below, so target holds one of the two enumerators.
  if (!r.Done() || m.method.empty() || t > 1) return std::nullopt;
  m.target = static_cast<RpcTarget>(t);
  return m;
}

void WriteInstantiate(Writer& w, const InstantiateMsg& m) {
  w.I32(m.viewId).Str(m.templateName);
  w.F32(m.position.x).F32(m.position.y).F32(m.position.z);
  w.F32(m.rotation.w).F32(m.rotation.x).F32(m.rotation.y).F32(m.rotation.z);
  w.Bool(m.roomOwned).U32(m.sceneGeneration);
}
std::optional<InstantiateMsg> ReadInstantiate(Reader& r) {
  InstantiateMsg m;
  m.viewId = r.I32();
  m.templateName = r.Str(kMaxName);
  // A braced list evaluates its elements left to right, so x, y and z are read in wire order;
  // function arguments would give no such promise.
  m.position = {r.F32(), r.F32(), r.F32()};
  m.rotation.w = r.F32();
  m.rotation.x = r.F32();
  m.rotation.y = r.F32();
  m.rotation.z = r.F32();
  m.roomOwned = r.Bool();
  m.sceneGeneration = r.U32();
  // Checks ok and not Done, because other fields may follow this piece; DecodeInstantiate adds the
  // check for the end.
  if (!r.ok() || m.templateName.empty() || m.viewId <= 0) return std::nullopt;
  return m;
}
std::vector<uint8_t> EncodeInstantiate(const InstantiateMsg& m) {
  Writer w(Msg::Instantiate);
  WriteInstantiate(w, m);
  return w.TakeData();
}
std::optional<InstantiateMsg> DecodeInstantiate(Reader& r) {
  auto m = ReadInstantiate(r);
  if (!m || !r.Done()) return std::nullopt;
  return m;
}

namespace {
// State and state-batch messages differ only in the width of their entry count.
void WriteStateEntries(Writer& w, const StateEntry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) w.I32(entries[i].viewId).Bytes(entries[i].blob.data(), entries[i].blob.size());
}
std::optional<std::vector<StateEntry>> ReadStateEntries(Reader& r, size_t n, size_t max) {
  // The count is bounded before the reserve, so a large one cannot claim memory. A message without
  // entries is refused.
  if (n == 0 || n > max) return std::nullopt;
  std::vector<StateEntry> out;
  out.reserve(n);
  for (size_t i = 0; i < n && r.ok(); ++i) {
    StateEntry e;
    e.viewId = r.I32();
    e.blob = r.Bytes(kMaxStateBlob);
    out.push_back(std::move(e));
  }
  if (!r.Done()) return std::nullopt;
  return out;
}
}  // namespace

std::vector<uint8_t> EncodeState(const std::vector<StateEntry>& entries) { return EncodeState(entries.data(), entries.size()); }
std::vector<uint8_t> EncodeState(const StateEntry* entries, size_t count) {
  Writer w(Msg::State);
  size_t n = std::min<size_t>(count, 255);  // the count and the entries written agree
  size_t bytes = kStateHeaderBytes;
  // The sum is exact, so the buffer need not grow while entries are written: blobs of 10 and 20
  // bytes give 2 + 16 + 26 = 44.
  for (size_t i = 0; i < n; ++i) bytes += StateEntryBytes(entries[i]);
  w.Reserve(bytes).U8(static_cast<uint8_t>(n));
  WriteStateEntries(w, entries, n);
  return w.TakeData();
}
std::optional<std::vector<StateEntry>> DecodeState(Reader& r) {
  size_t n = r.U8();
  return ReadStateEntries(r, n, kMaxStateEntries);
}

// The views point into the message that r reads and last only as long as it does. After false, out
// may hold entries read before the failure and must not be used.
bool DecodeStateViews(Reader& r, std::vector<StateEntryView>& out) {
  out.clear();
  const size_t n = r.U8();
  if (n == 0 || n > kMaxStateEntries) return false;
  for (size_t i = 0; i < n && r.ok(); ++i) {
    StateEntryView e;
    e.viewId = r.I32();
    e.blob = r.BytesInPlace(kMaxStateBlob, e.size);
    out.push_back(e);
  }
  return r.Done();
}

std::vector<uint8_t> EncodeStateBatch(const std::vector<StateEntry>& entries) {
  Writer w(Msg::StateBatch);
  size_t n = std::min<size_t>(entries.size(), 0xffff);
  w.U16(static_cast<uint16_t>(n));
  WriteStateEntries(w, entries.data(), n);
  return w.TakeData();
}
std::optional<std::vector<StateEntry>> DecodeStateBatch(Reader& r) {
  size_t n = r.U16();
  return ReadStateEntries(r, n, kMaxBatchEntries);
}

std::optional<PlayerPropsMsg> DecodeSetPlayerProps(Reader& r) {
  PlayerPropsMsg m;
  m.actor = r.I32();
  m.update = r.Update();
  if (!r.Done() || m.update.empty()) return std::nullopt;
  return m;
}
std::optional<PropUpdate> DecodeSetRoomProps(Reader& r) {
  PropUpdate u = r.Update();
  if (!r.Done() || u.empty()) return std::nullopt;
  return u;
}
std::optional<int32_t> DecodeDestroy(Reader& r) {
  int32_t v = r.I32();
  if (!r.Done()) return std::nullopt;
  return v;
}
std::optional<std::string> DecodeLoadLevel(Reader& r) {
  std::string scene = r.Str(kMaxName);
  if (!r.Done() || scene.empty()) return std::nullopt;
  return scene;
}
std::optional<uint32_t> DecodePing(Reader& r) {
  uint32_t t = r.U32();
  if (!r.Done()) return std::nullopt;
  return t;
}
bool DecodeEmpty(Reader& r) { return r.Done(); }

// The room options are read field by field here, since DecodeCreateRoom demands the end of the
// message after them.
std::optional<JoinedRoomHead> ReadJoinedRoomHead(Reader& r) {
  JoinedRoomHead h;
  h.roomId = r.U32();
  h.options.name = r.Str(kMaxName);
  h.options.maxPlayers = r.U8();
  h.options.visible = r.Bool();
  h.options.open = r.Bool();
  h.options.publishUserId = r.Bool();
  h.actor = r.I32();
  h.hostActor = r.I32();
  h.serverTime = r.U32();
  h.props = r.AllProps();
  h.scene = r.Str(kMaxName);
  h.sceneGeneration = r.U32();
  if (!r.ok()) return std::nullopt;
  return h;
}

}  // namespace rr::proto
