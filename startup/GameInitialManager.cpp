/*
 * Runs the game's start-up services in two steps. Start parses the settings, prepares the
 * main-thread dispatcher and the cloud services, and schedules StartDelayedServices, which needs
 * the parsed settings for the log switch, the advertisements and attribution. Between OnEnable and
 * OnDisable the component also listens to two cloud events, one leading to the remote
 * configuration defaults and the other to a log line of the values. Unusable settings stop only
 * the delayed step; the cloud services and the defaults go on without them.
 */
#include "startup/GameInitialManager.h"

#include <string>

#include "core/Development.h"
#include "core/DoOnMainThread.h"
#include "engine/Debug.h"
#include "engine/JsonRecord.h"
#include "platform/cloud/RemoteConfig.h"
#include "services/AdHelper.h"
#include "services/AttributionService.h"
#include "services/CloudServicesManager.h"
#include "services/UserPropertiesTracker.h"

namespace {

using Melvaran::Utils::DoOnMainThread;

// The ad front counts its events on the tracker of the same scene.
void StartAdFront(const std::string& mediationKey) {
    // A scene without the ad front is allowed: it costs a warning, and the caller goes on to
    // attribution.
    if (Melvaran::Utils::AdHelper* front = Melvaran::Utils::AdHelper::Instance())
        front->Initialize(mediationKey, UserPropertiesTracker::instance);
    else
        engine::Debug::LogWarning("GameInitialManager: no ad front in the scene; advertisements stay off");
}

std::string RemoteText(const std::string& key) { return platform::cloud::RemoteConfig::GetValue(key).StringValue(); }

}  // namespace

// ---- Settings and the delayed start ----------------------------------------------------------

// The handlers hold this component; OnDisable (which also runs before it is destroyed) takes them
// off again.
void GameInitialManager::OnEnable() {
    // The returned ids are kept because OnDisable needs them to remove exactly these two handlers.
    // Without the removal the lambdas would call into a destroyed component.
    dependencyHandler_ = CloudServicesManager::onCheckDependencyFinish.Add([this](bool ok) { CheckDependencyFinish(ok); });
    fetchHandler_ = CloudServicesManager::onRemoteConfigFetchComplete.Add([this](bool ok) { OnRemoteConfigFetchComplete(ok); });
}

void GameInitialManager::OnDisable() {
    CloudServicesManager::onCheckDependencyFinish.Remove(dependencyHandler_);
    CloudServicesManager::onRemoteConfigFetchComplete.Remove(fetchHandler_);
    dependencyHandler_ = 0;
    fetchHandler_ = 0;
}

// Parsing comes before the cloud services start, so a dependency event raised as early as inside
// Init already finds the settings for the defaults. Neither kind of settings error returns early,
// so the dispatcher and the cloud services start in both cases.
void GameInitialManager::Start() {
    if (!settingJson) {
        errorConfig = true;
        engine::Debug::LogError(std::string("GameInitialManager: no settings asset \"") + kSettingsAsset +
                                "\"; the ad front and the attribution SDK stay off");
    } else {
        std::string error;
        if (std::optional<InitialSettingData> parsed = engine::FromJson<InitialSettingData>(*settingJson, &error)) {
            initSettingData = std::move(parsed);
        } else {
            // The parser's message may quote the text, and the text holds secrets: say only what failed.
            errorConfig = true;
            engine::Debug::LogError(std::string("GameInitialManager: the settings asset \"") + kSettingsAsset +
                                    "\" is not a JSON object of settings; the ad front and the attribution SDK stay off");
        }
    }

    DoOnMainThread::Instance()->Initial();
    if (CloudServicesManager* cloud = CloudServicesManager::Instance()) cloud->Init();
    Invoke("StartDelayedServices", kServiceStartDelay, [this] { StartDelayedServices(); });
    if (engine::GameObject* console = gmCommand.get()) console->SetActive(false);
}

void GameInitialManager::StartDelayedServices() {
    // The second test protects the dereferences below, as both members are public and can be
    // changed apart from each other.
    if (errorConfig || !initSettingData) return;
    Development::SetActiveLog(initSettingData->enable_log_analytics);
    StartAdFront(initSettingData->mediation_android_key);
    if (AttributionService* attribution = AttributionService::Instance())
        attribution->Init(initSettingData->attribution_dev_key);
    else
        engine::Debug::LogWarning("GameInitialManager: no attribution service in the scene; attribution stays off");
}

void GameInitialManager::ShowGM(bool isShow) {
    if (engine::GameObject* console = gmCommand.get()) console->SetActive(isShow);
}

// ---- Remote configuration --------------------------------------------------------------------

std::vector<std::pair<std::string, GameInitialManager::RemoteDefault>> GameInitialManager::RemoteConfigDefaults(
    const InitialSettingData* settings) {
    // Stands in when there are no settings, so the two iOS entries take the values of a
    // default-constructed record. It lives until the return, and the list is built before that.
    const InitialSettingData none;
    const InitialSettingData& s = settings ? *settings : none;
    // std::string and std::int64_t are spelled out so that each entry carries its intended type;
    // bare literals would be a const char* and an int. This list also decides what is logged, so a
    // secret must not be added here.
    return {
        {"zyl_test_value", std::string("default value")},
        {"default_max_games_between_interstitial_ads", std::int64_t{1}},
        {"delay_in_seconds_between_interstitial_ads", 2.0},
        {"variable_not_setup_in_remote_config", std::string("not setup variable")},
        {"ios_team_developer_id", s.ios_team_developer_id},
        {"attribution_ios_app_id", s.attribution_ios_app_id},
        {"enable_log_analytics", true},
        {"enable_attribution", true},
        {"is_intertitial_reward_active", false},
        {"is_banner_active", true},
    };
}

std::vector<std::string> GameInitialManager::LoggedRemoteKeys() {
    std::vector<std::string> keys;
    // Null is enough because the keys do not depend on the settings, only two of the values do. A
    // default added to the list is logged after the next fetch with no change here.
    for (const auto& [key, value] : RemoteConfigDefaults(nullptr)) keys.push_back(key);
    return keys;
}

void GameInitialManager::CheckDependencyFinish(bool ok) {
    // After a failed check no defaults are handed over, and nothing here tries again.
    if (ok) SetDefaultValueForRemoteConfig();
}

void GameInitialManager::SetDefaultValueForRemoteConfig() {
    Development::Log("GameInitialManager->SetDefaultValueForRemoteConfig", engine::LogType::Warning);
    std::vector<std::pair<std::string, platform::cloud::DefaultValue>> defaults;
    // The list is a temporary that lives as long as the loop, so its keys and values can be moved
    // out instead of copied.
    for (auto& [key, value] : RemoteConfigDefaults(InitSettingData())) defaults.emplace_back(std::move(key), std::move(value));
    platform::cloud::RemoteConfig::SetDefaults(defaults);
}

void GameInitialManager::OnRemoteConfigFetchComplete(bool ok) {
    Development::Log(std::string("GameInitialManager->OnRemoteConfigFetchComplete:") + (ok ? "True" : "False"),
                     engine::LogType::Warning);
    std::string line = "GameInitialManager: remote values";
    // Runs after a failed fetch too; the line then shows whatever GetValue returns for each key.
    // Entries follow the order of the defaults, each as a blank and key=value.
    for (const std::string& key : LoggedRemoteKeys()) line += " " + key + "=" + RemoteText(key);
    Development::Log(line, engine::LogType::Log);
}
