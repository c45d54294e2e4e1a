// engine/Coroutine.h — routines: C++20 coroutines run by the engine, one frame step at a time.
//
//     Coroutine Blink() {
//         while (true) {
//             image->SetEnabled(!image->enabled);
//             co_await WaitForSeconds(0.5f);
//         }
//     }
//     ... StartCoroutine(Blink());
//
// Contract:
// - A routine is started on a Behaviour (Behaviour::StartCoroutine) and runs synchronously up to
//   its first wait, inside the StartCoroutine call. Creating a Coroutine without starting it runs
//   nothing.
// - Waits are checked once a frame, after the delayed calls (frame step 5). A wait never ends in the
//   frame it began, so every wait lasts at least one frame and a loop of waits cannot spin.
//     co_await WaitForSeconds(s)          scaled time: resumes on the first frame whose Time::time is
//                                         at least start + s; time scale 0 freezes it.
//     co_await WaitForSecondsRealtime(s)  real time (Time::realtimeSinceStartup), ignores time scale.
//     co_await NextFrame() / co_await nullptr / co_yield nullptr    one frame.
//     co_await WaitUntil(pred) / WaitWhile(pred)   pred checked once a frame from the next one.
//     co_await OtherRoutine()             runs the other routine as a child (started at once, stopped
//                                         with its parent); continues as soon as the child ends, in
//                                         the same frame.
//     co_await handle                     waits for a routine started elsewhere (a stopped routine
//                                         counts as ended); no wait if it already ended.
//     co_await x                          any x with `bool keepWaiting() const` (CustomYieldInstruction
//                                         or duck-typed): waits while it returns true. The web
//                                         request's awaitable is one of these.
// - A routine dies when its owner's object goes inactive in the hierarchy or is destroyed, when
//   StopCoroutine/StopAllCoroutines stop it, or when its body throws (logged at the Exception level
//   with the owner's name). Disabling the component alone does not stop it.
// - Main thread only.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Coroutine;
class CoroutineHandle;
namespace detail {
struct Routine;
struct WaitAwaiter;
struct RoutineAwaiter;
}  // namespace detail

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Base for awaitable conditions of other modules: the routine waits while keepWaiting() is true.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

template <class T>
concept YieldInstruction = requires(const T& t) {
    { t.keepWaiting() } -> std::convertible_to<bool>;
};

// What StartCoroutine returns: names a running routine for StopCoroutine and for awaiting.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::uint64_t id) : id_(id) {}
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }
    std::uint64_t id() const { return id_; }
    friend bool operator==(CoroutineHandle a, CoroutineHandle b) { return a.id_ == b.id_; }

private:
    std::uint64_t id_ = 0;
};

class CoroutinePromise {
public:
    detail::Routine* routine = nullptr;  // set by the scheduler when the routine starts

    Coroutine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    detail::WaitAwaiter await_transform(WaitForSeconds wait);
    detail::WaitAwaiter await_transform(WaitForSecondsRealtime wait);
    detail::WaitAwaiter await_transform(NextFrame);
    detail::WaitAwaiter await_transform(std::nullptr_t);
    detail::WaitAwaiter await_transform(WaitUntil wait);
    detail::WaitAwaiter await_transform(WaitWhile wait);
    detail::RoutineAwaiter await_transform(Coroutine child);
    detail::RoutineAwaiter await_transform(CoroutineHandle handle);
    template <class T>
        requires YieldInstruction<std::remove_cvref_t<T>>
    detail::WaitAwaiter await_transform(T&& instruction);
    detail::WaitAwaiter yield_value(std::nullptr_t);
};

class [[nodiscard]] Coroutine {
public:
    using promise_type = CoroutinePromise;
    using Handle = std::coroutine_handle<CoroutinePromise>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over (to the scheduler); this object is empty afterwards.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    friend class CoroutinePromise;
    explicit Coroutine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {

// Parks the routine until `ready` returns true (checked from the next frame on).
void SuspendOn(Routine* self, std::function<bool()> ready);
// Parks the routine until the routine `target` ends.
void SuspendOnRoutine(Routine* self, std::uint64_t target);
bool IsRoutineRunning(std::uint64_t id);
// Starts `child` for the same owner as `parent`; returns its id (0 if it could not start).
std::uint64_t StartChild(Routine* parent, Coroutine child);

struct WaitAwaiter {
    Routine* self;
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { SuspendOn(self, std::move(ready)); }
    void await_resume() const noexcept {}
};

struct RoutineAwaiter {
    Routine* self;
    std::uint64_t target;
    bool await_ready() const { return !IsRoutineRunning(target); }
    void await_suspend(std::coroutine_handle<>) { SuspendOnRoutine(self, target); }
    void await_resume() const noexcept {}
};

}  // namespace detail

template <class T>
    requires YieldInstruction<std::remove_cvref_t<T>>
detail::WaitAwaiter CoroutinePromise::await_transform(T&& instruction) {
    // The awaited object lives until the co_await expression ends, which spans the wait.
    const auto* target = &instruction;
    return {routine, [target] { return !target->keepWaiting(); }};
}

}  // namespace engine
