// services/CloudServicesManager.h — starts the cloud service (analytics, messaging, remote
// configuration) and is the cloud back-end of the analytics front.
//
//     CloudServicesManager::Instance()->Init();     // start-up, once
//     CloudServicesManager::onCheckDependencyFinish.Add(...);
//
// Init() asks the service to check its platform dependencies. The answer arrives on the service's
// worker thread; when it is "available" the services are switched on there as the component's
// switches say (analytics collection, the messaging topic, a remote-configuration fetch in
// developer mode). Everything that reaches game state afterwards — raising
// onCheckDependencyFinish(true) and, when the fetch ends, activating the fetched values and
// raising onRemoteConfigFetchComplete(ok) — runs on the main thread through the dispatcher
// (core/DoOnMainThread.h), so handlers may touch the key-value store and components freely.
// Any other answer is logged at the error level and nothing is switched on or raised.
//
// The switches are read when Init() is called. The worker never touches the component itself, so
// the component may go away while an answer is on its way. The outcome flags are process-wide
// and atomic: the analytics front reads IsAnalyticInitSuccess() on the main thread while the
// worker sets it.
//
// A component created by Instance() (none in the scene) has every switch off: the dependency
// check still runs and onCheckDependencyFinish(true) is still raised, nothing else happens.
// AddToScene() makes the start-up scene's object with the game's switch values.
//
// Main thread, except where noted.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonMono.h"
#include "platform/analytics/CloudAnalytics.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudMessaging.h"
#include "services/AnalyticTypes.h"
#include "services/ServiceEvent.h"

class CloudServicesManager : public SingletonMono<CloudServicesManager> {
public:
    // The start-up scene's values of the switches.
    static constexpr bool kSceneEnableCloudMessage = true;
    static constexpr bool kSceneEnableRemoteConfig = true;
    static constexpr bool kSceneEnableAnalytic = true;
    static constexpr float kSceneRemoteConfigFetchTimeExpire = 12.0f;  // hours

    // A root object "CloudServicesManager" (kept across scene loads) with the scene values.
    static CloudServicesManager* AddToScene();

    bool enableCloudMessage = false;
    bool enableRemoteConfig = false;
    bool enableAnalytic = false;
    float remoteConfigFetchTimeExpire = 0.0f;  // hours the service may answer from its cache
    std::string topic = "TestTopic";

    // Set once analytics collection is on; the cloud back-end of the analytics front is open only
    // while it is. Any thread.
    static inline std::atomic<bool> isAnalyticInitSuccess{false};
    static bool IsAnalyticInitSuccess() { return isAnalyticInitSuccess.load(); }
    // The answer of the dependency check. Any thread.
    static inline std::atomic<platform::cloud::DependencyStatus> dependencyStatus{
        platform::cloud::DependencyStatus::UnavailableOther};

    static inline ServiceEvent<bool> onCheckDependencyFinish{"onCheckDependencyFinish"};
    static inline ServiceEvent<bool> onRemoteConfigFetchComplete{"onRemoteConfigFetchComplete"};

    void Init();
    // Fetches remote configuration with this component's cache expiry (the argument is unused).
    void FetchRemoteDataData(bool isTest);

    // The cloud back-end's event calls. A failing service call is logged at the error level and
    // swallowed. Any thread.
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<platform::analytics::CloudParameter>& parameters);
    // Names pass through ValidateEventName; the map's values are typed as the header of
    // AnalyticService.h says; an empty map sends a bare event.
    static void LogEvent(const std::string& name, const AnalyticParams& parameters);
    static std::string ValidateEventName(std::string_view text);
    // The cloud parameters a map becomes (exposed for tests).
    static std::vector<platform::analytics::CloudParameter> ToCloudParameters(const AnalyticParams& parameters);

    static int GetIntValueRemoteConfig(const std::string& key);
    static float GetFloatValueRemoteConfig(const std::string& key);
    static std::string GetStringValueRemoteConfig(const std::string& key);
    static bool GetBoolValueRemoteConfig(const std::string& key);
    // Every key of the service, one ordinary-level line each (through the game's log switch).
    static void DisplayAllKeys();
    void InitProperties() {}

    static void OnMessageReceived(const platform::cloud::CloudMessage& message) {}
    static void OnTokenReceived(const std::string& token) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Back to the state of a fresh process: flags cleared, handlers dropped (tests).
    static void ResetForTests();

private:
    struct Switches {
        bool analytic = false;
        bool cloudMessage = false;
        bool remoteConfig = false;
        std::string topic;
        float fetchExpireHours = 0.0f;
    };
    // Runs on the worker thread that answered the dependency check.
    static void InitializeServices(const Switches& switches);
    static void Fetch(float expireHours);
    void SubscribeMessaging();
    void UnsubscribeMessaging();

    int tokenHandler_ = 0;
    int messageHandler_ = 0;
};
