// startup/GameInitialManager.h — the start-up component that reads the settings and starts the services.
//
// On Start it parses the settings text asset (`settingJson`) into `initSettingData`, makes sure the
// main-thread dispatcher exists, starts the cloud services and hides the developer console. 0.1 s
// later, unless the settings could not be read (`errorConfig`), it sets the game's log switch and
// starts the ad front and the attribution SDK. It also answers the cloud services' two events:
// the dependency check (hand remote configuration its defaults) and the fetch (a log line of the
// fetched values).
//
// Secrets of the settings (the mediation and attribution keys) go to their SDK only: they are never
// logged and never handed to remote configuration as defaults. A settings text that does not parse
// is reported without quoting it, for the same reason.
//
// The data store's half of start-up (catalog, merge, splash, menu) runs beside this one; neither
// waits for the other. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/SingletonMono.h"
#include "data/InitialSettingData.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "platform/cloud/RemoteConfig.h"

class GameInitialManager : public SingletonMono<GameInitialManager> {
public:
    // The settings text asset the start-up scene hands in (Resources).
    static constexpr const char* kSettingsAsset = "InitialSetting";
    static constexpr float kServiceStartDelay = 0.1f;

    // A remote-configuration default: boolean, integer, double or text.
    using RemoteDefault = platform::cloud::DefaultValue;

    std::optional<std::string> settingJson;     // the settings text; none when the scene set none
    engine::Weak<engine::GameObject> gmCommand;   // the developer console's object
    std::optional<InitialSettingData> initSettingData;  // none until parsed
    bool errorConfig = false;                   // no usable settings: the delayed start is skipped

    // The parsed settings, or null.
    const InitialSettingData* InitSettingData() const { return initSettingData ? &*initSettingData : nullptr; }
    // True while no settings were parsed, else the settings' log switch.
    bool IsCanShowLog() const { return !initSettingData || initSettingData->enable_log_analytics; }

    void ShowGM(bool isShow);
    void ShowLog(const std::string& text) {}

    // The cloud services' events.
    void CheckDependencyFinish(bool ok);
    void OnRemoteConfigFetchComplete(bool ok);
    // Hands remote configuration the defaults below.
    void SetDefaultValueForRemoteConfig();

    // The defaults, in order, for the given settings (null: none parsed). The secret keys are
    // left out on purpose.
    static std::vector<std::pair<std::string, RemoteDefault>> RemoteConfigDefaults(const InitialSettingData* settings);
    // The keys whose fetched values the fetch-complete log line shows (the non-secret ones).
    static std::vector<std::string> LoggedRemoteKeys();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void StartDelayedServices();

    int dependencyHandler_ = 0;
    int fetchHandler_ = 0;
};
