/*
 * Turns log calls into text records and hands them to the registered sinks. The settings, the sink
 * list and the string used to build the meta text sit in one process-wide object under one mutex,
 * while a logger object carries just its sender. A record passes the sink-count check, then the
 * lock and the level switch; after that its meta prefix and message are formatted and it goes to
 * the sinks in turn. The date, composite-format and stack-trace helpers work on their arguments
 * and take no lock, so the logging path can call them while holding it.
 */
#include "console/GMLogger.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <mutex>
#include <regex>

#include "core/SingletonMono.h"
#include "engine/Debug.h"

namespace Tarq::GMConsole {
namespace {

// One frame line of a stack trace: optional "  at ", optional class and ':', the function, an
// optional parameter list, an optional native address, then "at" or "in" the file and its line.
// (Numbered groups: class 4, func 6, param 8, address 9, file 12, line 14.)
const std::regex& CallStackRegex() {
    static const std::regex pattern(
        R"((\s\s(at)\s)?(((\w|\d|\.)+):)?((\w|\d|\.)+)\s?(\([\w\d&,\.\s\[\]]*\))?\s(\[0x(\d|\w)+\]\s)?\(?(at|in)\s((\w|\d|/|\.|\\|:)+):(\d+)\)?\s?\r?\n?)",
        std::regex::ECMAScript);
    return pattern;
}

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The member initialisers are the defaults that ResetSettings restores by assigning a fresh
// Settings. `enabled` is indexed by the numeric value of LogType, so a new level needs a wider
// array.
struct Settings {
    std::string dateTimeFormat = "dd/MM/yy hh:mm";
    int logFormat = LogFormat::Sender | LogFormat::DateTime | LogFormat::Type;
    bool stackTrace = false;
    std::array<bool, 5> enabled{true, true, true, true, true};
    std::vector<std::string> includeFilters;
    std::vector<std::string> excludeFilters;
    std::vector<std::shared_ptr<ILogProvider>> providers;
};

// The shared builder and its lock; the settings live under the same lock.
struct Shared {
    std::mutex lock;
    std::string builder;
    Settings settings;
    // Mirrors providers.size() so that Log can test for sinks without the lock; whatever changes
    // the list must update it too.
    std::atomic<std::size_t> providerCount{0};
    std::atomic<long> builderUses{0};
};

Shared& shared() {
    static Shared s;
    return s;
}

std::size_t Slot(LogType level) { return static_cast<std::size_t>(level); }

// Zero-fills on the left and never cuts: 7 at width 2 gives "07", 12 at width 1 stays "12".
std::string Pad(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width - digits.size()), '0');
    return digits;
}

// Reads the format in runs of one repeated character, the run length choosing the form. With
// "dd/MM/yy hh:mm", 19:19 on 30 December 2026 becomes "30/12/26 07:19".
std::string FormatTime(std::string_view format, const std::tm& t) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        const int n = static_cast<int>(run);
        // Hours 0 and 12 both show as 12 on the 12-hour clock; 19 shows as 7.
        const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
        switch (c) {
            case 'd':
                if (n <= 2) out += Pad(t.tm_mday, n);
                else out += n == 3 ? std::string(kDays[t.tm_wday]).substr(0, 3) : kDays[t.tm_wday];
                break;
            case 'M':
                if (n <= 2) out += Pad(t.tm_mon + 1, n);
                else out += n == 3 ? std::string(kMonths[t.tm_mon]).substr(0, 3) : kMonths[t.tm_mon];
                break;
            case 'y': {
                const int year = t.tm_year + 1900;
                out += n <= 2 ? Pad(year % 100, n) : Pad(year, n);
                break;
            }
            case 'h': out += Pad(hour12, std::min(n, 2)); break;
            case 'H': out += Pad(t.tm_hour, std::min(n, 2)); break;
            case 'm': out += Pad(t.tm_min, std::min(n, 2)); break;
            case 's': out += Pad(t.tm_sec, std::min(n, 2)); break;
            case 't': out += n == 1 ? (t.tm_hour < 12 ? "A" : "P") : (t.tm_hour < 12 ? "AM" : "PM"); break;
            case '\'':
            case '"': {
                // A quoted literal is copied without its quotes, and a missing closing quote makes
                // the rest of the format literal. The `continue` skips the run step below, because
                // `i` has already been moved.
                const std::size_t close = format.find(c, i + 1);
                const std::size_t end = close == std::string_view::npos ? format.size() : close;
                out.append(format.substr(i + 1, end - i - 1));
                i = close == std::string_view::npos ? format.size() : close + 1;
                continue;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                // Steps over the backslash and the character it escapes; a trailing backslash adds
                // nothing and ends the loop.
                i += 2;
                continue;
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Debug: return "DEBUG";
        case LogType::Info: return "INFO";
        case LogType::Warn: return "WARN";
        case LogType::Error: return "ERROR";
        case LogType::Fatal: return "FATAL";
    }
    return "DEBUG";
}

