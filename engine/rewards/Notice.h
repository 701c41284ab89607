#pragma once
// A notice a component raises and others listen to: listeners are called in the order they
// were added, and a listener may add or remove listeners (itself included) while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace rr {

template <class... A>
class Notice {
 public:
  using Listener = std::function<void(A...)>;
  // Returns a handle for Remove.
  int Add(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void Raise(A... args) const {
    auto copy = listeners_;
    for (auto& e : copy) e.fn(args...);
  }
  size_t size() const { return listeners_.size(); }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace rr
