#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the world between frames.
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);
//     co_await NextFrame();
//     co_await WaitUntil([&] { return ready; });
//     co_await WaitForFixedUpdate();
//     co_await Other();            // runs Other to its end first
//   }
//   StartCoroutine(Blink());
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace rr {

enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, Until, FixedUpdate, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;               // Seconds / SecondsRealtime
    long long frameAfter = 0;          // NextFrame: resume in a frame later than this one
    std::function<bool()> condition;   // Until
    Handle child;                      // Child: the routine this one waits for
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it as a child: the parent resumes when the child ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Waits that a routine can co_await. Each one records what the routine waits for in its promise.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Until;
    h.promise().condition = condition;
  }
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::FixedUpdate; }
  void await_resume() const noexcept {}
};

}  // namespace rr
