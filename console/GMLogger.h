// console/GMLogger.h — a small structured logger with levels, a meta prefix and log sinks.
//
//     static GMLogger log = GMLogger::GetLogger("GMCommand");
//     log.Warn("quality reset");            // sinks get: Warn, "[GMCommand] ", "", "quality reset",
//                                           //   "[GMCommand] WARN, 30/12/26 07:19 ", ""
//
// Each record goes to every sink (ILogProvider) in the order they were added, with its level, the
// sender, a group, the message, a meta text and a call stack. The meta text is built from the
// format flags, always in the order sender "[name] ", level "WARN, ", date "<date> ". With the
// Sender flag the sender handed to the sinks is that "[name] " text. A logger made without a sender
// has an empty one (C++ cannot name the calling class). Call stacks are empty: the platform gives
// none. The game adds no sink, so every call returns at once; the logger is there for the day one is
// added.
//
// Messages are composite formats: "{0}" is the first argument, "{{" and "}}" are braces; an item
// that names no argument stays as written (a message is never lost to a bad format). Each level has
// a switch; Exception logs at the Error level whatever the Error switch says.
//
// Thread-safe: Log formats and dispatches under one lock (the shared builder), settings are read
// and written under it too, and `current()` is one logger per thread.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarq::GMConsole {

enum class LogType { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

// "DEBUG", "INFO", "WARN", "ERROR", "FATAL".
const char* LogTypeName(LogType type);

// Flags of the meta text.
struct LogFormat {
    static constexpr int Sender = 1;
    static constexpr int DateTime = 2;
    static constexpr int Type = 4;
};

class ILogProvider {
public:
    virtual ~ILogProvider() = default;
    virtual void Log(LogType type, const std::string& sender, const std::string& group, const std::string& message,
                     const std::string& meta, const std::string& callStack) = 0;
};

class GMLogger {
public:
    GMLogger() = default;
    explicit GMLogger(std::string sender) : sender_(std::move(sender)) {}

    // A logger whose sender is the named type.
    static GMLogger GetLogger(std::string typeName) { return GMLogger(std::move(typeName)); }
    // This thread's logger without a sender.
    static GMLogger& current();

    const std::string& sender() const { return sender_; }

    void Debug(std::string_view message) { Log(LogType::Debug, {}, message, {}); }
    void Info(std::string_view message) { Log(LogType::Info, {}, message, {}); }
    void Warn(std::string_view message) { Log(LogType::Warn, {}, message, {}); }
    void Error(std::string_view message) { Log(LogType::Error, {}, message, {}); }
    void Fatal(std::string_view message) { Log(LogType::Fatal, {}, message, {}); }
    // A value under a group (the source).
    void Debug(std::string_view source, std::string_view value) { Log(LogType::Debug, source, value, {}); }
    void Info(std::string_view source, std::string_view value) { Log(LogType::Info, source, value, {}); }

    void DebugFormat(std::string_view format, std::vector<std::string> args) { Log(LogType::Debug, {}, format, args); }
    void InfoFormat(std::string_view format, std::vector<std::string> args) { Log(LogType::Info, {}, format, args); }
    void WarnFormat(std::string_view format, std::vector<std::string> args) { Log(LogType::Warn, {}, format, args); }
    void ErrorFormat(std::string_view format, std::vector<std::string> args) { Log(LogType::Error, {}, format, args); }
    void FatalFormat(std::string_view format, std::vector<std::string> args) { Log(LogType::Fatal, {}, format, args); }

    // "<message>\n<exception type>: <what>\n<call stack>" at the Error level, even with Error off.
    void Exception(std::string_view message, const std::exception& exception);

    // ---- Sinks and settings, shared by every logger ----
    static void AddLogProvider(std::shared_ptr<ILogProvider> provider);
    static void RemoveLogProvider(const std::shared_ptr<ILogProvider>& provider);
    static void ClearLogProviders();
    static std::size_t logProviderCount();

    static std::string dateTimeFormat();               // default "dd/MM/yy hh:mm" (hh: 12-hour clock)
    static void dateTimeFormat(std::string format);
    static int logFormat();                            // LogFormat flags; default all three (7)
    static void logFormat(int flags);
    static bool stackTrace();                          // default false
    static void stackTrace(bool on);
    static bool enabled(LogType level);                // all default true
    static void enabled(LogType level, bool on);
    static std::vector<std::string> includeFilters();  // kept, not applied
    static void includeFilters(std::vector<std::string> filters);
    static std::vector<std::string> excludeFilters();
    static void excludeFilters(std::vector<std::string> filters);
    // Back to the defaults, without sinks (tests).
    static void ResetSettings();

    // Times the shared builder was taken (for tests of the no-sink road).
    static long builderUses();

    // ---- Text helpers ----
    // A composite format with its arguments.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
    // The local time now in a date format of d/dd, M/MM/MMM/MMMM, y/yy/yyyy, h/hh, H/HH, m/mm, s/ss,
    // t/tt, quoted literals and backslash escapes.
    static std::string FormatDate(std::string_view format);
    // The frames of a stack trace text, each "$@" + the frame line, with other text between frames
    // as "$" + text; text after the last frame is dropped; without frames the text unchanged.
    static std::string FormatCallstack(std::string_view callStack);
    // The text before the first frame, and the frames coded as above.
    static void BreakMessageAndFormatCallstack(std::string_view text, std::string& message, std::string& callStack);

private:
    void Log(LogType level, std::string_view group, std::string_view message, const std::vector<std::string>& args,
             bool force = false);

    std::string sender_;
};

}  // namespace Tarq::GMConsole
