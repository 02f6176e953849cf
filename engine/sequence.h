// Timed sequences written as C++20 coroutines. A sequence's first step runs
// when it is created; after each `co_await NextFrame{}` it goes on in the
// sequence phase of the next frame, after `co_await EndOfFrame{}` at the end
// of the current frame (after drawing).
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace vesk {

enum class SequenceWait { NextFrame, EndOfFrame };

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait = SequenceWait::NextFrame;
    long long resumableFrom = 0;  // frame number before which it does not go on
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool done() const { return !h_ || h_.done(); }
  SequenceWait waitingFor() const { return h_.promise().wait; }
  long long resumableFrom() const { return h_.promise().resumableFrom; }
  void setResumableFrom(long long f) { h_.promise().resumableFrom = f; }
  void resume() {
    if (!done()) h_.resume();
  }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = SequenceWait::NextFrame; }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = SequenceWait::EndOfFrame; }
  void await_resume() const noexcept {}
};

}  // namespace vesk
