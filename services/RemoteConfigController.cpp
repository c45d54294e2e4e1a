/*
 * Moves fourteen tuning values between the cloud service, the controller's fields, the key-value
 * store and database, driven by one table that names the keys and field of each value. Start loads
 * the stored values first, because InitData hands the current fields to the service as defaults
 * before it fetches. When the fetch ends, a queued main-thread step activates, reads, saves and
 * publishes the values in that order. Queued steps find the controller through the static instance
 * pointer, which Awake, Start, GetInstance and OnDestroy maintain.
 */
#include "services/RemoteConfigController.h"

#include <array>
#include <cmath>
#include <limits>
#include <variant>

#include "core/DoOnMainThread.h"
#include "data/Data.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "platform/cloud/CloudApp.h"

using engine::PlayerPrefs;
using Melvaran::Utils::DoOnMainThread;
namespace cloud = platform::cloud;

const char* const RemoteConfigController::kAchievementTable =
    "Enable-1,0-Gain 1000 point in 1 song - 1000 - 10-0,1-Gain 2000 point in 1 song - 2000 - 20-0,2-Gain 4000 point "
    "in 1 song - 4000 - 30-0,3-Gain 8000 point in 1 song - 8000 - 50-0, 4-First time got 3 stars - 1 - 10-0,5-Got 3 "
    "stars with 10 songs - 10 - 50-0,6-Unlock 5 new songs - 5 - 10-1,7-Unlock all songs - 9999- 1000-1,8-Revive 20 "
    "times - 20 - 20-0,9-Revive 50 times - 50 - 50-0,10-Replay 50 times - 50 - 20-0,11-Replay 100 times - 100 - "
    "50-0,12-All perfect 1 song - 1 - 30-0,13-All perfect 3 songs - 3 - 50-0,14-All perfect 10 songs - 10 - 100-0";

// Holds the same entries as kAchievementTable and differs only in extra spaces near the start, so
// a plain text comparison of the two reports a difference.
const char* const RemoteConfigController::kAchievementFallback =
    "Enable- 1 , 0 - Gain 1000 point in 1 song - 1000 - 10- 0, 1-Gain 2000 point in 1 song - 2000 - 20-0,2-Gain 4000 "
    "point in 1 song - 4000 - 30-0,3-Gain 8000 point in 1 song - 8000 - 50-0, 4-First time got 3 stars - 1 - 10-0,5-Got "
    "3 stars with 10 songs - 10 - 50-0,6-Unlock 5 new songs - 5 - 10-1,7-Unlock all songs - 9999- 1000-1,8-Revive 20 "
    "times - 20 - 20-0,9-Revive 50 times - 50 - 50-0,10-Replay 50 times - 50 - 20-0,11-Replay 100 times - 100 - "
    "50-0,12-All perfect 1 song - 1 - 30-0,13-All perfect 3 songs - 3 - 50-0,14-All perfect 10 songs - 10 - 100-0";

