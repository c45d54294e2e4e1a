#include "core/DoOnMainThread.h"

#include <optional>
#include <utility>

#include "engine/SafeCall.h"

namespace Melvaran::Utils {

void DoOnMainThread::QueueOnMainThread(Action action) {
    if (!action) return;
    std::lock_guard lock(tasksLock);
    tasks.push_back(std::move(action));
}

void DoOnMainThread::HandleTasks() {
    while (true) {
        std::optional<Action> next;
        {
            // Checking and taking happen under one lock, so a worker appending at the same moment
            // can never be missed or half-seen.
            std::lock_guard lock(tasksLock);
            if (tasks.empty()) break;
            next.emplace(std::move(tasks.front()));
            tasks.pop_front();
        }
        engine::SafeCall(this, "DoOnMainThread task", *next);
    }
}

std::size_t DoOnMainThread::PendingCount() {
    std::lock_guard lock(tasksLock);
    return tasks.size();
}

void DoOnMainThread::ClearTasks() {
    std::deque<Action> dropped;
    {
        std::lock_guard lock(tasksLock);
        dropped.swap(tasks);
    }
    // The actions (and whatever they captured) are destroyed outside the lock.
}

void DoOnMainThread::Start() { DontDestroyOnLoad(gameObject()); }

void DoOnMainThread::Update() { HandleTasks(); }

}  // namespace Melvaran::Utils
