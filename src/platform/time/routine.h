// Timed routines: C++20 coroutines resumed by the engine's routine scheduler.
//
//   Routine Fade() { co_await WaitSeconds(0.3f); ... }
//   StartRoutine(Fade());
//
// Rules: a routine belongs to the component that started it and ends with it (destroyed or
// deactivated). Routines take no reference parameters and are never capturing lambdas: a
// suspended routine must not point at anything that can die before it resumes. Read shared
// state through `this` and Ref<T> handles after each wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace ws {

class Component;
class RoutineScheduler;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, Until, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;              // Seconds / Realtime: the time to resume at
  uint64_t frame = 0;            // NextFrame: the frame it was suspended in
  std::function<bool()> pred;    // Until
  uint64_t child = 0;            // Routine: the routine waited for
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // a throwing routine is a bug
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { if (h_) h_.destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { if (h_) h_.destroy(); }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine starts it under the same owner and resumes when it has finished.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

/// Waits the given seconds of scaled time (frozen by a time scale of 0).
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
/// Waits the given seconds of real time, whatever the time scale.
struct WaitRealtime {
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
/// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
/// Resumes in the first routine phase (from the next frame on) in which pred() is true.
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace ws
