#include "engine/net/NetworkAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkIdentity.h"

namespace rr {

namespace {
// A copy reads its stream in order (sequenced); a larger jump than this is no run of fires but
// a count that started again (the controlling device changed).
constexpr uint8_t kMaxFiresPerState = 16;
}  // namespace

// Every listed parameter is written, a missing one as its zero, so the reader never loses step.
void NetworkAnimator::WriteState(proto::Writer& out) {
  Animator* a = GetComponent<Animator>();
  for (auto& n : floatParameters) out.F32(a ? a->GetFloat(n) : 0.f);
  for (auto& n : boolParameters) out.Bool(a && a->GetBool(n));
  for (auto& n : intParameters) out.I32(a ? a->GetInteger(n) : 0);
  for (auto& n : triggerParameters) out.U8(static_cast<uint8_t>(a ? a->TriggerCount(n) : 0));
}

void NetworkAnimator::ReadState(proto::Reader& in, uint32_t) {
  Animator* a = GetComponent<Animator>();
  std::vector<float> f;
  std::vector<bool> b;
  std::vector<int> i;
  std::vector<uint8_t> t;
  for (size_t k = 0; k < floatParameters.size(); ++k) f.push_back(in.F32());
  for (size_t k = 0; k < boolParameters.size(); ++k) b.push_back(in.Bool());
  for (size_t k = 0; k < intParameters.size(); ++k) i.push_back(in.I32());
  for (size_t k = 0; k < triggerParameters.size(); ++k) t.push_back(in.U8());
  if (!in.ok() || !a) return;
  for (size_t k = 0; k < f.size(); ++k) a->SetFloat(floatParameters[k], f[k]);
  for (size_t k = 0; k < b.size(); ++k) a->SetBool(boolParameters[k], b[k]);
  for (size_t k = 0; k < i.size(); ++k) a->SetInteger(intParameters[k], i[k]);

  // Set on every read: the animator forgets it when its controller is swapped.
  for (auto& n : triggerParameters) a->SetTriggerStreamed(n, true);
  streamed_ = true;
  due_.resize(t.size(), 0);
  if (counting_ && seen_.size() == t.size()) {
    for (size_t k = 0; k < t.size(); ++k) {
      const auto fires = static_cast<uint8_t>(t[k] - seen_[k]);
      if (fires <= kMaxFiresPerState) due_[k] += fires;
    }
  }
  seen_ = std::move(t);
  counting_ = true;
  FireDue(*a);
}

void NetworkAnimator::Update() {
  // The controlling copy streams nothing in: it need not look its animator up every frame.
  if (!streamed_) return;
  Animator* a = GetComponent<Animator>();
  if (!a) return;
  // This device took control (the host left and its bots are ours now): its own code sets them.
  auto* id = GetComponent<NetworkIdentity>();
  if (id && id->IsMine()) {
    for (auto& n : triggerParameters) a->SetTriggerStreamed(n, false);
    streamed_ = counting_ = false;
    due_.clear();
    return;
  }
  FireDue(*a);
}

void NetworkAnimator::FireDue(Animator& a) {
  for (size_t k = 0; k < due_.size() && k < triggerParameters.size(); ++k) {
    if (due_[k] == 0 || a.GetBool(triggerParameters[k])) continue;
    a.FireStreamedTrigger(triggerParameters[k]);
    --due_[k];
  }
}

}  // namespace rr
