// tests/support/LoggedEvents.h — the analytics events a test saw, as the callers logged them.
//
//     std::vector<LoggedEvent> events;
//     AnalyticService::testObserver = RecordInto(events);
//     ...
//     EXPECT_EQ(events.back().Text("name"), "Unlock song by ads");
//     AnalyticService::testObserver = {};  // before `events` goes
//
// Each event keeps its name, its parameters and module exactly as passed to LogEvent, and the
// game time (engine::Time::time) it was logged at.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "services/AnalyticService.h"
#include "services/AnalyticTypes.h"

namespace gatebeat::test {

struct LoggedEvent {
    std::string name;
    std::optional<AnalyticParams> params;
    ANALYTIC_MODULE module = ANALYTIC_MODULE::ALL;
    double time = 0.0;

    // A parameter, or null when absent.
    const AnalyticValue* Find(const std::string& key) const { return params ? params->Find(key) : nullptr; }
    // The text form of a parameter ("<none>" when absent).
    std::string Text(const std::string& key) const {
        const AnalyticValue* value = Find(key);
        return value ? AnalyticValueText(*value) : "<none>";
    }
    // The parameter names in the order they were given.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        if (params)
            for (const auto& entry : *params) keys.push_back(entry.first);
        return keys;
    }
};

// An observer for AnalyticService::testObserver that appends every event to `events`, which must
// outlive it.
inline AnalyticService::Observer RecordInto(std::vector<LoggedEvent>& events) {
    return [&events](const std::string& name, const std::optional<AnalyticParams>& params, ANALYTIC_MODULE module) {
        events.push_back({name, params, module, engine::Time::time});
    };
}

}  // namespace gatebeat::test
