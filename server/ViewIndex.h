#pragma once
// Where each view id sits in a room's list of objects: every state entry a client sends is looked
// up here, so it is a flat open-addressing table (one or two cache lines per lookup) rather than a
// node-based map. View ids are positive, so 0 marks a free slot; any other id (a client's or a
// server's message may name one) is found nowhere and never inserted.
#include <cstdint>
#include <vector>

namespace rr {

class ViewIndex {
 public:
  // The position of `viewId`, or -1.
  int64_t Find(int32_t viewId) const {
    // A 0 would match the first free slot and give back whatever position it last held.
    if (keys_.empty() || viewId <= 0) return -1;
    for (size_t i = Home(viewId);; i = (i + 1) & mask_) {
      if (keys_[i] == viewId) return values_[i];
      if (keys_[i] == 0) return -1;
    }
  }
  // Adds a (positive) view id that is not in the index yet.
  void Insert(int32_t viewId, uint32_t position) {
    if (viewId <= 0) return;
    if ((size_ + 1) * 2 > keys_.size()) Grow();
    size_t i = Home(viewId);
    while (keys_[i] != 0) i = (i + 1) & mask_;
    keys_[i] = viewId;
    values_[i] = position;
    ++size_;
  }
  // Removes a view id, and moves every position after its own up by one (the list closed up).
  void EraseAndCloseUp(int32_t viewId) {
    if (keys_.empty() || viewId <= 0) return;
    size_t i = Home(viewId);
    while (keys_[i] != viewId) {
      if (keys_[i] == 0) return;
      i = (i + 1) & mask_;
    }
    const uint32_t gone = values_[i];
    // Backward shift: later keys of the same run move into the hole if their home allows it, so
    // that no lookup stops at it early.
    for (size_t j = (i + 1) & mask_; keys_[j] != 0; j = (j + 1) & mask_) {
      const size_t home = Home(keys_[j]);
      const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (between) continue;
      keys_[i] = keys_[j];
      values_[i] = values_[j];
      i = j;
    }
    keys_[i] = 0;
    --size_;
    for (size_t k = 0; k < keys_.size(); ++k)
      if (keys_[k] != 0 && values_[k] > gone) --values_[k];
  }
  void Clear() {
    keys_.assign(keys_.size(), 0);
    size_ = 0;
  }
  size_t size() const { return size_; }

 private:
  size_t Home(int32_t viewId) const {
    return (static_cast<uint32_t>(viewId) * 2654435769u >> (32 - bits_)) & mask_;
  }
  void Grow() {
    std::vector<int32_t> keys = std::move(keys_);
    std::vector<uint32_t> values = std::move(values_);
    bits_ = keys.empty() ? 4 : bits_ + 1;
    keys_.assign(size_t{1} << bits_, 0);
    values_.assign(keys_.size(), 0);
    mask_ = keys_.size() - 1;
    size_ = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != 0) Insert(keys[i], values[i]);
  }

  std::vector<int32_t> keys_;
  std::vector<uint32_t> values_;
  size_t mask_ = 0, size_ = 0;
  int bits_ = 0;
};

}  // namespace rr
