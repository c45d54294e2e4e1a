#include "services/AnalyticService.h"

#include <array>

#include "engine/Debug.h"

namespace {

// By module value 0..11; anything else is routed like ALL.
constexpr std::array<AnalyticService::Route, 12> kRoutes{{
    {true, true, true},    // ALL
    {true, false, false},  // ENGINE
    {false, true, false},  // CLOUD
    {false, false, true},  // ATTRIBUTION
    {true, true, true},    // SOCIAL: the social sink is empty, so it goes where ALL goes
    {true, true, false},   // ENGINE_CLOUD
    {true, false, true},   // ENGINE_ATTRIBUTION
    {false, false, false}, // ENGINE_SOCIAL reaches nothing
    {true, true, true},    // ENGINE_CLOUD_ATTRIBUTION
    {true, false, true},   // ENGINE_ATTRIBUTION_SOCIAL
    {true, true, false},   // ENGINE_SOCIAL_CLOUD
    {true, true, false},   // ALL_EXCLUDE_ATTRIBUTION
}};

void NotAvailableOnce(bool& warned, const char* sink) {
    if (warned) return;
    warned = true;
    engine::Debug::Log(std::string("AnalyticService: the ") + sink + " analytics back-end is not available yet; its events are dropped");
}

}  // namespace

AnalyticService::Route AnalyticService::RouteOf(ANALYTIC_MODULE type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(kRoutes.size())) return {true, true, true};
    return kRoutes[static_cast<std::size_t>(index)];
}

void AnalyticService::LogEvent(const std::string& customEventName, std::optional<AnalyticParams> eventData,
                               ANALYTIC_MODULE type) {
    if (testObserver) testObserver(customEventName, eventData, type);
    if (!isEnableAnalytics) return;
    const Route route = RouteOf(type);
    if (route.engine) EngineLogEvent(customEventName, eventData);
    if (route.cloud) CloudLogEvent(customEventName, eventData);
    if (route.attribution) AttributionLogEvent(customEventName, eventData);
}

void AnalyticService::EngineLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData) {
    NotAvailableOnce(warnedEngine_, "engine");
}

void AnalyticService::CloudLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData) {
    NotAvailableOnce(warnedCloud_, "cloud");
}

void AnalyticService::AttributionLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData) {
    if (!isInitAttributionSuccess) return;
    NotAvailableOnce(warnedAttribution_, "attribution");
}

std::string AnalyticService::ValidateEventName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == ' ' || c == '-') c = '_';
    return out;
}
