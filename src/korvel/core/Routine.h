#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace korvel {

class RoutineScheduler;
class Coroutine;

/// A timed routine: a C++20 coroutine owned by a component. Write one as a member function returning `Routine`
/// and start it with `Component::StartCoroutine`. It runs on the main thread, at once up to its first wait, and
/// is stopped when its owner is deactivated or destroyed. A lambda coroutine must not capture by reference
/// anything that dies before it.
struct WaitUntil;
struct WaitWhile;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// `co_await Other()` runs `Other` as a child: the awaiting routine goes on when the child ends, and
    /// stopping the awaiting routine stops the child.
    struct ChildAwaiter {
        Routine* child;
        bool await_ready() const noexcept { return !child->valid(); }
        bool await_suspend(Handle awaiting);
        void await_resume() const noexcept {}
    };

    /// The wait of `WaitUntil` / `WaitWhile`; the predicate itself lives in the promise.
    struct PredicateAwaiter {
        promise_type* promise;
        bool until;
        bool await_ready() const;
        void await_suspend(Handle h) const;
        void await_resume() const;
    };

    // g++ 12 runs the destructors of some temporaries in a `co_await` expression twice: brace-initialised
    // aggregates and lambdas that own what they capture. Temporaries of classes with a constructor are
    // handled correctly. So the awaitables here are trivially destructible or have constructors, and
    // `await_transform` and `WaitUntil` refuse the broken kinds at compile time (name them in a local).
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr failure;
        std::function<bool()> predicate;  ///< of the predicate wait in progress

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        PredicateAwaiter await_transform(WaitUntil&& wait);
        PredicateAwaiter await_transform(const WaitUntil& wait);
        PredicateAwaiter await_transform(WaitWhile&& wait);
        PredicateAwaiter await_transform(const WaitWhile& wait);
        ChildAwaiter await_transform(Routine&& child) noexcept { return ChildAwaiter{&child}; }
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
            using Type = std::remove_cvref_t<Awaitable>;
            static_assert(std::is_lvalue_reference_v<Awaitable> || std::is_trivially_destructible_v<Type> ||
                              !std::is_aggregate_v<Type>,
                          "a temporary aggregate awaitable must be trivially destructible; name it in a local");
            return std::forward<Awaitable>(awaitable);
        }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Handle of a started routine, for stopping it or waiting for it. Valid while the engine that runs it lives.
class Coroutine {
public:
    Coroutine() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    /// `co_await handle` waits until that routine has ended (finished or stopped).
    struct Awaiter {
        const Coroutine* target;
        bool await_ready() const noexcept { return !target->IsRunning(); }
        bool await_suspend(Routine::Handle awaiting) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{this}; }

private:
    friend class RoutineScheduler;
    RoutineScheduler* scheduler_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

/// Resumes after the next frame's `Update`s (the plain "wait a frame").
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after the frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next physics step, after the `FixedUpdate`s and before the simulation.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Seconds of game time: follows the time scale and stands still at scale 0. Always at least one frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Seconds of real time, untouched by the time scale. Always at least one frame.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// A predicate for the waits below. A lambda written inside the `co_await` expression may capture only
/// what needs no destructor (`this`, references, numbers); one that owns captures goes in a named local.
class WaitPredicateBase {
public:
    template <class F>
    explicit WaitPredicateBase(F&& condition) : predicate(std::forward<F>(condition)) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a lambda that owns its captures must be a named local before it is awaited");
    }
    std::function<bool()> predicate;
};

/// Goes on at once if the predicate already holds, otherwise checks it once per frame after the `Update`s.
struct WaitUntil : WaitPredicateBase {
    using WaitPredicateBase::WaitPredicateBase;
};

/// Waits as long as the predicate holds, checked like `WaitUntil`.
struct WaitWhile : WaitPredicateBase {
    using WaitPredicateBase::WaitPredicateBase;
};

}  // namespace korvel
