// platform/analytics/AnalyticsLog.h — what the three analytics back-ends received, on disk and in
// memory.
//
// The engine's analytics, the cloud analytics and the attribution SDK are stand-ins on a desktop.
// Each one hands every event it receives to Append(), which
//   - appends one JSON line to <writable folder>/analytics/<backend>.jsonl:
//         {"event":"song_start","params":{"name_song":"Abc","level":5}}
//     "params" is null for an event sent without parameters and {} for an empty set; parameters
//     keep the order and the value types the back-end received (texts as strings, integers as
//     integers, floating values as numbers with a decimal point, booleans as booleans), and a
//     repeated key is written again rather than merged;
//   - keeps the event in an in-process recorder (the newest kRecorderLimit per process), with the
//     exact C++ value types, for tests to read.
// A line is written with one append, so lines from several threads never interleave. A folder or
// file that cannot be written is reported once in the engine log and the events still reach the
// recorder. Thread-safe; nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::analytics {

// The boxed values an event parameter may hold (the game's parameter maps use the same set).
using Value = std::variant<std::string, int32_t, int64_t, float, double, bool>;
using Params = std::vector<std::pair<std::string, Value>>;

enum class Backend { Engine, Cloud, Attribution };

// "engine.jsonl", "cloud.jsonl", "attribution.jsonl".
const char* BackendFileName(Backend backend);

struct RecordedEvent {
    Backend backend = Backend::Engine;
    std::string name;
    std::optional<Params> params;  // nullopt: sent without parameters
};

class AnalyticsLog {
public:
    static constexpr std::size_t kRecorderLimit = 10000;

    static void Append(Backend backend, const std::string& name, const Params* params);

    // The JSON line (without the newline) written for an event.
    static std::string EventLine(const std::string& name, const Params* params);

    // Recorded events, oldest first: every back-end, or one.
    static std::vector<RecordedEvent> Recorded();
    static std::vector<RecordedEvent> Recorded(Backend backend);
    static void ClearRecorded();
};

}  // namespace platform::analytics
