#pragma once
// Streams an object's position and rotation from its controlling client; the other copies play
// the stream back behind the server clock, interpolating between the two states around that time,
// and their physics bodies are made kinematic so the stream moves them.
//
// How far behind: at least `interpolationDelay`, more when states arrive later than that (a slow
// or jittery link), so that the time played back stays inside the buffer instead of holding the
// newest state and leaping on when the next one comes. The delay follows the lateness smoothly:
// the played-back time never runs more than 10 % faster or slower than the clock. Should the time
// still pass the newest state (states lost on the way), the pose goes on along the last segment for
// up to 100 ms before it holds; when the next state shows the guess wrong, the difference fades
// out over a few frames (no faster than a racer runs) instead of showing as a leap.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/net/NetworkObservable.h"

namespace rr {

class NetworkIdentity;

class NetworkTransform : public Component, public NetworkObservable {
 public:
  float interpolationDelay = 0.1f;  // s of buffer behind the server clock, at least
  float teleportDistance = 10;      // m: a jump larger than this snaps instead of gliding

  void Awake() override;
  void Update() override;
  void WriteState(proto::Writer& out) override;
  void ReadState(proto::Reader& in, uint32_t sentAt) override;

  // The pose for a given server time from the buffered states (exposed for tests).
  bool Sample(uint32_t serverTime, Vector3& pos, Quaternion& rot) const;
  // Shows the pose for the played-back time `renderAt`, `dt` s after the last frame (Update's
  // work once the time is known; exposed for tests).
  void Show(uint32_t renderAt, float dt);
  size_t buffered() const { return buffer_.size(); }
  // s behind the server clock that the copy plays back now.
  float playbackDelay() const { return delay_; }
  // m: the largest step the shown pose took between two frames beyond what the stream itself
  // moved between the two played-back times (a held state caught up with); the fault tests
  // report it. A teleport (a jump of teleportDistance or more) is not one. 0 for the controlling
  // client.
  float largestJump() const { return largestJump_; }

 private:
  struct Snapshot {
    uint32_t at;
    Vector3 pos;
    Quaternion rot;
  };
  void UpdateKinematic(bool controlled);

  NetworkIdentity* identity_ = nullptr;
  std::deque<Snapshot> buffer_;
  bool madeKinematic_ = false;
  float delay_ = -1;     // s; < 0 until the first state
  float lateness_ = 0;   // s: recent largest lateness of an arriving state, decaying
  bool shown_ = false;   // a pose was shown from the stream since the last hand-over
  uint32_t shownAt_ = 0;
  Vector3 sampledPos_{};  // the stream's pose at shownAt_, as sampled then
  Vector3 shownPos_{};    // what was shown: that plus the fading offset
  Vector3 offset_{0};     // m: what a wrong guess past the newest state still owes
  float largestJump_ = 0;
};

}  // namespace rr
