// services/AttributionService.h — starts the install-attribution SDK.
//
//     if (AttributionService* a = AttributionService::Instance()) a->Init(settings.attribution_dev_key);
//
// Init hands the SDK the developer key and the app id (the app's identifier,
// platform::SystemInfo::ApplicationIdentifier()), starts it, points its conversion data at
// the start-up object "StartUp", tracks the launch, opens the attribution gate of the analytics
// front (which then delivers the events it held for the SDK) and sends the SDK's own open-session event (count "1"). The key is a secret: it goes to
// the SDK and nowhere else (never to the log). An SDK failure is logged at the error level and
// swallowed.
//
// The first AttributionService created is the instance; a later one removes itself when created.
// Main thread only.
#pragma once

#include <string>

#include "engine/Behaviour.h"

class AttributionService : public engine::MonoBehaviour {
public:
    // The scene object the SDK answers conversion data to.
    static constexpr const char* kConversionDataObject = "StartUp";

    static inline AttributionService* instance = nullptr;
    static AttributionService* Instance() { return instance; }

    void Init(const std::string& attributionDevKey);

    void Awake() override;
    void OnDestroy() override;
};
