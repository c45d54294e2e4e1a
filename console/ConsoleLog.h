// console/ConsoleLog.h — the engine log messages the console captured, and how a page of them reads.
//
// Every message goes to the list of its kind (Error, Warning, Exception; Assert and Log to INFO)
// and to VERBOSE. The lists keep growing until Clear. Add may be called from any thread (the song
// search and the beat analysis log from theirs); everything else copies under the same lock.
//
// A page shows `limit` entries, newest first: page p of a list of n holds the indices from
// n - 1 - p*limit down to max(n - p*limit - limit, 0).
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Debug.h"

namespace Tarq::GMConsole {

enum class LogInfoFilter { VERBOSE = 0, INFO = 1, WARNING = 2, ERROR = 3, EXCEPTION = 4 };
inline constexpr int kLogInfoFilterCount = 5;

// "VERBOSE", "INFO", "WARNING", "ERROR", "EXCEPTION".
const char* LogInfoFilterName(LogInfoFilter filter);

struct LogInfo {
    std::string logString;
    std::string logTrace;
    engine::LogType logType = engine::LogType::Log;
};

class ConsoleLog {
public:
    void Add(std::string message, std::string trace, engine::LogType type);
    // Empties all five lists.
    void Clear();
    std::size_t Count(LogInfoFilter filter) const;
    // A copy of one list, oldest first.
    std::vector<LogInfo> List(LogInfoFilter filter) const;
    // The entries of one page, newest first.
    std::vector<LogInfo> Page(LogInfoFilter filter, int page, int limit) const;

private:
    mutable std::mutex mutex_;
    std::array<std::vector<LogInfo>, kLogInfoFilterCount> lists_;
};

// Indices (oldest = 0) shown on page `page`, newest first.
std::vector<std::size_t> PageIndices(std::size_t count, int page, int limit);
// Whether entries older than the page exist ("Next Page").
bool HasOlderEntries(std::size_t count, int page, int limit);

// What an entry shows: the message and a line break, cut to the last 999 characters before that
// break and "\n... (limit show)" when longer than 1000; "<= " and the trace in full mode; then a
// line break and 25 dashes.
std::string EntryText(const LogInfo& info, bool full);
// Exception magenta, Warning yellow, Error red, the rest white.
engine::Color EntryTint(engine::LogType type);

}  // namespace Tarq::GMConsole
