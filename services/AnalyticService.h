// services/AnalyticService.h — the one front through which the game reports analytics events.
//
//     AnalyticService::Instance()->LogEvent(Data::lv_up_5, AnalyticParams{{Data::lv_up_5, 5}},
//                                           ANALYTIC_MODULE::ATTRIBUTION);
//
// The module picks which back-ends get the event, always in the order engine, cloud, attribution
// (the table is RouteOf, in the .cpp). Each back-end has its own gate and its own conversion:
// - engine: name and parameters exactly as given; no gate of its own.
// - cloud: only while CloudServicesManager::IsAnalyticInitSuccess(); the event name and every key
//   have blanks and '-' turned into '_'; 64-bit integers become integer parameters, float and
//   double floating ones, everything else (texts, 32-bit integers, booleans) its text form
//   (CloudServicesManager::LogEvent). No parameters, or an empty set, sends a bare event.
// - attribution: only once AttributionService has started the SDK (isInitAttributionSuccess);
//   names and keys unchanged, every value as text; an event without parameters carries
//   "test" = "test". A failure of the SDK is logged at the error level and swallowed.
// An event that meets a closed gate is held for that back-end (up to kHeldLimit per back-end, the
// earliest kept; later ones are dropped with one warning) and delivered, in the order it came,
// when the gate opens: the start-up milestones are logged before either SDK has started. The
// attribution hold goes out inside OpenAttributionSink(); the cloud hold in the first frame after
// the cloud service switched analytics on, and in any case before the next cloud event.
//
// Tests watch the front through `testObserver`: when set, it sees every call of LogEvent, before
// any gate, with the name, the parameters and the module exactly as the caller passed them. What
// each back-end received is in the platform recorder (platform/analytics/AnalyticsLog.h).
//
// The failed-event queues are kept for a resend path nothing uses yet.
// Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SingletonMono.h"
#include "services/AnalyticTypes.h"
#include "services/CustomEvent.h"

class AnalyticService : public SingletonMono<AnalyticService> {
public:
    using Observer =
        std::function<void(const std::string& name, const std::optional<AnalyticParams>& params, ANALYTIC_MODULE type)>;
    // Test hook; empty in the game.
    static inline Observer testObserver;
    // Fills the data store's event links (database::Services()); done when this code is loaded,
    // and callable again (a test that wants the data store's events says so).
    static void LinkDataStore();

    // A failed event kept for a later resend.
    struct AnalycticEventData {
        AnalycticEventData(std::string name, std::optional<AnalyticParams> data, ANALYTIC_MODULE module)
            : eventName(std::move(name)), eventData(std::move(data)), type(module) {}
        std::string eventName;
        std::optional<AnalyticParams> eventData;
        ANALYTIC_MODULE type;
    };

    bool isShowDebugLog = true;
    bool isEnableAnalytics = true;          // master switch of every sink
    bool isInitAttributionSuccess = false;  // attribution gate, opened when its SDK has started
    static constexpr std::size_t kHeldLimit = 256;
    // The attribution sink's parameters, reused from call to call.
    std::vector<std::pair<std::string, std::string>> paraConvert;
    std::deque<AnalycticEventData> cloudEventQueue;
    std::deque<AnalycticEventData> socialEventQueue;
    std::deque<AnalycticEventData> attributionEventQueue;

    void LogEvent(const std::string& customEventName, std::optional<AnalyticParams> eventData, ANALYTIC_MODULE type);
    // The game's generic event object, sent everywhere but to the attribution SDK.
    void OnAnalyticLogEvent(const Melvaran::Utils::CustomEvent& obj);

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

    // Failed-event queues: SOCIAL, ATTRIBUTION and CLOUD events are kept, any other is dropped.
    void StoreFailedEvent(AnalycticEventData data);
    // Sends the kept cloud events again, oldest first, and empties the queue.
    void ReSendEventFailedCloudEventQueue();
    // Empties the attribution queue without sending (the SDK keeps its own retries).
    void ReSendEventFailedAttributionEventQueue();

    void SetShowDebugLog() {}
    void OnEnableAnalytics() {}

    // Opens the attribution gate and delivers what was held for it.
    void OpenAttributionSink();
    // Events waiting for the cloud and the attribution gate.
    std::size_t HeldCloudEvents() const { return cloudHold_.events.size(); }
    std::size_t HeldAttributionEvents() const { return attributionHold_.events.size(); }

    void Awake() override;
    void Update() override;

private:
    struct HeldEvent {
        std::string name;
        std::optional<AnalyticParams> params;
    };
    struct Hold {
        std::deque<HeldEvent> events;
        bool warned = false;
    };
    static void HoldEvent(Hold& hold, const char* sink, const std::string& name,
                          const std::optional<AnalyticParams>& eventData);
    // Sends what a back-end holds, oldest first, once its gate is open.
    void DeliverHeld();
    void SendCloud(const std::string& name, const std::optional<AnalyticParams>& eventData);
    void SendAttribution(const std::string& name, const std::optional<AnalyticParams>& eventData);

    Hold cloudHold_, attributionHold_;
};
