/*
 * Translates what a routine awaits or yields into something the engine's scheduler can check. The
 * await_transform overloads build an awaiter that carries the current routine plus either a ready
 * predicate or another routine's id, and suspending passes these to the scheduler through
 * SuspendOn or SuspendOnRoutine. A Coroutine owns its frame until release() hands it over, and
 * destroys it if that never happens. Without an engine, the detail functions do nothing or report
 * 0 or false.
 */
#include "engine/Coroutine.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Duration.h"
#include "engine/Engine.h"
#include "engine/Time.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace engine {
namespace {

RoutineScheduler* Scheduler() {
    Engine* e = Engine::Instance();
    return e ? &e->routines() : nullptr;
}

std::int64_t ToNanos(float seconds) { return DurationNanos(seconds); }

}  // namespace

// Destroys the frame held so far, then empties the source so that a frame has one owner and is
// destroyed once.
Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    // Never started: nothing ran, so the frame can simply go.
    if (handle_) handle_.destroy();
}

bool CoroutineHandle::IsRunning() const { return id_ != 0 && detail::IsRoutineRunning(id_); }

Coroutine CoroutinePromise::get_return_object() noexcept {
    return Coroutine(Coroutine::Handle::from_promise(*this));
}

// Rethrows the current exception to learn its type. The outer catch swallows failures while
// building or logging the message, since an exception leaving this noexcept function would
// terminate the program.
void CoroutinePromise::unhandled_exception() noexcept {
    try {
        std::string message;
        try {
            throw;
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "unknown exception";
        }
        std::string owner = routine ? routine->ownerName : std::string("an unstarted routine");
        Debug::LogException("Exception in a routine of " + owner + ": " + message);
    } catch (...) {
    }
}

detail::WaitAwaiter CoroutinePromise::await_transform(WaitForSeconds wait) {
    Engine* e = Engine::Instance();
    // The deadline is fixed when the wait begins: 0.5 s awaited at 2.0 s stays parked on a frame
    // at 2.49 s and resumes on one at 2.51 s.
    std::int64_t deadline = (e ? e->scaledNanos() : 0) + ToNanos(wait.seconds);
    return {routine, [deadline] {
                Engine* now = Engine::Instance();
                // A missing engine counts as ready, so the predicate never dereferences null.
                return !now || now->scaledNanos() >= deadline;
            }};
}

detail::WaitAwaiter CoroutinePromise::await_transform(WaitForSecondsRealtime wait) {
    Engine* e = Engine::Instance();
    std::int64_t deadline = (e ? e->realNanos() : 0) + ToNanos(wait.seconds);
    return {routine, [deadline] {
                Engine* now = Engine::Instance();
                return !now || now->realNanos() >= deadline;
            }};
}

// Always ready, yet it still costs a frame: WaitAwaiter::await_ready returns false, and the check
// is first made on the next frame.
detail::WaitAwaiter CoroutinePromise::await_transform(NextFrame) { return {routine, [] { return true; }}; }

detail::WaitAwaiter CoroutinePromise::await_transform(std::nullptr_t) { return {routine, [] { return true; }}; }

detail::WaitAwaiter CoroutinePromise::yield_value(std::nullptr_t) { return {routine, [] { return true; }}; }

detail::WaitAwaiter CoroutinePromise::await_transform(WaitUntil wait) {
    // Calling an empty std::function would throw, so a missing predicate becomes a one-frame wait.
    if (!wait.predicate) return {routine, [] { return true; }};
    return {routine, std::move(wait.predicate)};
}

detail::WaitAwaiter CoroutinePromise::await_transform(WaitWhile wait) {
    if (!wait.predicate) return {routine, [] { return true; }};
    return {routine, [p = std::move(wait.predicate)] { return !p(); }};
}

// The child starts while the awaiter is being built, before the parent suspends. If it ends
// without waiting, or cannot start and yields id 0, await_ready is true and the parent goes
// straight on.
detail::RoutineAwaiter CoroutinePromise::await_transform(Coroutine child) {
    return {routine, detail::StartChild(routine, std::move(child))};
}

detail::RoutineAwaiter CoroutinePromise::await_transform(CoroutineHandle handle) { return {routine, handle.id()}; }

namespace detail {

void SuspendOn(Routine* self, std::function<bool()> ready) {
    if (RoutineScheduler* s = Scheduler()) s->Suspend(self, std::move(ready));
}

void SuspendOnRoutine(Routine* self, std::uint64_t target) {
    if (RoutineScheduler* s = Scheduler()) s->SuspendOn(self, target);
}

bool IsRoutineRunning(std::uint64_t id) {
    RoutineScheduler* s = Scheduler();
    return id != 0 && s && s->IsRunning(id);
}

std::uint64_t StartChild(Routine* parent, Coroutine child) {
    RoutineScheduler* s = Scheduler();
    // The ownerAlive flag is tested before owner is dereferenced below. On refusal the child's
    // unstarted frame is destroyed with the parameter.
    if (!s || !parent || !child.valid() || !*parent->ownerAlive) return 0;
    if (!parent->owner->gameObject()->activeInHierarchy()) return 0;
    // Passing the parent's id links the two, so that stopping the parent also stops the child.
    return s->Start(parent->owner, child.release(), parent->id).id();
}

}  // namespace detail
}  // namespace engine
