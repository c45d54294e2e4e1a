// services/RemoteConfigController.h — the game's tuning values from remote configuration.
//
// The controller fetches once per process and mirrors every value into the key-value store (and
// a few into `database`); the rest of the game reads the mirrors, never the service. So a value
// fetched in one run mostly takes effect in the next, and an unreachable service leaves the
// stored or built-in values in force.
//
//   Start: stored values loaded (LoadDefaultValue) -> dependency check -> on "available", on the
//   main thread: defaults handed in (the fourteen current values) and one fetch in developer
//   mode -> on completion, on the main thread: the fetched values activated, read (RefrectProperties),
//   mirrored (SaveDefaultValue) and pushed into `database`; OnFetchDone when the fetch succeeded.
//
// The service answers on its worker thread; nothing here runs there. Each answer only queues the
// follow-up on the main-thread dispatcher, which finds the controller through `instance` (an answer
// that arrives after the controller is gone does nothing).
//
// Reading the fetched values: integers are the service's number truncated toward zero (0.9 -> 0);
// a value that is not a number, or does not fit 32 bits, ends the reading there and the rest keep
// their values (they are still saved). Texts are taken as they come, except "QsmConfig": it replaces
// the current record only when it parses as a QsmRemote whose Link is an https address; otherwise
// the old record stays (and stays in the mirror).
//
// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "data/QsmRemote.h"
#include "engine/Behaviour.h"
#include "platform/cloud/CloudMessaging.h"
#include "platform/cloud/RemoteConfig.h"
#include "services/ServiceEvent.h"

class RemoteConfigController : public engine::MonoBehaviour {
public:
    // Remote keys whose mirror key in the key-value store differs, or that Data.h does not name.
    static constexpr const char* kOptionEffect = "Option_Effect";
    static constexpr const char* kEnlessModeConfig = "EnlessModeConfig";  // mirrored as "EnlessModecf"
    static constexpr const char* kEnlessModeMirror = "EnlessModecf";
    static constexpr const char* kQsmConfig = "QsmConfig";

    static constexpr const char* kDefaultEnlessModeConfig = "EnableEnlessMode:1,ReviveLimit:4, DelayTime:2";
    static constexpr const char* kDefaultComboRewardConfig = "1 : 10-20-30-50-100 : 1-3-5-7-10";
    static constexpr const char* kStoredComboRewardFallback = "1: 10-20-30-50-100 : 1-3-5-10-20";
    static constexpr const char* kDefaultFeverModeConfig = "checkpoint:40, time:6, coinmax:12-12, coinmin:2";
    static constexpr const char* kFirstRunFeverModeConfig = "checkpoint:40, time:5, coinmax:6-3";
    // The achievement table of a fresh controller, and the one read when the store has none.
    static const char* const kAchievementTable;
    static const char* const kAchievementFallback;

    static inline RemoteConfigController* instance = nullptr;
    // The instance; when there is none, a new root object "RemoteConfigController" with one.
    static RemoteConfigController* GetInstance();
    // Fills the data store's remote-configuration links (database::Services()); done when this
    // code is loaded, and callable again (a test that wants the data store wired says so).
    static void LinkDataStore();

    int _EffectOption = 1;
    int BannerConfig = 0;
    std::string EnlessModeConfig = kDefaultEnlessModeConfig;
    std::string AchievementConfig = kAchievementTable;
    std::string ComboRewardConfig = kDefaultComboRewardConfig;
    int _themeDefaultName = 2;
    std::string FeverModeConfig = kDefaultFeverModeConfig;
    std::string QsmConfig;  // JSON of QsmRemote
    int timeshowads = 30;
    int ScrollConfig = 1;
    int SfxConfig = 1;
    int EnableBehaviourads = 1;
    int sfxConfigIngame = 1;
    int CameraConfig = 1;

    bool IsFetch = false;  // the last fetch finished without cancellation or fault
    static inline ServiceEvent<> OnFetchDone{"OnFetchDone"};

    void LoadDefaultValue();
    void SaveDefaultValue();
    void LoadData();
    int LoadValue() const;
    static platform::cloud::ConfigValue GetValue(const std::string& key);
    // When the content service is on, stores the built-in song list (text asset
    // "Qsm_SongConfig") under "Qsm_SongConfig".
    void LoadDataSong();

    void InitData();
    void Fetch();
    void RefrectProperties();

    static void OnTokenReceived(const std::string& token) {}
    static void OnMessageReceived(const platform::cloud::CloudMessage& message) {}

    // A remote number as a 32-bit integer, truncated toward zero; nullopt when the value is not
    // a number or does not fit.
    static std::optional<int> RemoteInt(const platform::cloud::ConfigValue& value);
    // The record a "QsmConfig" text stands for, when it may replace the current one (parses, Link
    // is https); otherwise nullopt and, when given, the reason.
    static std::optional<QsmRemote> AcceptQsmConfig(const std::string& text, std::string* why = nullptr);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int tokenHandler_ = 0;
    int messageHandler_ = 0;
};