GMLogger& GMLogger::current() {
    thread_local GMLogger defaultLogger;
    return defaultLogger;
}

// ---- Settings --------------------------------------------------------------------------------

void GMLogger::AddLogProvider(std::shared_ptr<ILogProvider> provider) {
    // A null sink is dropped here, so Log can call through each entry unchecked. The same sink
    // added twice gets each record twice.
    if (!provider) return;
    std::lock_guard lock(shared().lock);
    shared().settings.providers.push_back(std::move(provider));
    shared().providerCount = shared().settings.providers.size();
}

void GMLogger::RemoveLogProvider(const std::shared_ptr<ILogProvider>& provider) {
    std::lock_guard lock(shared().lock);
    auto& list = shared().settings.providers;
    // Takes out every entry equal to `provider`, duplicates included; one that was never added
    // changes nothing.
    list.erase(std::remove(list.begin(), list.end(), provider), list.end());
    shared().providerCount = list.size();
}

void GMLogger::ClearLogProviders() {
    std::lock_guard lock(shared().lock);
    shared().settings.providers.clear();
    shared().providerCount = 0;
}

std::size_t GMLogger::logProviderCount() { return shared().providerCount; }

// Generates a getter and setter pair per setting. The getter returns a copy made under the lock,
// so callers never hold a reference into the shared settings. A type with a comma in it would
// split the macro's arguments.
#define GM_SETTING_ACCESS(type, name)                        \
    type GMLogger::name() {                                  \
        std::lock_guard lock(shared().lock);                 \
        return shared().settings.name;                       \
    }                                                        \
    void GMLogger::name(type value) {                        \
        std::lock_guard lock(shared().lock);                 \
        shared().settings.name = std::move(value);           \
    }
GM_SETTING_ACCESS(std::string, dateTimeFormat)
GM_SETTING_ACCESS(int, logFormat)
GM_SETTING_ACCESS(bool, stackTrace)
GM_SETTING_ACCESS(std::vector<std::string>, includeFilters)
GM_SETTING_ACCESS(std::vector<std::string>, excludeFilters)
#undef GM_SETTING_ACCESS

bool GMLogger::enabled(LogType level) {
    std::lock_guard lock(shared().lock);
    return shared().settings.enabled[Slot(level)];
}

void GMLogger::enabled(LogType level, bool on) {
    std::lock_guard lock(shared().lock);
    shared().settings.enabled[Slot(level)] = on;
}

void GMLogger::ResetSettings() {
    std::lock_guard lock(shared().lock);
    shared().settings = Settings{};
    shared().providerCount = 0;
}

long GMLogger::builderUses() { return shared().builderUses; }

// ---- Logging ---------------------------------------------------------------------------------

void GMLogger::Exception(std::string_view message, const std::exception& exception) {
    // The message goes in as an argument, not as the format, so braces in it are kept as they are.
    // `typeid` on the reference yields the thrown object's dynamic type.
    Log(LogType::Error, {}, "{0}\n{1}: {2}\n{3}",
        {std::string(message), core_detail::ShortTypeName(typeid(exception)), exception.what(), FormatCallstack("")}, true);
}

