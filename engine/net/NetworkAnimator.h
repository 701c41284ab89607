#pragma once
// Streams named parameters of the object's Animator from the controlling client to the other
// copies, so their state machines take the same transitions.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/NetworkObservable.h"

namespace rr {

class Animator;

class NetworkAnimator : public Component, public NetworkObservable {
 public:
  std::vector<std::string> floatParameters;  // names streamed as floats
  std::vector<std::string> boolParameters;   // names streamed as bools
  std::vector<std::string> intParameters;    // names streamed as ints

  void WriteState(proto::Writer& out) override;
  void ReadState(proto::Reader& in, uint32_t sentAt) override;
};

}  // namespace rr
