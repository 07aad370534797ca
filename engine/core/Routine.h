#pragma once
// Timed routines on C++20 coroutines. A routine is a member function returning Routine:
//   engine::Routine Foo::Blink() { while (true) { Toggle(); co_await engine::WaitForSeconds{0.5f}; } }
// started with StartRoutine(Blink()). Waits: NextFrame, WaitForSeconds (scaled time),
// WaitForSecondsRealtime, WaitUntil(condition), or another routine's handle.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  bool valid() const { return id_ != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;

 private:
  uint64_t id_ = 0;
};

enum class WaitKind { None, NextFrame, Scaled, Realtime, Until, Routine };

struct RoutineWait {
  RoutineWait() = default;
  explicit RoutineWait(WaitKind k, double d = 0) : kind(k), duration(d) {}
  WaitKind kind = WaitKind::None;
  double duration = 0;
  double begin = 0;  // scaled or real time of the frame the wait began in
  uint64_t beginFrame = 0;
  bool beginPending = false;  // begun before that frame's clock advanced: begin not known yet
  std::function<bool()> condition;
  uint64_t routine = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

namespace detail {
// Records the wait in the promise, stamped with the current world's clock.
void BeginWait(Routine::Handle h, RoutineWait wait);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, RoutineWait(WaitKind::NextFrame)); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, RoutineWait(WaitKind::Scaled, seconds));
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, RoutineWait(WaitKind::Realtime, seconds));
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    RoutineWait w(WaitKind::Until);
    w.condition = condition;
    detail::BeginWait(h, std::move(w));
  }
  void await_resume() const noexcept {}
};

// co_await StartRoutine(...) waits for that routine to end.
struct WaitRoutine {
  RoutineHandle routine;
  bool await_ready() const noexcept { return !routine.valid(); }
  void await_suspend(Routine::Handle h) const {
    RoutineWait w(WaitKind::Routine);
    w.routine = routine.id();
    detail::BeginWait(h, std::move(w));
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
