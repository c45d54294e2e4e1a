/*
 * Connects a scene component's switches to process-wide cloud services in two chains. OnEnable and
 * OnDisable keep the messaging handlers registered exactly while the component is enabled, tracked
 * by two handler ids. Init copies the switches and starts a dependency check, whose answer leads
 * through InitializeServices to Fetch, and results return to the main thread as queued lambdas
 * that raise the static events. The static LogEvent overloads and remote value getters need no
 * component and work beside these chains.
 */
#include "services/CloudServicesManager.h"

#include <cmath>
#include <exception>
#include <limits>

#include "core/Development.h"
#include "core/DoOnMainThread.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "platform/cloud/RemoteConfig.h"

using Melvaran::Utils::DoOnMainThread;
using platform::analytics::CloudAnalytics;
using platform::analytics::CloudParameter;
namespace cloud = platform::cloud;

namespace {

constexpr const char* kLogFailurePrefix = "CloudServicesManager.LogEvent failed: ";

// Runs fn and turns an exception into one error log line, so a failed analytics call never unwinds
// into the caller. Building the arguments inside fn puts that work under the same protection.
template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(kLogFailurePrefix) + e.what());
    } catch (...) {
        // Catches thrown objects not derived from std::exception, which have no what() to append.
        engine::Debug::LogError(std::string(kLogFailurePrefix) + "unknown error");
    }
}

}  // namespace

CloudServicesManager* CloudServicesManager::AddToScene() {
    // Made inactive so that the switches are in place before its first OnEnable, as in a saved scene.
    engine::GameObject* go = engine::GameObject::Create("CloudServicesManager");
    // If the object were active already, OnEnable could see enableCloudMessage still at its
    // default of false and skip the subscription.
    go->SetActive(false);
    auto* manager = go->AddComponent<CloudServicesManager>();
    manager->enableCloudMessage = kSceneEnableCloudMessage;
    manager->enableRemoteConfig = kSceneEnableRemoteConfig;
    manager->enableAnalytic = kSceneEnableAnalytic;
    manager->remoteConfigFetchTimeExpire = kSceneRemoteConfigFetchTimeExpire;
    go->SetActive(true);
    return manager;
}

void CloudServicesManager::Awake() { DontDestroyOnLoad(gameObject()); }

void CloudServicesManager::OnEnable() {
    if (enableCloudMessage) SubscribeMessaging();
}

// Does not look at enableCloudMessage, so handlers are removed even if the switch was cleared
// while the component was enabled.
void CloudServicesManager::OnDisable() { UnsubscribeMessaging(); }

void CloudServicesManager::OnDestroy() {
    if (enableCloudMessage) UnsubscribeMessaging();
}

void CloudServicesManager::SubscribeMessaging() {
    // Id 0 means not registered. This check stops a second call from adding the handlers twice and
    // losing the first ids, without which they could not be removed.
    if (tokenHandler_ != 0) return;
    cloud::CloudMessaging::SetTokenRegistrationOnInitEnabled(true);
    // Both handlers are static functions, so the service holds no pointer to this component.
    tokenHandler_ = cloud::CloudMessaging::AddTokenReceived(&CloudServicesManager::OnTokenReceived);
    messageHandler_ = cloud::CloudMessaging::AddMessageReceived(&CloudServicesManager::OnMessageReceived);
}

void CloudServicesManager::UnsubscribeMessaging() {
    if (tokenHandler_ != 0) cloud::CloudMessaging::RemoveTokenReceived(tokenHandler_);
    if (messageHandler_ != 0) cloud::CloudMessaging::RemoveMessageReceived(messageHandler_);
    // Clearing the ids makes a repeated call harmless, as when OnDestroy follows OnDisable, and
    // lets the next OnEnable register again.
    tokenHandler_ = 0;
    messageHandler_ = 0;
}

void CloudServicesManager::Init() {
    // The answers are handed on through the dispatcher, so it has to exist before they come.
    DoOnMainThread::Instance();
    // Filled by position, so the order must follow the Switches struct: analytic, cloudMessage,
    // remoteConfig, topic, fetchExpireHours. The first three are all bool, so swapping two of them
    // would still compile.
    const Switches switches{enableAnalytic, enableCloudMessage, enableRemoteConfig, topic, remoteConfigFetchTimeExpire};
    cloud::CloudApp::CheckAndFixDependenciesAsync([switches](cloud::DependencyStatus status) {
        // Stored before the branch, so a refused answer can be read from dependencyStatus as well.
        dependencyStatus = status;
        if (status == cloud::DependencyStatus::Available) {
            InitializeServices(switches);
        } else {
            engine::Debug::LogError(std::string("Could not resolve all cloud service dependencies: ") +
                                    cloud::DependencyStatusName(status));
        }
    });
}

void CloudServicesManager::InitializeServices(const Switches& switches) {
    if (switches.analytic) {
        CloudAnalytics::SetAnalyticsCollectionEnabled(true);
        // Set after the enabling call, so a main-thread reader that sees true knows the call has
        // already been made.
        isAnalyticInitSuccess = true;
    }
    if (switches.cloudMessage) cloud::CloudMessaging::SubscribeAsync(switches.topic);
    if (switches.remoteConfig) {
        cloud::RemoteConfig::SetDeveloperMode(true);
        // Fetch returns without waiting for the answer, so onCheckDependencyFinish does not tell
        // handlers that remote values have arrived.
        Fetch(switches.fetchExpireHours);
    }
    DoOnMainThread::QueueOnMainThread([] {
        if (!onCheckDependencyFinish.empty()) onCheckDependencyFinish.Invoke(true);
    });
}

