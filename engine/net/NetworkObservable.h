#pragma once
// A component whose state the controlling client streams to the other copies of its object
// (transform, animator parameters). The network identity asks every observable on its object,
// in component order, which is the same on every client because all copies come from one template.
#include <cstdint>

#include "server/Protocol.h"

namespace rr {

class NetworkObservable {
 public:
  virtual ~NetworkObservable() = default;
  virtual void WriteState(proto::Writer& out) = 0;
  // `sentAt` is the sender's server time when it wrote the state (ms, wrapping).
  virtual void ReadState(proto::Reader& in, uint32_t sentAt) = 0;
};

}  // namespace rr
