/*
 * Runs the start-up sequence for the game's outside services. Start turns the settings text into
 * initSettingData or raises errorConfig, brings up DoOnMainThread and the cloud side at once, and
 * leaves the ad front and attribution to a delayed call that checks both fields. The cloud event
 * handlers are taken in OnEnable and given back in OnDisable. One table of remote defaults feeds
 * both the values handed over after a successful dependency check and the key names logged when a
 * fetch ends.
 */
#include "data/GameInitialManager.h"

#include <string>

#include "core/Development.h"
#include "core/DoOnMainThread.h"
#include "engine/Debug.h"
#include "engine/JsonRecord.h"

namespace {

using Melvaran::Utils::DoOnMainThread;

// ---- The services this component starts ------------------------------------------------------
// Each says so in the log until that side of the game exists; none pretends to have worked.

void NotAvailable(const char* what) { engine::Debug::Log(std::string("GameInitialManager: ") + what + " is not available yet"); }

int SubscribeDependencyCheck(GameInitialManager& manager) {
    NotAvailable("the cloud services' dependency event");
    return 0;
}
int SubscribeFetchComplete(GameInitialManager& manager) {
    NotAvailable("the cloud services' fetch event");
    return 0;
}
void UnsubscribeCloudEvents(int dependencyHandler, int fetchHandler) {}
void StartCloudServices() { NotAvailable("the cloud services"); }
void HandRemoteDefaults(const std::vector<std::pair<std::string, GameInitialManager::RemoteDefault>>& defaults) {
    NotAvailable("remote configuration");
}
std::string RemoteText(const std::string& key) { return {}; }
void StartAdFront(const std::string& mediationKey) { NotAvailable("the ad front"); }
void StartAttribution(const std::string& attributionKey) { NotAvailable("the attribution SDK"); }

}  // namespace

// ---- Settings and the delayed start ----------------------------------------------------------

void GameInitialManager::OnEnable() {
    dependencyHandler_ = SubscribeDependencyCheck(*this);
    fetchHandler_ = SubscribeFetchComplete(*this);
}

void GameInitialManager::OnDisable() {
    UnsubscribeCloudEvents(dependencyHandler_, fetchHandler_);
    // Zero stands for no subscription, so a second disable does not pass on handler values that
    // were already given back.
    dependencyHandler_ = 0;
    fetchHandler_ = 0;
}

void GameInitialManager::Start() {
    // Missing or unparsable settings do not stop start-up: both failures only set errorConfig, and
    // the steps after this block still run. StartDelayedServices is the one that then does
    // nothing.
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
    StartCloudServices();
    // The lambda reads errorConfig and initSettingData when it fires, so both must be settled by
    // the code above before the delay runs out.
    Invoke("StartDelayedServices", kServiceStartDelay, [this] { StartDelayedServices(); });
    if (engine::GameObject* console = gmCommand.get()) console->SetActive(false);
}

void GameInitialManager::StartDelayedServices() {
    // The second test guards the dereferences below. With failed settings the log switch also
    // keeps its earlier state; otherwise it is set before the two services start.
    if (errorConfig || !initSettingData) return;
    Development::SetActiveLog(initSettingData->enable_log_analytics);
    StartAdFront(initSettingData->mediation_android_key);
    StartAttribution(initSettingData->attribution_dev_key);
}

void GameInitialManager::ShowGM(bool isShow) {
    if (engine::GameObject* console = gmCommand.get()) console->SetActive(isShow);
}

// ---- Remote configuration --------------------------------------------------------------------

std::vector<std::pair<std::string, GameInitialManager::RemoteDefault>> GameInitialManager::RemoteConfigDefaults(
    const InitialSettingData* settings) {
    // Null settings are allowed: a default record then stands in, so the table has the same keys
    // in the same order either way. It is a named local because s refers to it until the return.
    const InitialSettingData none;
    const InitialSettingData& s = settings ? *settings : none;
    // Only the two ids come from the settings, the rest are constants. Keep the SDK keys out of
    // this table, because its contents go to remote configuration.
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
    // Null is enough here since the values are dropped. Taking the names from the table means a
    // row added there is logged without a second list to maintain.
    for (const auto& [key, value] : RemoteConfigDefaults(nullptr)) keys.push_back(key);
    return keys;
}

void GameInitialManager::CheckDependencyFinish(bool ok) {
    if (ok) SetDefaultValueForRemoteConfig();
}

void GameInitialManager::SetDefaultValueForRemoteConfig() {
    Development::Log("GameInitialManager->SetDefaultValueForRemoteConfig", engine::LogType::Warning);
    HandRemoteDefaults(RemoteConfigDefaults(InitSettingData()));
}

void GameInitialManager::OnRemoteConfigFetchComplete(bool ok) {
    Development::Log(std::string("GameInitialManager->OnRemoteConfigFetchComplete:") + (ok ? "True" : "False"),
                     engine::LogType::Warning);
    // The result flag affects only the line above; the values are listed after a failed fetch too,
    // joined into a single log entry.
    std::string line = "GameInitialManager: remote values";
    for (const std::string& key : LoggedRemoteKeys()) line += " " + key + "=" + RemoteText(key);
    Development::Log(line, engine::LogType::Log);
}