namespace {

using Rc = RemoteConfigController;
using Member = std::variant<int Rc::*, std::string Rc::*>;

// One value: its remote key, its mirror key in the key-value store and the field that holds it.
struct Field {
    const char* remoteKey;
    // Equal to remoteKey in every row but the EnlessModeConfig one, so store access must use this
    // key and service access the other.
    const char* mirrorKey;
    // The variant's alternative also records the value's type: an int member goes through the
    // integer calls, a string member through the text calls.
    Member member;
};

// In the order of the fields (the order the defaults are handed to the service in).
constexpr std::array<Field, 14> kFields{{
    {Rc::kOptionEffect, Rc::kOptionEffect, &Rc::_EffectOption},
    {Data::Bannercf, Data::Bannercf, &Rc::BannerConfig},
    {Rc::kEnlessModeConfig, Rc::kEnlessModeMirror, &Rc::EnlessModeConfig},
    {Data::AchievementConfig, Data::AchievementConfig, &Rc::AchievementConfig},
    {Data::ComboRewardConfig, Data::ComboRewardConfig, &Rc::ComboRewardConfig},
    {Data::themeDefaultName, Data::themeDefaultName, &Rc::_themeDefaultName},
    {Data::FeverModeConfig, Data::FeverModeConfig, &Rc::FeverModeConfig},
    {Rc::kQsmConfig, Rc::kQsmConfig, &Rc::QsmConfig},
    {Data::timeshowads, Data::timeshowads, &Rc::timeshowads},
    {Data::ScrollConfig, Data::ScrollConfig, &Rc::ScrollConfig},
    {Data::SfxConfig, Data::SfxConfig, &Rc::SfxConfig},
    {Data::EnableBehaviourads, Data::EnableBehaviourads, &Rc::EnableBehaviourads},
    {Data::sfxConfigIngame, Data::sfxConfigIngame, &Rc::sfxConfigIngame},
    {Data::CameraConfig, Data::CameraConfig, &Rc::CameraConfig},
}};

// Each enumerator is the row number of its value in kFields; kQsm is 7, the row of kQsmConfig. The
// compiler does not check the match, so a new row needs an enumerator at the same position, an
// entry in both order arrays and larger array sizes. An order array left one entry short would
// still compile and end in index 0, which is kEffect.
enum FieldIndex : std::size_t {
    kEffect, kBanner, kEnless, kAchievement, kCombo, kTheme, kFever, kQsm, kTimeShowAds, kScroll, kSfx,
    kBehaviourAds, kSfxIngame, kCamera
};

// The order the fetched values are read in, and the order the mirrors are written in.
constexpr std::array<std::size_t, 14> kReadOrder{kEffect, kBanner, kEnless, kAchievement, kCombo, kFever, kQsm,
                                                 kTheme, kTimeShowAds, kScroll, kSfx, kBehaviourAds, kSfxIngame, kCamera};
// Lists every index once, so each save writes all fourteen mirrors, including values the last
// reading did not reach.
constexpr std::array<std::size_t, 14> kSaveOrder{kEffect, kAchievement, kEnless, kBanner, kQsm, kCombo, kTheme,
                                                 kTimeShowAds, kFever, kScroll, kSfx, kBehaviourAds, kSfxIngame, kCamera};

bool StartsWithHttps(const std::string& link) {
    static constexpr std::string_view kScheme = "https://";
    if (link.size() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = link[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kScheme[i]) return false;
    }
    return true;
}

// The data store starts this controller and has it read its mirrored values back, once its code
// is part of the program.
[[maybe_unused]] const bool kDataStoreRemoteLinked = [] {
    // Runs while static objects are initialised. It only stores two callbacks, and no controller
    // is created until one of them is called.
    RemoteConfigController::LinkDataStore();
    return true;
}();

}  // namespace

// ---- Pure helpers ----------------------------------------------------------------------------

