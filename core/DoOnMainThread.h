// core/DoOnMainThread.h — carries work from worker threads onto the main thread.
//
//     DoOnMainThread::Instance()->Initial();               // once, on the main thread, at start-up
//     DoOnMainThread::QueueOnMainThread([=] { ... });      // from any thread
//
// Actions wait in one first-in first-out queue for the whole process and run on the main thread in
// the dispatcher's Update, in the order they were queued. The lock is held only to append or to
// take one action, never while an action runs, so an action may queue more work; work queued while
// the queue drains (by the actions themselves too) runs in the same frame. An action that throws
// is logged at the exception level and the remaining actions still run.
//
// The queue outlives the dispatcher object: work queued while no dispatcher exists waits for the
// next one's Update.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "core/SingletonMono.h"

namespace Melvaran::Utils {

class DoOnMainThread : public SingletonMono<DoOnMainThread> {
public:
    using Action = std::function<void()>;

    // Does nothing: calling it through Instance() makes the dispatcher exist.
    void Initial() {}

    // Safe from any thread. An empty action is ignored.
    static void QueueOnMainThread(Action action);

    // Runs every queued action (main thread). Update calls it once a frame.
    void HandleTasks();

    // Actions waiting (any thread).
    static std::size_t PendingCount();
    // Drops every waiting action (tests, shutdown).
    static void ClearTasks();

    void Start() override;
    void Update() override;

private:
    static inline std::mutex tasksLock;
    static inline std::deque<Action> tasks;
};

}  // namespace Melvaran::Utils
