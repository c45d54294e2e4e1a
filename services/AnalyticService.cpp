/*
 * Sends each event to the back-ends its module selects in a fixed table. The engine gets its copy
 * at once; cloud and attribution events first meet a gate, and wait in that back-end's hold while
 * it is closed. DeliverHeld empties a hold once its gate is open: it runs every frame, when the
 * attribution gate is opened, and before each new cloud or attribution event, so older events
 * leave first. The failed-event queues are separate from the holds and are filled only by
 * StoreFailedEvent.
 */
#include "services/AnalyticService.h"

#include <array>
#include <exception>

#include "data/database.h"
#include "engine/Debug.h"
#include "platform/analytics/EngineAnalytics.h"
#include "platform/attribution/AttributionSdk.h"
#include "services/CloudServicesManager.h"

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

// The data store's events go out through this service once its code is part of the program.
[[maybe_unused]] const bool kDataStoreEventsLinked = [] {
    // Runs during static initialisation, when no service object need exist: LinkDataStore only
    // stores two functions, which look the service up when an event is raised.
    AnalyticService::LinkDataStore();
    return true;
}();

}  // namespace

// Keeps the object across scene loads, so events still waiting for a gate are not lost with the
// scene.
void AnalyticService::Awake() { DontDestroyOnLoad(gameObject()); }

// The cloud gate is polled here because nothing in this class is called when it opens. With both
// holds empty this costs two checks a frame.
void AnalyticService::Update() { DeliverHeld(); }

AnalyticService::Route AnalyticService::RouteOf(ANALYTIC_MODULE type) {
    const auto index = static_cast<std::int32_t>(type);
    // Checked while still signed: a cast value of -1 would turn into a huge index as size_t. Value
    // 5 reads the entry for engine and cloud; 12 is one past the table and goes to all three.
    if (index < 0 || index >= static_cast<std::int32_t>(kRoutes.size())) return {true, true, true};
    return kRoutes[static_cast<std::size_t>(index)];
}

void AnalyticService::LogEvent(const std::string& customEventName, std::optional<AnalyticParams> eventData,
                               ANALYTIC_MODULE type) {
    if (testObserver) testObserver(customEventName, eventData, type);
    // The only test of the master switch in this class. The per-sink methods are public and do not
    // look at it, so code that calls them directly has to check it first. An event logged while
    // the switch is off is discarded, not held.
    if (!isEnableAnalytics) return;
    const Route route = RouteOf(type);
    if (route.engine) EngineLogEvent(customEventName, eventData);
    if (route.cloud) CloudLogEvent(customEventName, eventData);
    if (route.attribution) AttributionLogEvent(customEventName, eventData);
}

void AnalyticService::OnAnalyticLogEvent(const Melvaran::Utils::CustomEvent& obj) {
    LogEvent(obj.eventName, obj.eventParams, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
}

void AnalyticService::EngineLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData) {
    // Only a missing set takes the bare call. An empty set still goes through the overload with
    // entries, unlike on the cloud road.
    if (eventData)
        platform::analytics::EngineAnalytics::CustomEvent(name, eventData->entries());
    else
        platform::analytics::EngineAnalytics::CustomEvent(name);
}

void AnalyticService::CloudLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData) {
    if (!CloudServicesManager::IsAnalyticInitSuccess()) {
        HoldEvent(cloudHold_, "cloud", name, eventData);
        return;
    }
    // The gate may have opened since the last frame. If A and B are still held when C arrives,
    // this sends A and B before C goes out below.
    DeliverHeld();
    SendCloud(name, eventData);
}

void AnalyticService::AttributionLogEvent(const std::string& name, const std::optional<AnalyticParams>& eventData) {
    if (!isInitAttributionSuccess) {
        HoldEvent(attributionHold_, "attribution", name, eventData);
        return;
    }
    // The flag is a public field; if it was set directly and not through OpenAttributionSink, the
    // held events still go out ahead of this one.
    DeliverHeld();
    SendAttribution(name, eventData);
}

void AnalyticService::OpenAttributionSink() {
    // Must come before DeliverHeld, which tests this flag; the other way round the held events
    // would wait for a later call.
    isInitAttributionSuccess = true;
    DeliverHeld();
}

void AnalyticService::HoldEvent(Hold& hold, const char* sink, const std::string& name,
                                const std::optional<AnalyticParams>& eventData) {
    // With the limit at 256, the 256th event finds 255 waiting and is kept; the 257th finds 256
    // and is dropped.
    if (hold.events.size() >= kHeldLimit) {
        if (!hold.warned)
            engine::Debug::LogWarning(std::string("AnalyticService: the ") + sink + " back-end has not started and already holds " +
                                      std::to_string(kHeldLimit) + " events; later ones are dropped");
        // Not cleared when the hold is delivered, so each back-end warns at most once per service
        // object.
        hold.warned = true;
        return;
    }
    // Stores copies, since the caller's name and parameters may be gone by the time the gate
    // opens.
    hold.events.push_back({name, eventData});
}