std::optional<int> RemoteConfigController::RemoteInt(const cloud::ConfigValue& value) {
    const std::optional<double> number = value.DoubleValue();
    if (!number) return std::nullopt;
    // Truncating before the range check lets 2147483647.5 through as 2147483647, while 2147483648
    // is refused. A value of -3.7 becomes -3.
    const double truncated = std::trunc(*number);
    // The check has to come before the cast, since converting a double outside the int range is
    // undefined behaviour. Both int limits are exact as doubles, so the comparison loses nothing
    // at the edges.
    if (truncated < static_cast<double>(std::numeric_limits<int>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(truncated);
}

// Tests in two steps, first that the text parses and then that its link qualifies. The reason is
// written only on refusal; on success the string behind why is left untouched.
std::optional<QsmRemote> RemoteConfigController::AcceptQsmConfig(const std::string& text, std::string* why) {
    std::string error;
    std::optional<QsmRemote> record = engine::FromJson<QsmRemote>(text, &error);
    if (!record) {
        if (why) *why = "it is not a readable record (" + error + ")";
        return std::nullopt;
    }
    if (!StartsWithHttps(record->Link)) {
        if (why) *why = "its link is not an https address";
        return std::nullopt;
    }
    return record;
}

// ---- Instance and lifecycle --------------------------------------------------------------------

void RemoteConfigController::LinkDataStore() {
    database::ServiceLinks& links = database::Services();
    // The callbacks capture nothing and call GetInstance each time, so they hold no pointer to a
    // controller that may since have been destroyed.
    links.ensureRemoteConfig = [] { GetInstance(); };
    links.loadStoredRemoteValues = [] {
        // GetInstance returns null when no engine runs; the load is then skipped.
        if (RemoteConfigController* remote = GetInstance()) remote->LoadDefaultValue();
    };
}

// Creates the controller on first use, so a caller may trigger construction. Callers must handle
// null, which is returned after an error log when there is no engine to hold the object.
RemoteConfigController* RemoteConfigController::GetInstance() {
    if (instance != nullptr) return instance;
    if (engine::Engine::Instance() == nullptr) {
        engine::Debug::LogError("RemoteConfigController: asked for while no engine runs");
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create("RemoteConfigController");
    // Leaves instance pointing at the new component whether or not its Awake has already set it.
    instance = go->AddComponent<RemoteConfigController>();
    return instance;
}

void RemoteConfigController::Awake() {
    // Awake only fills an empty slot, whereas Start takes it over unconditionally. With two
    // controllers, the one whose Start ran last is the one that queued steps will find.
    if (instance == nullptr) instance = this;
}

void RemoteConfigController::OnDestroy() {
    // The ids are still 0 if the dependency check never reached the registration step, and then
    // there is nothing to remove.
    if (tokenHandler_ != 0) cloud::CloudMessaging::RemoveTokenReceived(tokenHandler_);
    if (messageHandler_ != 0) cloud::CloudMessaging::RemoveMessageReceived(messageHandler_);
    // Clears the pointer only if it is this object's own, so destroying an older controller does
    // not disconnect a newer one.
    if (instance == this) instance = nullptr;
}

void RemoteConfigController::Start() {
    instance = this;
    // Has to come before the check below, because InitData later passes these fields on as the
    // service's defaults.
    LoadDefaultValue();
    // The answers come back through the dispatcher, so it has to exist before they do.
    DoOnMainThread::Instance();
    cloud::CloudApp::CheckAndFixDependenciesAsync([](cloud::DependencyStatus status) {
        // Any other answer ends here: no defaults are handed over, no fetch starts and no
        // messaging handler is added, so the values loaded above stay in use.
        if (status != cloud::DependencyStatus::Available) return;
        DoOnMainThread::QueueOnMainThread([] {
            // Read inside the queued step, not captured earlier, so the worker thread never
            // touches the pointer and a controller destroyed in the meantime is seen as null.
            RemoteConfigController* self = instance;
            if (self == nullptr) return;
            self->InitData();
            // Keeps the ids unique per controller: if this step runs again, the handlers already
            // registered are not added twice.
            if (self->tokenHandler_ == 0)
                self->tokenHandler_ = cloud::CloudMessaging::AddTokenReceived(&RemoteConfigController::OnTokenReceived);
            if (self->messageHandler_ == 0)
                self->messageHandler_ =
                    cloud::CloudMessaging::AddMessageReceived(&RemoteConfigController::OnMessageReceived);
        });
    });
    DontDestroyOnLoad(gameObject());
}

// ---- Stored values -----------------------------------------------------------------------------

void RemoteConfigController::LoadDefaultValue() {
    _EffectOption = PlayerPrefs::GetInt(kOptionEffect, 1);
    EnlessModeConfig = PlayerPrefs::GetString(kEnlessModeMirror, kDefaultEnlessModeConfig);
    AchievementConfig = PlayerPrefs::GetString(Data::AchievementConfig, kAchievementFallback);
    ComboRewardConfig = PlayerPrefs::GetString(Data::ComboRewardConfig, kStoredComboRewardFallback);
    if (!PlayerPrefs::HasKey(Data::FeverModeConfig)) {
        PlayerPrefs::SetString(Data::FeverModeConfig, kFirstRunFeverModeConfig);
        if (database::Instance != nullptr) database::Instance->FeverModeConfigtxt = kFirstRunFeverModeConfig;
    } else {
        FeverModeConfig = PlayerPrefs::GetString(Data::FeverModeConfig, FeverModeConfig);
    }
    // An empty text means that no record is stored, and LoadData then passes over it without a
    // warning.
    QsmConfig = PlayerPrefs::GetString(kQsmConfig, "");
    // Every other field starts from its mirror too: these are the defaults handed to the service,
    // so a fetch that fails must find the values of the last good one here, not the built-in ones.
    timeshowads = PlayerPrefs::GetInt(Data::timeshowads, 30);
    _themeDefaultName = PlayerPrefs::GetInt(Data::themeDefaultName, 2);
    sfxConfigIngame = PlayerPrefs::GetInt(Data::sfxConfigIngame, 1);
    CameraConfig = PlayerPrefs::GetInt(Data::CameraConfig, 1);
    // For this and the next three fields the fallback is the field's current value. A fresh
    // controller without a stored BannerConfig keeps 0, and a later call keeps whatever the field
    // holds, while timeshowads falls back to a fixed 30.
    BannerConfig = PlayerPrefs::GetInt(Data::Bannercf, BannerConfig);
    ScrollConfig = PlayerPrefs::GetInt(Data::ScrollConfig, ScrollConfig);
    SfxConfig = PlayerPrefs::GetInt(Data::SfxConfig, SfxConfig);
    EnableBehaviourads = PlayerPrefs::GetInt(Data::EnableBehaviourads, EnableBehaviourads);
    // Comes last because it works on the QsmConfig text read above.
    LoadData();
}

void RemoteConfigController::SaveDefaultValue() {
    for (std::size_t index : kSaveOrder) {
        const Field& field = kFields[index];
        // get_if returns a pointer to the stored member pointer, or null for a text field. In
        // this->**number the inner star yields the member pointer and ->* applies it to this
        // object.
        if (const auto* number = std::get_if<int Rc::*>(&field.member))
            PlayerPrefs::SetInt(field.mirrorKey, this->**number);
        else
            PlayerPrefs::SetString(field.mirrorKey, this->*std::get<std::string Rc::*>(field.member));
    }
    // Runs before Save so that anything it writes to the store is covered by the same Save.
    LoadData();
    PlayerPrefs::Save();
    engine::Debug::Log("Save Config Done");
}

void RemoteConfigController::LoadData() {
    database* store = database::Instance;
    // Without a database there is nowhere to put the record, so the method leaves the store alone
    // as well.
    if (store == nullptr) return;
    if (store->ComboRewardConfigtxt.empty()) PlayerPrefs::SetString(Data::ComboRewardConfig, kStoredComboRewardFallback);
    if (!QsmConfig.empty()) {
        std::string why;
        // The text is checked again here because it may come from the store and not from a fetch
        // just read. A refused text leaves the record in database unchanged.
        if (std::optional<QsmRemote> record = AcceptQsmConfig(QsmConfig, &why))
            store->Qsmremote = std::move(*record);
        else
            engine::Debug::LogWarning("RemoteConfigController: \"QsmConfig\" is not used because " + why +
                                      "; the catalog source stays as it was");
    }
}

// Reads the store, not _EffectOption, so a change made only to the field is not seen. The fallback
// of 1 matches LoadDefaultValue.
int RemoteConfigController::LoadValue() const { return PlayerPrefs::GetInt(kOptionEffect, 1); }

// Asks the service directly, past the fields and mirrors, so the result can differ from what the
// rest of the game reads.
cloud::ConfigValue RemoteConfigController::GetValue(const std::string& key) { return cloud::RemoteConfig::GetValue(key); }

void RemoteConfigController::LoadDataSong() {
    // Depends on the record LoadData puts into database, so it does nothing until a record with
    // EnableQsm set is there.
    if (database::Instance == nullptr || !database::Instance->Qsmremote.EnableQsm) return;
    const std::optional<std::string> list = engine::Resources::LoadText(Data::Qsm_SongConfig);
    if (!list) {
        engine::Debug::LogWarning("RemoteConfigController: no built-in song list to store under \"Qsm_SongConfig\"");
        return;
    }
    // Replaces whatever list is stored under this key; when the built-in asset is missing, the
    // early return above keeps the old one.
    PlayerPrefs::SetString(Data::Qsm_SongConfig, *list);
}

// ---- Service --------------------------------------------------------------------------------

void RemoteConfigController::InitData() {
    std::vector<std::pair<std::string, cloud::DefaultValue>> defaults;
    defaults.reserve(kFields.size());
    for (const Field& field : kFields) {
        // The field's type decides the default's type: integers are widened to int64_t and texts
        // are passed as strings.
        if (const auto* number = std::get_if<int Rc::*>(&field.member))
            defaults.emplace_back(field.remoteKey, static_cast<int64_t>(this->**number));
        else
            defaults.emplace_back(field.remoteKey, this->*std::get<std::string Rc::*>(field.member));
    }
    // Goes in before the fetch starts, so the completion step cannot read values without the
    // defaults in place.
    cloud::RemoteConfig::SetDefaults(defaults);
    Fetch();
}

void RemoteConfigController::Fetch() {
    cloud::RemoteConfig::SetDeveloperMode(true);
    // Expiry 0: every fetch asks the server.
    cloud::RemoteConfig::FetchAsync(0.0, [](const cloud::FetchResult& result) {
        // Reduced to a bool on the worker thread, because result is a reference that the queued
        // step must not rely on.
        const bool ok = result.ok();
        DoOnMainThread::QueueOnMainThread([ok] {
            RemoteConfigController* self = instance;
            if (self == nullptr) return;
            self->IsFetch = ok;
            // Must come before RefrectProperties, which reads through GetValue and would otherwise
            // miss values that were fetched but not yet active.
            cloud::RemoteConfig::ActivateFetched();
            // Runs after a failed fetch too, so the fields are then read again from what the
            // service holds and saved.
            self->RefrectProperties();
            // Raised last, when the fields, mirrors and database are already updated, so handlers
            // can read any of them.
            if (self->IsFetch) OnFetchDone.Invoke();
        });
    });
}

// Takes the service's values into the fields, saves them all and then updates database. Fields are
// assigned one at a time, so a reading that stops midway leaves a mix of new and earlier values,
// which is saved as it stands.
void RemoteConfigController::RefrectProperties() {
    for (std::size_t index : kReadOrder) {
        const Field& field = kFields[index];
        const cloud::ConfigValue value = cloud::RemoteConfig::GetValue(field.remoteKey);
        if (const auto* number = std::get_if<int Rc::*>(&field.member)) {
            const std::optional<int> read = RemoteInt(value);
            if (!read) {
                engine::Debug::LogWarning(std::string("RemoteConfigController: \"") + field.remoteKey +
                                          "\" is not a whole number in range; it and the values after it keep "
                                          "their current settings");
                // Leaves the loop, not just this value. If timeshowads is unreadable, the eight
                // values before it in kReadOrder, kEffect to kTheme, are already updated, while it
                // and the five after it stay as they were.
                break;
            }
            this->**number = *read;
        } else if (index == kQsm) {
            std::string text = value.StringValue();
            std::string why;
            // An empty text is accepted without a check: it empties the field and, on saving, its
            // mirror, while LoadData leaves the record in database as it is.
            if (text.empty() || AcceptQsmConfig(text, &why))
                QsmConfig = std::move(text);
            else
                engine::Debug::LogWarning("RemoteConfigController: remote \"QsmConfig\" is not used because " + why +
                                          "; the catalog source stays as it was");
        } else {
            // Other texts are not checked, so an empty one replaces the field too.
            this->*std::get<std::string Rc::*>(field.member) = value.StringValue();
        }
    }

    database* store = database::Instance;
    // An empty text is kept out of database, which then holds on to its earlier
    // FeverModeConfigtxt.
    if (store != nullptr && !FeverModeConfig.empty()) store->FeverModeConfigtxt = FeverModeConfig;
    // Must run before the reads below, which take their values back from the mirrors written here.
    SaveDefaultValue();
    if (store != nullptr) {
        store->ScrollConfig = PlayerPrefs::GetInt(Data::ScrollConfig);
        // Becomes a switch in which only positive numbers mean on: 1 and 2 give true, 0 and -1
        // give false. The next two work the same way, while ScrollConfig above is passed on as a
        // number.
        store->SfxConfig = PlayerPrefs::GetInt(Data::SfxConfig) > 0;
        store->SfxConfigIngame = PlayerPrefs::GetInt(Data::sfxConfigIngame) > 0;
        store->Cameraconfig = PlayerPrefs::GetInt(Data::CameraConfig) > 0;
    }
}