void CloudServicesManager::FetchRemoteDataData(bool isTest) { Fetch(remoteConfigFetchTimeExpire); }

void CloudServicesManager::Fetch(float expireHours) {
    // The component counts in hours and the service in seconds: 12 hours become 43200. Zero,
    // negative, infinite and NaN expiries all become 0.
    const double expireSeconds = std::isfinite(expireHours) && expireHours > 0.0f ? expireHours * 3600.0 : 0.0;
    cloud::RemoteConfig::FetchAsync(expireSeconds, [](const cloud::FetchResult& result) {
        // Only this bool is captured by the queued step, because result is a reference that need
        // not outlive the callback.
        const bool error = !result.ok();
        DoOnMainThread::QueueOnMainThread([error] {
            if (error) {
                onRemoteConfigFetchComplete.Invoke(false);
                return;
            }
            const cloud::ConfigInfo info = cloud::RemoteConfig::Info();
            switch (info.lastFetchStatus) {
                case cloud::LastFetchStatus::Success:
                    // Activation comes before the event below, so its handlers already read the
                    // new values.
                    cloud::RemoteConfig::ActivateFetched();
                    break;
                case cloud::LastFetchStatus::Failure:
                    Development::Log(info.lastFetchFailureReason == cloud::FetchFailureReason::Throttled
                                         ? "Remote configuration fetch throttled"
                                         : "Remote configuration fetch failed",
                                     engine::LogType::Log);
                    break;
                case cloud::LastFetchStatus::Pending:
                    Development::Log("Remote configuration fetch still pending", engine::LogType::Log);
                    break;
            }
            // Here true stands for result.ok(). It is raised for each of the statuses above, while
            // only Success activates values.
            onRemoteConfigFetchComplete.Invoke(true);
        });
    });
}

// Replaces spaces and hyphens one for one, so "level-up 2" becomes "level_up_2". Length and all
// other characters stay the same.
std::string CloudServicesManager::ValidateEventName(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ' ' || c == '-') c = '_';
    return out;
}

std::vector<CloudParameter> CloudServicesManager::ToCloudParameters(const AnalyticParams& parameters) {
    std::vector<CloudParameter> out;
    out.reserve(parameters.size());
    // One parameter per entry, in the map's iteration order. Float and double both become Float
    // parameters, and alternatives other than these and int64_t are sent as text.
    for (const auto& [key, value] : parameters) {
        std::string name = ValidateEventName(key);
        if (const auto* i = std::get_if<int64_t>(&value))
            out.push_back(CloudParameter::Int(std::move(name), *i));
        else if (const auto* f = std::get_if<float>(&value))
            out.push_back(CloudParameter::Float(std::move(name), *f));
        else if (const auto* d = std::get_if<double>(&value))
            out.push_back(CloudParameter::Float(std::move(name), *d));
        else
            out.push_back(CloudParameter::Text(std::move(name), AnalyticValueText(value)));
    }
    return out;
}

void CloudServicesManager::LogEvent(const std::string& name) {
    Guarded([&] { CloudAnalytics::LogEvent(ValidateEventName(name)); });
}

void CloudServicesManager::LogEvent(const std::string& name, const std::vector<CloudParameter>& parameters) {
    // Only the event name is cleaned here; the names inside ready-made parameters go out as given.
    Guarded([&] { CloudAnalytics::LogEvent(ValidateEventName(name), parameters); });
}

void CloudServicesManager::LogEvent(const std::string& name, const AnalyticParams& parameters) {
    Guarded([&] {
        const std::string validated = ValidateEventName(name);
        if (parameters.empty())
            CloudAnalytics::LogEvent(validated);
        else
            CloudAnalytics::LogEvent(validated, ToCloudParameters(parameters));
    });
}

int CloudServicesManager::GetIntValueRemoteConfig(const std::string& key) {
    // The 64-bit value cut to its low 32 bits, as the service's own integer read does.
    const int64_t v = cloud::RemoteConfig::GetValue(key).LongValue().value_or(0);
    // For example, 4294967301 (2^32 + 5) gives 5. A value that cannot be read as an integer has
    // already become 0.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

float CloudServicesManager::GetFloatValueRemoteConfig(const std::string& key) {
    // Narrowing to float keeps about seven significant digits, so 16777217 comes back as 16777216.
    return static_cast<float>(cloud::RemoteConfig::GetValue(key).DoubleValue().value_or(0.0));
}

std::string CloudServicesManager::GetStringValueRemoteConfig(const std::string& key) {
    return cloud::RemoteConfig::GetValue(key).StringValue();
}

bool CloudServicesManager::GetBoolValueRemoteConfig(const std::string& key) {
    return cloud::RemoteConfig::GetValue(key).BooleanValue().value_or(false);
}

void CloudServicesManager::DisplayAllKeys() {
    for (const std::string& key : cloud::RemoteConfig::Keys())
        Development::Log("Remote configuration key: " + key, engine::LogType::Log);
}

// Resets only the static state, which outlives any component. Existing components keep their
// switches and messaging handler ids.
void CloudServicesManager::ResetForTests() {
    isAnalyticInitSuccess = false;
    dependencyStatus = cloud::DependencyStatus::UnavailableOther;
    onCheckDependencyFinish.Clear();
    onRemoteConfigFetchComplete.Clear();
}
