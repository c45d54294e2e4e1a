/*
 * Forwards custom events to the shared analytics log, keeping "no parameters" (null) distinct from
 * an empty set.
 */
#include "platform/analytics/EngineAnalytics.h"

namespace platform::analytics {

void EngineAnalytics::CustomEvent(const std::string& name) { AnalyticsLog::Append(Backend::Engine, name, nullptr); }

void EngineAnalytics::CustomEvent(const std::string& name, const Params& params) {
    AnalyticsLog::Append(Backend::Engine, name, &params);
}

}  // namespace platform::analytics
