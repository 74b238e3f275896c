#pragma once

#include "engine/Core/Object.h"

#include "engine/Compat/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class Component;

struct RoutineId {
    uint64_t value = 0;
    bool operator==(const RoutineId&) const = default;
    explicit operator bool() const { return value != 0; }
};

// A frame-driven coroutine: `co_await NextFrame{}`, `co_await WaitForSeconds{1}`, or another Routine
// (which runs to its end first). Start it with Component::StartRoutine.
// Lambdas with captures must not be coroutines (the captures die with the lambda); use a member or free
// function.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { exception = std::current_exception(); }
        ~promise_type() {
            if (child)
                child.destroy();
        }

        // When this routine may resume: not before a frame, and not before a scaled or unscaled time.
        uint64_t notBeforeFrame = 0;
        double scaledDeadline = 0.0;
        double unscaledDeadline = 0.0;
        std::function<bool()> until;
        std::exception_ptr exception;
        Handle child;  // the routine this one awaits; owned here
        Handle parent; // the routine awaiting this one
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it at once, as a child, until it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Handle _handle;
    Handle _awaitingParent;
};

// Resumes in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once this much game time has passed: stretches with the time scale, never at scale 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once this much real time has passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first routine step in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle handle) noexcept;
    void await_resume() const noexcept {}
};

// The scheduler of all running routines; each belongs to a component and ends with it.
class Routines {
public:
    static RoutineId Start(Component& owner, Routine routine);
    static void Stop(RoutineId id);
    static void StopAllOwnedBy(ObjectId owner);
    static bool IsRunning(RoutineId id);
    static size_t Count();
    // The frame's routine step.
    static void ResumeAll();
    static void Reset();
};

} // namespace Engine
