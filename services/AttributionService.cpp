/*
 * Keeps one registered instance and starts the attribution SDK as a single ordered sequence, where
 * an exception in one step skips those after it.
 */
#include "services/AttributionService.h"

#include <exception>

#include "engine/Debug.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/device/SystemInfo.h"
#include "services/AnalyticService.h"

using platform::attribution::AttributionSdk;

void AttributionService::Awake() {
    if (instance != nullptr && instance != this) {
        // Returns without touching instance, so the first service stays registered.
        Destroy(this);
        return;
    }
    instance = this;
}

void AttributionService::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the first one's registration.
    if (instance == this) instance = nullptr;
}

void AttributionService::Init(const std::string& attributionDevKey) {
    try {
        AttributionSdk::SetDevKey(attributionDevKey);
        AttributionSdk::SetAppId(platform::SystemInfo::ApplicationIdentifier());
        AttributionSdk::StartSdk(attributionDevKey);
        AttributionSdk::GetConversionData(kConversionDataObject);
        AttributionSdk::TrackAppLaunch();
        // Comes after the start calls: if one of them throws, the gate stays closed and events
        // remain held. Held events go out before the open-session event.
        if (AnalyticService* analytics = AnalyticService::Instance()) analytics->OpenAttributionSink();
        AttributionSdk::SendEvent(AttributionSdk::kOpenSessionEvent, {{AttributionSdk::kCountParameter, "1"}});
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AttributionService: the attribution SDK failed: ") + e.what());
    } catch (...) {
        engine::Debug::LogError("AttributionService: the attribution SDK failed");
    }
}
