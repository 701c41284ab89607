/*
 * Streams the listed Animator parameters as bare values: floats, then bools, then ints. Neither
 * names nor counts are sent, so writer and reader must hold equally long lists in the same order.
 */
#include "engine/net/NetworkAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/animation/Animator.h"

namespace rr {

// Every listed parameter is written, a missing one as its zero, so the reader never loses step.
void NetworkAnimator::WriteState(proto::Writer& out) {
  Animator* a = GetComponent<Animator>();
  for (auto& n : floatParameters) {
    float v = 0;
    if (a) v = a->GetFloat(n);
    out.F32(v);
  }
  for (auto& n : boolParameters) {
    bool v = false;
    if (a) v = a->GetBool(n);
    out.Bool(v);
  }
  for (auto& n : intParameters) {
    int v = 0;
    if (a) v = a->GetInteger(n);
    out.I32(v);
  }
}

// Reads everything before touching the Animator, so a truncated message changes no parameter.
// Without an Animator the values are still consumed, which keeps the reader in step for whatever
// follows.
void NetworkAnimator::ReadState(proto::Reader& in, uint32_t) {
  Animator* a = GetComponent<Animator>();
  std::vector<float> f;
  std::vector<bool> b;
  std::vector<int> i;
  for (size_t k = 0; k < floatParameters.size(); ++k) f.push_back(in.F32());
  for (size_t k = 0; k < boolParameters.size(); ++k) b.push_back(in.Bool());
  for (size_t k = 0; k < intParameters.size(); ++k) i.push_back(in.I32());
  if (!in.ok() || !a) return;
  for (size_t k = 0; k < f.size(); ++k) a->SetFloat(floatParameters[k], f[k]);
  for (size_t k = 0; k < b.size(); ++k) a->SetBool(boolParameters[k], b[k]);
  for (size_t k = 0; k < i.size(); ++k) a->SetInteger(intParameters[k], i[k]);
}

}  // namespace rr