// Each hold is tested against its own gate, so a cloud service that has not started does not delay
// attribution events, nor the reverse.
void AnalyticService::DeliverHeld() {
    // Taken out first: a send that logs again must not find the same events still waiting.
    if (!cloudHold_.events.empty() && CloudServicesManager::IsAnalyticInitSuccess()) {
        std::deque<HeldEvent> events = std::move(cloudHold_.events);
        // A moved-from deque is valid but its content is unspecified; clearing it guarantees that
        // a nested call finds nothing to send again.
        cloudHold_.events.clear();
        for (const HeldEvent& e : events) SendCloud(e.name, e.params);
    }
    if (!attributionHold_.events.empty() && isInitAttributionSuccess) {
        std::deque<HeldEvent> events = std::move(attributionHold_.events);
        attributionHold_.events.clear();
        for (const HeldEvent& e : events) SendAttribution(e.name, e.params);
    }
}

void AnalyticService::SendCloud(const std::string& name, const std::optional<AnalyticParams>& eventData) {
    // Only the event name is converted here; the parameter keys are left to
    // CloudServicesManager::LogEvent.
    const std::string validated = ValidateEventName(name);
    if (eventData)
        CloudServicesManager::LogEvent(validated, *eventData);
    else
        CloudServicesManager::LogEvent(validated);
}

void AnalyticService::SendAttribution(const std::string& name, const std::optional<AnalyticParams>& eventData) {
    // Exceptions stop here so that one failing event does not break the loop in DeliverHeld: the
    // events behind it are still sent.
    try {
        if (eventData) {
            // The vector is a member and still has the previous event's pairs. Clearing drops them
            // but keeps the allocated storage. An integer 5 is then added as "5", a true as
            // "True".
            paraConvert.clear();
            for (const auto& [key, value] : *eventData) paraConvert.emplace_back(key, AnalyticValueText(value));
            platform::attribution::AttributionSdk::SendEvent(name, paraConvert);
        } else {
            platform::attribution::AttributionSdk::SendEvent(name, {{"test", "test"}});
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AnalyticService: attribution event \"") + name + "\" failed: " + e.what());
    } catch (...) {
        engine::Debug::LogError(std::string("AnalyticService: attribution event \"") + name + "\" failed");
    }
}

// Works on a copy and keeps the length: "lv-up 5" becomes "lv_up_5". Letter case, tabs and other
// characters pass unchanged.
std::string AnalyticService::ValidateEventName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == ' ' || c == '-') c = '_';
    return out;
}

// Matches the exact module, not its route: an ENGINE_CLOUD event is not queued although that
// module reaches the cloud.
void AnalyticService::StoreFailedEvent(AnalycticEventData data) {
    switch (data.type) {
        case ANALYTIC_MODULE::SOCIAL: socialEventQueue.push_back(std::move(data)); break;
        case ANALYTIC_MODULE::ATTRIBUTION: attributionEventQueue.push_back(std::move(data)); break;
        case ANALYTIC_MODULE::CLOUD: cloudEventQueue.push_back(std::move(data)); break;
        default: break;
    }
}

void AnalyticService::ReSendEventFailedCloudEventQueue() {
    while (!cloudEventQueue.empty()) {
        // Taken off the queue before it is sent. The loop ends even with the cloud gate closed,
        // because CloudLogEvent then puts the event into the cloud hold, not back into this queue;
        // the hold's limit applies there.
        const AnalycticEventData data = std::move(cloudEventQueue.front());
        cloudEventQueue.pop_front();
        CloudLogEvent(data.eventName, data.eventData);
    }
}

void AnalyticService::ReSendEventFailedAttributionEventQueue() { attributionEventQueue.clear(); }

void AnalyticService::LinkDataStore() {
    database::ServiceLinks& links = database::Services();
    // The name serves as both the event and its single key: "lv_up_5" with 5 sends event lv_up_5
    // carrying lv_up_5 = 5. The instance is looked up on each call, and the event is dropped if
    // there is none.
    links.attributionMilestone = [](const char* name, int value) {
        if (AnalyticService* analytics = AnalyticService::Instance())
            analytics->LogEvent(name, AnalyticParams{{name, value}}, ANALYTIC_MODULE::ATTRIBUTION);
    };
    links.cloudEvent = [](const char* name) {
        if (AnalyticService* analytics = AnalyticService::Instance())
            analytics->LogEvent(name, std::nullopt, ANALYTIC_MODULE::CLOUD);
    };
}
