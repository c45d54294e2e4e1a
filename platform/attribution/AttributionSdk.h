// platform/attribution/AttributionSdk.h — the install-attribution SDK (stand-in).
//
// Takes the calls the game makes at start-up (developer key, app id, start, conversion-data
// target, launch tracking) and rich events: a name with a text-to-text map. Every event reaches
// analytics/attribution.jsonl and the recorder as sent (AnalyticsLog.h); the other calls are kept
// in a call log. The developer key is a secret: it is kept for the SDK's own use and never
// written to the log, the call log or a file.
//
// The real SDK throws from its calls when it is not set up properly; tests script that with
// FailNextEvents(n, text): the next n SendEvent calls throw std::runtime_error(text) and record
// nothing. Reset() forgets everything.
//
// Any thread; one lock.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::attribution {

class AttributionSdk {
public:
    // The SDK's own open-session event and its count parameter.
    static constexpr const char* kOpenSessionEvent = "open_session";
    static constexpr const char* kCountParameter = "count";

    using EventValues = std::vector<std::pair<std::string, std::string>>;

    static void SetDevKey(const std::string& devKey);
    static void SetAppId(const std::string& appId);
    static void StartSdk(const std::string& devKey);
    // The SDK answers conversion data to the scene object of this name.
    static void GetConversionData(const std::string& objectName);
    static void TrackAppLaunch();
    // The rich-event call.
    static void SendEvent(const std::string& name, const EventValues& values);

    // ---- inspection and scripting ----
    static bool IsStarted();
    // True when the key handed to StartSdk matched the one set with SetDevKey and was not empty.
    static bool StartedWithKey();
    static std::string AppId();
    static std::string ConversionDataTarget();
    // "SetDevKey", "SetAppId(net.gatebeat)", "StartSdk", "GetConversionData(StartUp)",
    // "TrackAppLaunch", "SendEvent(name)" in call order (keys left out).
    static std::vector<std::string> Calls();
    static void FailNextEvents(int count, std::string message);
    static void Reset();
};

}  // namespace platform::attribution
