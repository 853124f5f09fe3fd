#pragma once
// Routines: C++20 coroutines that belong to a component and wait for game
// time, real time, the next frame or the end of the frame.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);  // seconds of game time
//       label->SetEnabled(false);
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when started. It stops
// for good when its component's object is deactivated or destroyed, or when
// StopRoutine / StopAllRoutines is called.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0.0;      // time to reach, in the clock of the kind
    std::int64_t frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

namespace detail {
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds);
}

// Waits `seconds` of scaled game time; stands still while the time scale is 0.
// Always lasts at least until the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().wait, RoutineWait::Kind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time; the time scale does not affect it.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().wait, RoutineWait::Kind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn, in the same frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().wait, RoutineWait::Kind::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().wait, RoutineWait::Kind::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise().wait, RoutineWait::Kind::Until, 0.0);
        h.promise().wait.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