void GMLogger::Log(LogType level, std::string_view group, std::string_view message, const std::vector<std::string>& args, bool force) {
    // Without sinks the call ends here, before the lock and any formatting.
    if (shared().providerCount == 0) return;

    Shared& s = shared();
    // Held until the last sink returns. The mutex is not recursive, so the code below reads
    // `s.settings` directly instead of through the accessors, and a sink must not log or change
    // settings through GMLogger.
    std::lock_guard lock(s.lock);
    if (!force && !s.settings.enabled[Slot(level)]) return;
    ++s.builderUses;
    s.builder.clear();

    std::string sender = sender_;
    if (s.settings.logFormat & LogFormat::Sender) {
        s.builder += "[" + sender_ + "] ";
        // At this point the builder holds just "[name] ", so this must come before the type and
        // date are appended.
        sender = s.builder;
    }
    if (s.settings.logFormat & LogFormat::Type) s.builder += std::string(LogTypeName(level)) + ", ";
    if (s.settings.logFormat & LogFormat::DateTime) s.builder += FormatDate(s.settings.dateTimeFormat) + " ";
    const std::string meta = s.builder;
    const std::string text = Format(message, args);
    const std::string callStack;  // no stack frames to be had here

    const std::vector<std::shared_ptr<ILogProvider>> providers = s.settings.providers;
    for (const auto& provider : providers) {
        // Caught per sink, so one that throws neither keeps the record from the later sinks nor
        // disturbs the caller.
        try {
            provider->Log(level, sender, std::string(group), text, meta, callStack);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("GMLogger: a log sink failed: ") + e.what());
        } catch (...) {
            engine::Debug::LogError("GMLogger: a log sink failed");
        }
    }
}

// ---- Text helpers ----------------------------------------------------------------------------

std::string GMLogger::Format(std::string_view format, const std::vector<std::string>& args) {
    // One pass from left to right; inserted arguments are not scanned again, so "{0}" inside an
    // argument stays text.
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::string_view item = format.substr(i + 1, close - i - 1);
                // Drops any alignment or format part, so "{0:N2}" and "{0,5}" both insert argument
                // 0 unchanged.
                item = item.substr(0, item.find_first_of(",:"));
                std::size_t index = 0;
                const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
                // The whole item must be a number within range. Otherwise, as with "{}", "{1a}" or
                // "{5}" with two arguments, only the '{' is copied and scanning goes on with the
                // next character.
                if (!item.empty() && ec == std::errc() && end == item.data() + item.size() && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string GMLogger::FormatDate(std::string_view format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return FormatTime(format, local);
}

std::string GMLogger::FormatCallstack(std::string_view callStack) {
    std::string coded;
    const std::string text(callStack);
    auto it = std::sregex_iterator(text.begin(), text.end(), CallStackRegex());
    // Also the way out for empty text, which is why Exception's record ends with a newline after
    // the exception text.
    if (it == std::sregex_iterator()) return text;
    std::size_t previousEnd = 0;
    for (; it != std::sregex_iterator(); ++it) {
        const std::size_t at = static_cast<std::size_t>(it->position());
        // "x\nFoo:Bar() (at a.cs:12)" becomes "$x\n$@Foo:Bar() (at a.cs:12)".
        if (at > previousEnd) coded += "$" + text.substr(previousEnd, at - previousEnd);
        coded += "$@" + it->str();
        previousEnd = at + static_cast<std::size_t>(it->length());
    }
    return coded;
}

void GMLogger::BreakMessageAndFormatCallstack(std::string_view input, std::string& message, std::string& callStack) {
    // Copied before the outputs are written, so `input` may be a view of `message` or `callStack`.
    const std::string text(input);
    std::smatch first;
    if (!std::regex_search(text, first, CallStackRegex())) {
        message = text;
        callStack.clear();
        return;
    }
    const std::size_t at = static_cast<std::size_t>(first.position());
    message = text.substr(0, at);
    // Starts exactly at the first frame, so the coded stack begins with "$@".
    callStack = FormatCallstack(std::string_view(text).substr(at));
}

}  // namespace Tarq::GMConsole
