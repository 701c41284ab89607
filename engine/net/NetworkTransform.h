#pragma once
// Streams an object's position and rotation from its controlling client; the other copies play
// the stream back `interpolationDelay` behind the server clock, interpolating between the two
// states around that time, and their physics bodies are made kinematic so the stream moves them.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/net/NetworkObservable.h"

namespace rr {

class NetworkIdentity;

class NetworkTransform : public Component, public NetworkObservable {
 public:
  float interpolationDelay = 0.1f;  // s of buffer behind the server clock
  float teleportDistance = 10;      // m: a jump larger than this snaps instead of gliding

  void Awake() override;
  void Update() override;
  void WriteState(proto::Writer& out) override;
  void ReadState(proto::Reader& in, uint32_t sentAt) override;

  // The pose for a given server time from the buffered states (exposed for tests).
  bool Sample(uint32_t serverTime, Vector3& pos, Quaternion& rot) const;
  size_t buffered() const { return buffer_.size(); }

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
};

}  // namespace rr
