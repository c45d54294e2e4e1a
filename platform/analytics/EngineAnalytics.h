// platform/analytics/EngineAnalytics.h — the engine's own analytics service (stand-in).
//
// A custom event with a name and an optional parameter map, taken as it comes (no renaming, no
// conversion) and written to analytics/engine.jsonl (see AnalyticsLog.h). Any thread; never throws.
#pragma once

#include <string>

#include "platform/analytics/AnalyticsLog.h"

namespace platform::analytics {

class EngineAnalytics {
public:
    static void CustomEvent(const std::string& name);
    static void CustomEvent(const std::string& name, const Params& params);
};

}  // namespace platform::analytics
