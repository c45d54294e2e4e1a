// services/AnalyticService.h — the one front through which the game reports analytics events.
//
//     AnalyticService::Instance()->LogEvent(Data::lv_up_5, AnalyticParams{{Data::lv_up_5, 5}},
//                                           ANALYTIC_MODULE::ATTRIBUTION);
//
// The module picks which back-ends (the engine's analytics, the cloud, the attribution SDK) get
// the event, always in the order engine, cloud, attribution; the table is in the .cpp. The
// back-ends are not connected yet: each sink logs once that it is not available and drops the
// event.
//
// Tests watch the front through `testObserver`: when set, it sees every call of LogEvent, before
// any gate, with the name, the parameters and the module exactly as the caller passed them.
//
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonMono.h"
#include "services/AnalyticTypes.h"

class AnalyticService : public SingletonMono<AnalyticService> {
public:
    using Observer =
        std::function<void(const std::string& name, const std::optional<AnalyticParams>& params, ANALYTIC_MODULE type)>;
    // Test hook; empty in the game.
    static inline Observer testObserver;

    bool isShowDebugLog = true;
    bool isEnableAnalytics = true;          // master switch of every sink
    bool isInitAttributionSuccess = false;  // attribution gate, opened when its SDK has started

    void LogEvent(const std::string& customEventName, std::optional<AnalyticParams> eventData, ANALYTIC_MODULE type);

    void EngineLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData);
    void CloudLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData);
    void AttributionLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData);
    void SocialLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData) {}

    // Every blank and '-' replaced by '_' (the cloud back-end's event and key names).
    static std::string ValidateEventName(std::string_view name);

    // Which sinks a module reaches.
    struct Route {
        bool engine;
        bool cloud;
        bool attribution;
    };
    static Route RouteOf(ANALYTIC_MODULE type);

private:
    bool warnedEngine_ = false;
    bool warnedCloud_ = false;
    bool warnedAttribution_ = false;
};
