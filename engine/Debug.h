// engine/Debug.h — the engine log.
//
// One log for the whole process, safe to call from any thread. Every entry has a level; entries go
// to stderr (unless muted) and to the one callback slot, which the developer console or a test's
// recorder takes. The callback is called with the log's lock released, on the thread that logged.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

class Debug {
public:
    using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void LogAssert(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // The single callback slot ("logMessageReceived"); setting it replaces the previous one.
    static void SetCallback(Callback callback);
    static void ClearCallback();

    // Stops entries from being printed to stderr (the callback still gets them). Tests use it.
    static void SetEcho(bool echo);
};

}  // namespace engine
