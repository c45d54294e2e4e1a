/*
 * Sorts captured messages into lists picked by the filter's numeric value, cuts a list into pages
 * and turns an entry into display text. The members of ConsoleLog share the lists and hold the
 * mutex for their whole body. PageIndices, HasOlderEntries, EntryText and EntryTint work on their
 * arguments alone and take no lock.
 */
#include "console/ConsoleLog.h"

#include <algorithm>

namespace Tarq::GMConsole {
namespace {

constexpr std::size_t kLimitShow = 1000;

std::size_t Slot(LogInfoFilter filter) { return static_cast<std::size_t>(filter); }

LogInfoFilter KindOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error: return LogInfoFilter::ERROR;
        case engine::LogType::Warning: return LogInfoFilter::WARNING;
        case engine::LogType::Exception: return LogInfoFilter::EXCEPTION;
        case engine::LogType::Assert:
        case engine::LogType::Log: return LogInfoFilter::INFO;
    }
    // Reached only by a value outside the enumerators; such a message still lands in a list.
    return LogInfoFilter::INFO;
}

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

const char* LogInfoFilterName(LogInfoFilter filter) {
    switch (filter) {
        case LogInfoFilter::VERBOSE: return "VERBOSE";
        case LogInfoFilter::INFO: return "INFO";
        case LogInfoFilter::WARNING: return "WARNING";
        case LogInfoFilter::ERROR: return "ERROR";
        case LogInfoFilter::EXCEPTION: return "EXCEPTION";
    }
    return "VERBOSE";
}

void ConsoleLog::Add(std::string message, std::string trace, engine::LogType type) {
    LogInfo info{std::move(message), std::move(trace), type};
    std::lock_guard lock(mutex_);
    // Copied here and moved on the next line; the other way round this list would get an emptied
    // entry.
    lists_[Slot(KindOf(type))].push_back(info);
    lists_[Slot(LogInfoFilter::VERBOSE)].push_back(std::move(info));
}

void ConsoleLog::Clear() {
    std::lock_guard lock(mutex_);
    for (auto& list : lists_) list = {};
}

std::size_t ConsoleLog::Count(LogInfoFilter filter) const {
    std::lock_guard lock(mutex_);
    return lists_[Slot(filter)].size();
}

std::vector<LogInfo> ConsoleLog::List(LogInfoFilter filter) const {
    std::lock_guard lock(mutex_);
    return lists_[Slot(filter)];
}

std::vector<LogInfo> ConsoleLog::Page(LogInfoFilter filter, int page, int limit) const {
    std::lock_guard lock(mutex_);
    const std::vector<LogInfo>& list = lists_[Slot(filter)];
    std::vector<LogInfo> out;
    // The size and the entries are read under one lock, so a Clear from elsewhere cannot leave
    // these indices pointing past the end.
    for (std::size_t i : PageIndices(list.size(), page, limit)) out.push_back(list[i]);
    return out;
}

std::vector<std::size_t> PageIndices(std::size_t count, int page, int limit) {
    std::vector<std::size_t> out;
    // Signed arithmetic lets an empty list or a page past the end go below zero and yield nothing.
    // With 25 entries and a limit of 10, page 1 gives 14 down to 5, page 2 gives 4 down to 0, and
    // page 3 starts at -6 and is empty.
    const long long n = static_cast<long long>(count);
    const long long skipped = static_cast<long long>(page) * limit;
    const long long newest = n - 1 - skipped;
    const long long oldest = std::max(n - skipped - limit, 0LL);
    for (long long i = newest; i >= oldest; --i) out.push_back(static_cast<std::size_t>(i));
    return out;
}

bool HasOlderEntries(std::size_t count, int page, int limit) {
    // Strictly greater: 20 entries at 10 a page leave 0 after page 1, so that page is the last.
    return static_cast<long long>(count) - static_cast<long long>(page) * limit - limit > 0;
}

std::string EntryText(const LogInfo& info, bool full) {
    std::string text = info.logString + "\n";
    if (text.size() > kLimitShow) {
        // The last 999 characters before the final line break; a cut inside a UTF-8 sequence moves
        // on to the next whole character so the window never gets a broken one.
        std::size_t start = text.size() - kLimitShow;
        // Sizes are in bytes. For 1501 bytes the window runs from 501 up to 1500, which leaves out
        // the final line break.
        const std::size_t end = start + (kLimitShow - 1);
        while (start < end && IsContinuationByte(text[start])) ++start;
        text = text.substr(start, end - start) + "\n... (limit show)";
    }
    if (full && !info.logTrace.empty()) text += "<= " + info.logTrace;
    return text + "\n-------------------------";
}

engine::Color EntryTint(engine::LogType type) {
    switch (type) {
        case engine::LogType::Exception: return engine::Color::magenta;
        case engine::LogType::Warning: return engine::Color::yellow;
        case engine::LogType::Error: return engine::Color::red;
        case engine::LogType::Assert:
        case engine::LogType::Log: break;
    }
    return engine::Color::white;
}

}  // namespace Tarq::GMConsole
