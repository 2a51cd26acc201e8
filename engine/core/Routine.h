#pragma once
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Behaviour;

// Identifies a started routine; stays valid (and reads as not running) after
// the routine ends or is stopped.
struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;
};

// A game routine written as a C++20 coroutine. It starts suspended; hand it to
// Behaviour::StartRoutine, or co_await it from another routine to run it as a
// nested step (the caller resumes when it ends).
//
// A routine that is a member function of a behaviour belongs to that behaviour
// (so does one whose first parameter is a reference to a behaviour): it never
// runs on after the behaviour is destroyed. Awaited from a routine of another
// behaviour, it runs as its own behaviour's routine, stopping for good when that
// one is disabled, deactivated or destroyed, and the awaiting routine resumes
// once it has ended or stopped, as with an awaited RoutineHandle.
//
// Write routines as member functions or free functions: a lambda's captures live
// in the lambda object, not in the coroutine frame, and die with the temporary.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::uint32_t task = 0;                // scheduler task that runs this chain
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
    Behaviour* owner = nullptr;            // the behaviour whose member this frame runs

    promise_type() = default;
    // A member function's object comes first among the arguments the promise
    // sees (some compilers deduce it as a reference type, hence remove_cvref).
    template <typename Self, typename... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, Behaviour>
    explicit promise_type(Self& self, Args&... /*args*/)
        : owner(const_cast<std::remove_cvref_t<Self>*>(std::addressof(self))) {}

    // Frames come from per-size free lists that keep what routines have
    // used: a routine started in play (a shake, a delayed sound) costs no heap
    // allocation once one of its size has run before.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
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
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Behaviour* owner() const { return h_ ? h_.promise().owner : nullptr; }
  Handle release() { return std::exchange(h_, {}); }

  // Nested routine: runs inside the awaiting routine's task.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct Routine::NestedAwaiter {
  Routine inner;
  bool await_ready() const noexcept { return inner.done(); }
  std::coroutine_handle<> await_suspend(Handle outer) noexcept;
  void await_resume() noexcept {}
};
inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// --- Waits -----------------------------------------------------------------

namespace detail {
enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  Seconds,
  Realtime,
  FixedUpdate,
  EndOfFrame,
  Until,
  Routine
};
void SuspendOn(Routine::Handle h, WaitKind kind, double until, const std::function<bool()>* predicate,
               RoutineHandle awaited, bool invert);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Scaled game time.
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after the physics of the next fixed step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await a started routine's handle: resumes once it has ended or stopped.
struct RoutineHandleAwaiter {
  RoutineHandle handle;
  bool await_ready() const noexcept { return !handle.IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline RoutineHandleAwaiter operator co_await(RoutineHandle h) { return RoutineHandleAwaiter{h}; }

}  // namespace engine
