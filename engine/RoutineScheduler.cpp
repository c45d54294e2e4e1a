/*
 * Runs coroutines from one wait to the next. Start registers a routine and resumes it at once; its
 * waits are recorded through Suspend or SuspendOn, and then either Tick finds the condition true
 * or Finish of the awaited routine wakes it. Finished records stay in routines_ until the
 * outermost Tick ends, so raw pointers and index loops survive routines that start or stop others.
 * byId_ holds just the unfinished ones.
 */
#include "engine/RoutineScheduler.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() { KillAll(); }

CoroutineHandle RoutineScheduler::Start(Behaviour* owner, Coroutine::Handle handle, std::uint64_t parent) {
    auto routine = std::make_unique<detail::Routine>();
    routine->id = nextId_++;
    routine->parent = parent;
    routine->owner = owner;
    // The shared flag can still be read after the owner is gone, so it is checked before owner is
    // dereferenced in Finish.
    routine->ownerAlive = owner->LifeToken();
    routine->ownerName = owner->DebugName();
    routine->handle = handle;
    handle.promise().routine = routine.get();
    detail::Routine* raw = routine.get();
    routines_.push_back(std::move(routine));
    byId_[raw->id] = raw;
    ++owner->routineCount_;
    CoroutineHandle result(raw->id);
    // The body may end without waiting; the returned handle then names a routine that IsRunning
    // already reports as false.
    Resume(raw);
    return result;
}

void RoutineScheduler::Resume(detail::Routine* r) {
    if (r->finished || r->running) return;
    r->running = true;
    // The old wait is cleared before resuming because the body records its next one during
    // resume().
    r->ready = nullptr;
    r->waitingOn = 0;
    r->handle.resume();  // the promise catches what the body throws
    r->running = false;
    // A kill requested while the body ran counts as a stop, even if the body reached its end.
    if (r->handle.done() || r->killRequested) Finish(r, !r->killRequested);
}

void RoutineScheduler::Finish(detail::Routine* r, bool completed) {
    if (r->finished) return;
    // Set first, so that calls coming back in while the frame's locals are destroyed return at
    // once.
    r->finished = true;
    if (r->handle) {
        r->handle.destroy();
        r->handle = {};
    }
    if (*r->ownerAlive) --r->owner->routineCount_;
    byId_.erase(r->id);
    // Index loops below: finishing or resuming others may start new routines.
    if (!completed) {
        // Stopping a routine also stops the children it awaits, and theirs in turn.
        for (std::size_t i = 0; i < routines_.size(); ++i) {
            detail::Routine* child = routines_[i].get();
            if (!child->finished && child->parent == r->id) Kill(child);
        }
    }
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        detail::Routine* w = routines_[i].get();
        if (w->finished || w->waitingOn != r->id) continue;
        w->waitingOn = 0;
        // Completion can run up a chain: if A awaits B and B awaits C, the end of C resumes B, and
        // if B then ends, A, all in one call. A waiter whose owner is gone gets a ready condition
        // instead, so that Tick reaches it and kills it.
        if (completed && !w->running && *w->ownerAlive) {
            // The awaiting routine goes on in the same frame, right after the one it waited for.
            Resume(w);
        } else {
            // Stopped routines release their waiters at the next check.
            w->ready = [] { return true; };
        }
    }
}

void RoutineScheduler::Kill(detail::Routine* r) {
    if (r->finished) return;
    // A coroutine frame may be destroyed only while suspended, so a running one is just marked and
    // Resume finishes it.
    if (r->running) {
        r->killRequested = true;  // torn down when it next waits
        return;
    }
    Finish(r, false);
}

void RoutineScheduler::Suspend(detail::Routine* self, std::function<bool()> ready) {
    if (!self) return;
    self->ready = std::move(ready);
    self->waitingOn = 0;
    self->suspendFrame = Time::frameCount;
}

void RoutineScheduler::SuspendOn(detail::Routine* self, std::uint64_t target) {
    if (!self) return;
    // Without a condition Tick passes over this routine; it waits for Finish of the target.
    self->ready = nullptr;
    self->waitingOn = target;
    self->suspendFrame = Time::frameCount;
}

void RoutineScheduler::Tick(int frame) {
    ++ticking_;
    // Routines started during this pass are appended beyond count and get their first check in a
    // later Tick.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::Routine* r = routines_[i].get();
        if (r->finished || r->running || r->waitingOn != 0 || !r->ready) continue;
        if (!*r->ownerAlive) {
            Kill(r);
            continue;
        }
        // A wait begun in frame 10 is first checked in frame 11, even if its condition is already
        // true.
        if (r->suspendFrame >= frame) continue;
        bool go = false;
        try {
            go = r->ready();
        } catch (...) {
            ReportException(r->owner, "a routine's wait condition", std::current_exception());
            // A throwing condition ends its own routine; the loop goes on with the others.
            Kill(r);
            continue;
        }
        if (go) Resume(r);
    }
    --ticking_;
    // Erasing in a nested Tick would shift the indexes and free records the outer loop still uses.
    if (ticking_ == 0) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                       [](const std::unique_ptr<detail::Routine>& r) { return r->finished; }),
                        routines_.end());
    }
}

void RoutineScheduler::Stop(const Behaviour* owner, std::uint64_t id) {
    detail::Routine* r = Find(id);
    // An id that has finished or never existed is ignored without a warning.
    if (!r) return;
    if (r->owner != owner) {
        Debug::LogWarning("StopCoroutine: the routine belongs to " + r->ownerName + ", not to " +
                          owner->DebugName());
        return;
    }
    Kill(r);
}

void RoutineScheduler::KillAllOf(const Behaviour* owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        detail::Routine* r = routines_[i].get();
        if (!r->finished && r->owner == owner) Kill(r);
    }
}

void RoutineScheduler::KillAll() {
    for (std::size_t i = 0; i < routines_.size(); ++i) Kill(routines_[i].get());
}

// A running routine marked for killing still counts as running until it is torn down.
bool RoutineScheduler::IsRunning(std::uint64_t id) const { return byId_.count(id) != 0; }

detail::Routine* RoutineScheduler::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

}  // namespace engine
