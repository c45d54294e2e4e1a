// engine/RoutineScheduler.h — runs the routines of every Behaviour (the engine owns one).
//
// Engine-internal: game code uses Behaviour::StartCoroutine and the awaitables in Coroutine.h.
// Routines are kept in start order and checked in that order once a frame (Tick, frame step 5).
// A routine is only ever resumed from here, so a routine that is stopped while it runs (it
// deactivated its own object, say) is torn down as soon as it next waits.
#pragma once

#include "engine/Coroutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;

namespace detail {
struct Routine {
    std::uint64_t id = 0;
    std::uint64_t parent = 0;     // the routine that awaits this one as its child, if any
    std::uint64_t waitingOn = 0;  // the routine this one waits for, if any
    Behaviour* owner = nullptr;
    std::shared_ptr<const bool> ownerAlive;
    std::string ownerName;
    Coroutine::Handle handle;
    std::function<bool()> ready;
    int suspendFrame = 0;
    bool running = false;
    bool finished = false;
    bool killRequested = false;
};
}  // namespace detail

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Takes the frame and runs it up to its first wait.
    CoroutineHandle Start(Behaviour* owner, Coroutine::Handle handle, std::uint64_t parent = 0);
    void Tick(int frame);
    // Stops the routine if `owner` started it (logs a warning otherwise).
    void Stop(const Behaviour* owner, std::uint64_t id);
    void KillAllOf(const Behaviour* owner);
    void KillAll();
    bool IsRunning(std::uint64_t id) const;
    detail::Routine* Find(std::uint64_t id) const;
    void Suspend(detail::Routine* self, std::function<bool()> ready);
    void SuspendOn(detail::Routine* self, std::uint64_t target);
    std::size_t runningCount() const { return byId_.size(); }

private:
    void Resume(detail::Routine* r);
    void Finish(detail::Routine* r, bool completed);
    void Kill(detail::Routine* r);

    std::vector<std::unique_ptr<detail::Routine>> routines_;
    std::unordered_map<std::uint64_t, detail::Routine*> byId_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
