/*
 * Writes log messages to stderr and to an optional callback. The level functions all go through
 * Write, which prints and picks up the callback under one mutex, then calls it after unlocking.
 * The same mutex guards changes to the callback and the echo flag.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {

// Function-local statics are built on first use, so logging also works during the static
// initialisation of other files.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Debug::Callback>& callbackSlot() {
    static std::shared_ptr<Debug::Callback> slot;
    return slot;
}
bool& echoFlag() {
    static bool echo = true;
    return echo;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogException(std::string_view m) { Write(LogType::Exception, m); }
void Debug::LogAssert(std::string_view m) { Write(LogType::Assert, m); }

void Debug::Write(LogType type, std::string_view message) {
    std::shared_ptr<Callback> cb;
    {
        std::lock_guard lock(logMutex());
        if (echoFlag()) {
            // The explicit length is needed because a string_view may lack a terminating null.
            std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
        }
        // The shared copy keeps the callback alive if it is replaced or cleared during the call.
        // It may therefore still run just after ClearCallback returns, and several threads may be
        // in it at once.
        cb = callbackSlot();
    }
    // Called outside the lock so a callback may log again without dead-locking.
    if (cb && *cb) (*cb)(std::string(message), std::string(), type);
}

void Debug::SetCallback(Callback callback) {
    std::lock_guard lock(logMutex());
    callbackSlot() = std::make_shared<Callback>(std::move(callback));
}

void Debug::ClearCallback() {
    std::lock_guard lock(logMutex());
    callbackSlot().reset();
}

void Debug::SetEcho(bool echo) {
    std::lock_guard lock(logMutex());
    echoFlag() = echo;
}

}  // namespace engine
