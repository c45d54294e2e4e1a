// Captures the engine log for one test (from any thread) and keeps stderr quiet.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace gatebeat::test {

// Hooks the engine's log callback for its own lifetime and stores each message with its type under
// a mutex, so tests can count or search them afterwards.
class LogLines {
public:
    struct Entry {
        engine::LogType type;
        std::string message;
    };

    LogLines() {
        engine::Debug::SetEcho(false);
        engine::Debug::SetCallback([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard lock(mutex_);
            entries_.push_back({t, m});
        });
    }
    ~LogLines() {
        // The callback holds this, so it is removed before the members it writes to are destroyed.
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
    }

    // Copies under the lock; Count and Contains then search their copy without holding it.
    std::vector<Entry> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& e : entries()) n += e.type == type;
        return n;
    }
    bool Contains(engine::LogType type, const std::string& text) const {
        for (const auto& e : entries())
            if (e.type == type && e.message.find(text) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace gatebeat::test
