#include "engine/net/NetworkTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"

namespace rr {

namespace {
constexpr size_t kMaxSnapshots = 32;
constexpr float kLatenessDecay = 0.995f;  // per arriving state: about 10 % a second at 20 Hz
constexpr float kDelaySlew = 0.1f;        // s of delay change per s of clock, at most
constexpr float kLatenessMargin = 0.15f;  // s over the lateness: three state intervals
constexpr int32_t kExtrapolateMs = 100;    // ms past the newest state the pose may go on
constexpr float kCorrectionTime = 0.1f;    // s in which a wrong guess fades out (to 1/e)
constexpr float kCorrectionSpeed = 12.f;   // m/s at most of it paid off: about a racer's run
// Signed distance between two wrapping millisecond stamps.
int32_t Diff(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

// Physics lives in another module; its Rigidbody is reached by registered name and field.
void SetBodyKinematic(GameObject& obj, bool on) {
  Component* body = obj.GetComponentByName("Rigidbody");
  if (!body || !body->type()) return;
  auto it = body->type()->fields.find("isKinematic");
  if (it != body->type()->fields.end()) it->second(*body, Json(on), FieldContext{});
}
}  // namespace

void NetworkTransform::Awake() { identity_ = GetComponent<NetworkIdentity>(); }

void NetworkTransform::UpdateKinematic(bool controlled) {
  if (!controlled && !madeKinematic_) {
    SetBodyKinematic(gameObject(), true);
    madeKinematic_ = true;
  } else if (controlled && madeKinematic_) {
    // Control passed to us (host hand-over): the body is ours to simulate again.
    SetBodyKinematic(gameObject(), false);
    madeKinematic_ = false;
    buffer_.clear();
    shown_ = false;
    offset_ = Vector3(0);
  }
}

void NetworkTransform::Update() {
  if (!identity_) identity_ = GetComponent<NetworkIdentity>();
  if (!identity_ || identity_->viewID == 0) return;
  bool controlled = identity_->IsMine();
  UpdateKinematic(controlled);
  if (controlled || buffer_.empty()) return;
  const uint32_t now = Network::Client().ServerTimestamp();
  const float target = std::max(interpolationDelay, lateness_ + kLatenessMargin);
  if (delay_ < 0) delay_ = interpolationDelay;
  const float slew = kDelaySlew * Time::deltaTime;
  delay_ = std::clamp(target, delay_ - slew, delay_ + slew);
  Show(now - static_cast<uint32_t>(delay_ * 1000.f), Time::deltaTime);
}

void NetworkTransform::Show(uint32_t renderAt, float dt) {
  Vector3 pos;
  Quaternion rot;
  if (!Sample(renderAt, pos, rot)) return;
  Vector3 shown = pos;
  if (shown_) {
    // What the stream says now of the time shown last frame differs from what was sampled then
    // when that was a guess past the newest state (a racer knocked back while its states were
    // lost on the way). The difference is not shown as a leap but taken into an offset that fades.
    Vector3 was;
    Quaternion r;
    Sample(shownAt_, was, r);
    const Vector3 missed = sampledPos_ - was;
    const bool teleport = glm::length(missed) >= teleportDistance || glm::length(pos - was) >= teleportDistance;
    if (teleport) {
      offset_ = Vector3(0);  // a respawn or a placement: shown at once, as the owner saw it
    } else {
      // A long gap in the stream (an owner that stalled for a few hundred ms) owes metres: it is
      // paid off at running speed over several frames rather than in one leap.
      const Vector3 owed = offset_ + missed;
      Vector3 paid = owed * (1.f - std::exp(-dt / kCorrectionTime));
      const float most = kCorrectionSpeed * dt, len = glm::length(paid);
      if (len > most) paid *= most / len;
      offset_ = owed - paid;
      shown = pos + offset_;
      // Beyond what the stream itself moved between the two played-back times.
      largestJump_ = std::max(largestJump_, glm::length(shown - shownPos_) - glm::length(pos - was));
    }
  }
  shown_ = true;
  shownAt_ = renderAt;
  sampledPos_ = pos;
  shownPos_ = shown;
  transform().SetPositionAndRotation(shown, rot);
}

bool NetworkTransform::Sample(uint32_t t, Vector3& pos, Quaternion& rot) const {
  if (buffer_.empty()) return false;
  if (Diff(t, buffer_.front().at) <= 0) {
    pos = buffer_.front().pos;
    rot = buffer_.front().rot;
    return true;
  }
  for (size_t i = 1; i < buffer_.size(); ++i) {
    const Snapshot& a = buffer_[i - 1];
    const Snapshot& b = buffer_[i];
    if (Diff(t, b.at) > 0) continue;
    int32_t span = Diff(b.at, a.at);
    float k = span > 0 ? static_cast<float>(Diff(t, a.at)) / static_cast<float>(span) : 1.f;
    if (glm::length(b.pos - a.pos) > teleportDistance) k = 1;
    pos = a.pos + (b.pos - a.pos) * k;
    rot = glm::slerp(a.rot, b.rot, k);
    return true;
  }
  // Past the newest state: a state or two lost on the way leave a gap, so the pose goes on along
  // the last segment for a little while (no longer than two lost states), then holds.
  const Snapshot& b = buffer_.back();
  pos = b.pos;
  rot = b.rot;
  if (buffer_.size() >= 2) {
    const Snapshot& a = buffer_[buffer_.size() - 2];
    const int32_t span = Diff(b.at, a.at);
    if (span > 0 && glm::length(b.pos - a.pos) <= teleportDistance)
      pos += (b.pos - a.pos) * (static_cast<float>(std::min(Diff(t, b.at), kExtrapolateMs)) / static_cast<float>(span));
  }
  return true;
}

void NetworkTransform::WriteState(proto::Writer& out) {
  Vector3 p = transform().position();
  Quaternion q = transform().rotation();
  // ReadState depends on this order, with w first in the rotation.
  out.F32(p.x).F32(p.y).F32(p.z).F32(q.w).F32(q.x).F32(q.y).F32(q.z);
}

void NetworkTransform::ReadState(proto::Reader& in, uint32_t sentAt) {
  Snapshot s;
  s.at = sentAt;
  s.pos = {in.F32(), in.F32(), in.F32()};
  float w = in.F32(), x = in.F32(), y = in.F32(), z = in.F32();
  if (!in.ok()) return;
  s.rot = Quaternion(w, x, y, z);
  float len = glm::length(s.rot);
  if (len < 1e-4f) return;
  s.rot /= len;
  // Unreliable delivery may reorder across resends; keep the buffer sorted and drop stale ones.
  if (!buffer_.empty() && Diff(sentAt, buffer_.back().at) <= 0) return;
  const float late = static_cast<float>(Diff(Network::Client().ServerTimestamp(), sentAt)) * 0.001f;
  lateness_ = std::max(std::clamp(late, 0.f, 1.f), lateness_ * kLatenessDecay);
  buffer_.push_back(s);
  while (buffer_.size() > kMaxSnapshots) buffer_.pop_front();
}

}  // namespace rr
