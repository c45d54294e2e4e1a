/*
 * Turns each event into one JSON line on disk and one entry in a bounded queue in memory. Append
 * builds the line before it takes the lock, then queues the event, trims the queue and writes the
 * file under that one mutex, so within the process both keep the same order. A disk failure is
 * collected as text and logged after the lock is released. Clearing the queue leaves the files
 * alone.
 */
#include "platform/analytics/AnalyticsLog.h"

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace platform::analytics {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<RecordedEvent> recorded;
    std::set<std::string> reportedFailures;  // paths whose failure is already in the log
};

LogState& state() {
    static LogState s;
    return s;
}

engine::Json JsonOf(const Value& value) {
    return std::visit(
        [](const auto& v) -> engine::Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                // JSON has no NaN or infinity, so such a value becomes null instead of an
                // unreadable line.
                if (!std::isfinite(v)) return nullptr;
                return engine::json_detail::FloatForJson(v);
            } else if constexpr (std::is_same_v<T, double>) {
                if (!std::isfinite(v)) return nullptr;
                return v;
            } else {
                return v;
            }
        },
        value);
}

// Writes the whole line with one append; false with errno's text in `error` on failure.
bool AppendLine(const std::string& path, const std::string& line, std::string& error) {
    // O_APPEND puts each write at the current end of the file. O_CREAT makes a missing file but
    // not its folder, so the folder must exist first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const std::string data = line + "\n";
    std::size_t written = 0;
    bool ok = true;
    // write may accept fewer bytes than asked: if 60 of 100 go through, the next pass sends the
    // remaining 40 from offset 60.
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // close runs even after a failed write and may itself report a late error; testing ok second
    // keeps the first error's text.
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace

const char* BackendFileName(Backend backend) {
    switch (backend) {
        case Backend::Engine: return "engine.jsonl";
        case Backend::Cloud: return "cloud.jsonl";
        case Backend::Attribution: return "attribution.jsonl";
    }
    // Reached only by a value cast from outside the enumerators.
    return "unknown.jsonl";
}

std::string AnalyticsLog::EventLine(const std::string& name, const Params* params) {
    // Built piece by piece so that a repeated key stays a repeated key.
    std::string line = "{\"event\":" + engine::DumpJson(engine::Json(name)) + ",\"params\":";
    if (params == nullptr) {
        line += "null";
    } else {
        line += '{';
        bool first = true;
        for (const auto& [key, value] : *params) {
            if (!first) line += ',';
            first = false;
            line += engine::DumpJson(engine::Json(key));
            line += ':';
            line += engine::DumpJson(JsonOf(value));
        }
        line += '}';
    }
    line += '}';
    return line;
}

void AnalyticsLog::Append(Backend backend, const std::string& name, const Params* params) {
    std::string failure;
    try {
        const std::string line = EventLine(name, params);
        const std::string folder = engine::Paths::persistentDataPath() + "/analytics";
        const std::string path = folder + "/" + BackendFileName(backend);

        LogState& s = state();
        std::lock_guard lock(s.mutex);
        // The parameters are copied, so the caller's may go away after the call. Queuing comes
        // before the disk work, so a failed write still leaves the event in memory.
        s.recorded.push_back(RecordedEvent{backend, name, params ? std::optional<Params>(*params) : std::nullopt});
        while (s.recorded.size() > kRecorderLimit) s.recorded.pop_front();

        std::string error;
        bool ok = false;
        if (const engine::FileStatus made = engine::Files::CreateDirectories(folder); made)
            ok = AppendLine(path, line, error);
        else
            error = made.error;
        // insert(...).second is true just for the first failure of a path: a second failed write
        // to cloud.jsonl adds nothing and stays silent.
        if (!ok && s.reportedFailures.insert(path).second)
            failure = "Analytics: cannot write " + path + ": " + error + " (events stay in memory only)";
    } catch (const std::exception& e) {
        failure = std::string("Analytics: event \"") + name + "\" not recorded: " + e.what();
    }
    // Logged outside the lock: a log callback may record analytics of its own.
    if (!failure.empty()) engine::Debug::LogError(failure);
}

std::vector<RecordedEvent> AnalyticsLog::Recorded() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return {s.recorded.begin(), s.recorded.end()};
}

std::vector<RecordedEvent> AnalyticsLog::Recorded(Backend backend) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<RecordedEvent> out;
    for (const auto& e : s.recorded)
        if (e.backend == backend) out.push_back(e);
    return out;
}

void AnalyticsLog::ClearRecorded() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.recorded.clear();
    // Forgetting the reported paths lets the next failure be logged again.
    s.reportedFailures.clear();
}

}  // namespace platform::analytics
