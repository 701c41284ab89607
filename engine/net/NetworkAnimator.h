#pragma once
// Streams named parameters of the object's Animator from the controlling client to the other
// copies, so their state machines take the same transitions.
//
// Triggers travel as a count of how often each has fired, one byte each in every state: a copy
// fires the difference since the last state it read, so every trigger fires there once, even when
// the state that first carried it was lost (the stream is unreliable). The first state a copy reads
// only sets where it counts from: a device that joins late does not replay old jumps.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/NetworkObservable.h"

namespace rr {

class Animator;
class NetworkIdentity;

class NetworkAnimator : public Component, public NetworkObservable {
 public:
  std::vector<std::string> floatParameters;    // names streamed as floats
  std::vector<std::string> boolParameters;     // names streamed as bools
  std::vector<std::string> intParameters;      // names streamed as ints
  std::vector<std::string> triggerParameters;  // names streamed as triggers

  void Update() override;
  void WriteState(proto::Writer& out) override;
  void ReadState(proto::Reader& in, uint32_t sentAt) override;
  // A copy that has read a state: triggers fired from now on will fire here.
  bool counting() const { return counting_; }

 private:
  // Fires what the stream brought, one per trigger while the last one is still unused, so that
  // two quick jumps are two jumps here too.
  void FireDue(Animator& a);

  std::vector<uint8_t> seen_;     // per trigger: the count the last state read carried
  std::vector<uint32_t> due_;     // per trigger: fires brought by the stream, not yet set
  bool counting_ = false;         // a state has been read: seen_ holds counts
  bool streamed_ = false;         // the animator's triggers are set from the stream
};

}  // namespace rr
