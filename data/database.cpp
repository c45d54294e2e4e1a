#include "data/database.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>

#include "data/Data.h"
#include "data/DefinitionAssets.h"
#include "data/SFXControl.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "platform/device/DeviceInfo.h"

using engine::Debug;
using engine::PlayerPrefs;

namespace {

// The pieces between commas, empty ones included ("0,,3" is three pieces), as owned texts.
std::vector<std::string> SplitAtComma(std::string_view text) {
    const std::vector<std::string_view> pieces = engine::text::Split(text, ',');
    return {pieces.begin(), pieces.end()};
}

bool IsFree(const BaseSong& song) { return song.Type_Unlock.empty(); }

// A progress entry for a catalog song the player has not played yet.
DataSongBase NewProgress(const BaseSong& song, int sortBy) {
    DataSongBase entry;
    entry.id = song.id;
    entry.sortBy = sortBy;
    entry.nameSong = song.Name_Song;
    entry.star = 0;
    entry.score = 0;
    entry.like = false;
    entry.theme = song.Theme;
    entry.unlock = IsFree(song);
    entry.GiftState = IsFree(song) ? Data::StateGiftSong::Unlock : Data::StateGiftSong::Lock;
    return entry;
}

// Milestone events go to the attribution back-end only, with one parameter named like the event.
void LogMilestone(const char* name, int value) {
    if (const auto& log = database::Services().attributionMilestone) log(name, value);
}

// Grows or shrinks `owned` to one entry per definition; new entries come from `make(k)`.
template <class Owned, class Make>
void LineUp(std::vector<Owned>& owned, std::size_t definitions, Make make) {
    if (owned.size() > definitions) owned.resize(definitions);
    for (std::size_t k = owned.size(); k < definitions; ++k) owned.push_back(make(k));
}

}  // namespace

database::database()
    : baseNV(DefinitionAssets::Balls()), baseTrail(DefinitionAssets::Trails()), baseTheme(DefinitionAssets::Themes()) {}

// ---- Creation and start ----------------------------------------------------------------------

void database::Awake() {
    Instance = this;
    CountPlay = PlayerPrefs::GetInt(Data::KeyCountPlay, 0);
    DontDestroyOnLoad(gameObject());

    Qsmremote = QsmRemote{};
    TabCates = CategorySong{};
    EnsureRemoteConfig();

    const int session = PlayerPrefs::HasKey(Data::SessionLog) ? PlayerPrefs::GetInt(Data::SessionLog) + 1 : 1;
    PlayerPrefs::SetInt(Data::SessionLog, session);
    if (session == 1) LogMilestone(Data::session_start_1, 1);
    if (session == 5) LogMilestone(Data::session_start_5, 1);
    if (session == 10) LogMilestone(Data::session_start_10, 1);

    if (!PlayerPrefs::HasKey(Data::levellist)) {
        PlayerPrefs::SetString(Data::levellist, "0");
        LogMilestone(Data::lv_up_1, 1);
        PlayerPrefs::SetInt(Data::StyleGame, static_cast<int>(Data::GameStyle::Normal));
        PlayerPrefs::SetString(Data::ComboRewardConfig, kDefaultComboRewardConfig);
    }
    level = SplitAtComma(PlayerPrefs::GetString(Data::levellist));
    ComboRewardConfigtxt = PlayerPrefs::GetString(Data::ComboRewardConfig);
    FeverModeConfigtxt = PlayerPrefs::GetString(Data::FeverModeConfig, "");
}

void database::Start() {
    if (PlayerPrefs::GetInt(Data::EnableBehaviourads, 0) <= 0) timestartads = -1.0f;
    engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
    engine::Application::targetFrameRate = 50;

    StartContentSdk();

    const std::string qsmText = PlayerPrefs::GetString(kQsmConfigKey);
    if (!qsmText.empty()) {
        std::string error;
        if (auto parsed = engine::FromJson<QsmRemote>(qsmText, &error)) {
            Qsmremote = std::move(*parsed);
        } else {
            // Remote configuration writes this text again on its next fetch; until then the
            // built-in catalog source serves.
            Debug::LogWarning("database: stored \"QsmConfig\" cannot be read (" + error + "); using the default catalog source");
        }
    }

    LoadDataMySong();
    DownLoadDataSong();
    StartAdPacing();
    PreloadInterstitial();
}

void database::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// ---- Own songs -------------------------------------------------------------------------------

void database::LoadDataMySong() {
    MyDataCustom = DataMySong{};
    const std::string text = PlayerPrefs::GetString(Data::MySongConfig);
    if (text.empty()) return;

    std::string error;
    std::optional<DataMySong> parsed = engine::FromJson<DataMySong>(text, &error);
    if (!parsed) {
        // The next save writes the (now empty) own-song list over this text, so keep a copy.
        PlayerPrefs::SetString(kUnreadableMySongConfigKey, text);
        Debug::LogError("database: saved own songs cannot be read (" + error + "); the text is kept under \"" +
                        kUnreadableMySongConfigKey + "\" and the list starts empty");
        return;
    }
    MyDataCustom = std::move(*parsed);
    for (std::size_t i = 0; i < MyDataCustom.dataMySong.size(); ++i) {
        BaseMySong& song = MyDataCustom.dataMySong[i];
        if (song.Bpm < 90 || song.Bpm > 120) song.Bpm = engine::Random::Range(90, 120);
        DicMySong[song.Link_mp3] = static_cast<int>(i);
        if (song.IsLike) listFavorite.emplace_back(static_cast<int>(i), true);
    }
}

// ---- The merge -------------------------------------------------------------------------------

void database::runData() {
    const std::string saved = PlayerPrefs::GetString(kDataConfigKey);
    bool fresh = saved.empty();
    if (!fresh) {
        std::string error;
        std::optional<DataConfig> parsed = engine::FromJson<DataConfig>(saved, &error);
        if (parsed) {
            dataConfig = std::move(*parsed);
            MergeSavedProgress();
        } else {
            // The fresh state replaces it and is written at the next pause: keep the old text so
            // the player's progress can still be recovered.
            PlayerPrefs::SetString(kUnreadableDataConfigKey, saved);
            Debug::LogError("database: saved progress cannot be read (" + error + "); the text is kept under \"" +
                            kUnreadableDataConfigKey + "\" and a fresh state is used");
            fresh = true;
        }
    }
    if (fresh) BuildFreshState();

    StartCoroutine(startGame());
    ReportUserId();
}

void database::BuildFreshState() {
    dataConfig = DataConfig{};
    std::vector<BaseSong>& catalog = dataBaseSong.data;
    dataConfig.dataSong.reserve(catalog.size());
    for (std::size_t a = 0; a < catalog.size(); ++a) {
        catalog[a].Sort_By = static_cast<int>(a);
        dataConfig.dataSong.push_back(NewProgress(catalog[a], static_cast<int>(a)));
    }
    SyncOwnership();
}

void database::MergeSavedProgress() {
    std::vector<BaseSong>& catalog = dataBaseSong.data;
    std::vector<DataSongBase>& saved = dataConfig.dataSong;

    // A list this far beyond the catalog is not progress worth lining up; only what matches the
    // catalog is kept, and the current song starts over at the first one.
    const bool cut = !catalog.empty() && saved.size() >= catalog.size() + kProgressSurplusCut;
    if (cut) dataConfig.lastSongPlay = 0;

    // The current catalog song is carried by its id.
    std::optional<int> carriedId;
    if (!dataConfig.IsSelectMySong && dataConfig.lastSongPlay >= 0 &&
        static_cast<std::size_t>(dataConfig.lastSongPlay) < saved.size())
        carriedId = saved[static_cast<std::size_t>(dataConfig.lastSongPlay)].id;

    std::stable_sort(catalog.begin(), catalog.end(), [](const BaseSong& a, const BaseSong& b) { return a.id < b.id; });

    // Saved entries by id, in saved order; each is used at most once, so duplicate ids on either
    // side pair up one to one.
    std::map<int, std::deque<std::size_t>> savedById;
    for (std::size_t i = 0; i < saved.size(); ++i) savedById[saved[i].id].push_back(i);
    std::vector<bool> used(saved.size(), false);

    std::vector<DataSongBase> aligned;
    aligned.reserve(catalog.size());
    for (const BaseSong& song : catalog) {
        auto it = savedById.find(song.id);
        if (it != savedById.end() && !it->second.empty()) {
            const std::size_t index = it->second.front();
            it->second.pop_front();
            used[index] = true;
            DataSongBase entry = saved[index];
            entry.sortBy = song.Sort_By;
            if (IsFree(song)) entry.unlock = true;  // an unlocked song is never locked again
            aligned.push_back(std::move(entry));
        } else {
            aligned.push_back(NewProgress(song, song.Sort_By));
        }
    }

    // Catalog and progress take the catalog's order together.
    std::vector<std::size_t> order(catalog.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return catalog[a].Sort_By < catalog[b].Sort_By; });
    std::vector<BaseSong> sortedCatalog;
    std::vector<DataSongBase> progress;
    sortedCatalog.reserve(catalog.size());
    progress.reserve(saved.size() + catalog.size());
    for (std::size_t i : order) {
        sortedCatalog.push_back(std::move(catalog[i]));
        progress.push_back(std::move(aligned[i]));
    }

    // Progress of songs that left the catalog stays behind the lined-up block, in saved order,
    // ready for the day they come back.
    if (!cut)
        for (std::size_t i = 0; i < saved.size(); ++i)
            if (!used[i]) progress.push_back(saved[i]);

    catalog = std::move(sortedCatalog);
    saved = std::move(progress);

    if (dataConfig.IsSelectMySong) {
        const auto ownSongs = MyDataCustom.dataMySong.size();
        if (dataConfig.lastSongPlay < 0 || static_cast<std::size_t>(dataConfig.lastSongPlay) >= ownSongs) {
            dataConfig.lastSongPlay = 0;
            if (ownSongs == 0) dataConfig.IsSelectMySong = false;  // no own song left to select
        }
    } else {
        dataConfig.lastSongPlay = 0;
        if (carriedId) {
            for (std::size_t i = 0; i < catalog.size(); ++i) {
                if (saved[i].id == *carriedId) {
                    dataConfig.lastSongPlay = static_cast<int>(i);
                    break;
                }
            }
        }
    }

    SyncOwnership();
}

void database::SyncOwnership() {
    LineUp(dataConfig.dataNV, baseNV.size(), [this](std::size_t k) {
        DataNV entry;
        entry.charIndex = baseNV[k].charIndex;
        entry.nameCharacter = baseNV[k].nameCharacter;
        entry.Unlock = baseNV[k].lockType == 0;
        return entry;
    });
    LineUp(dataConfig.dataTrail, baseTrail.size(), [this](std::size_t k) {
        DataTrail entry;
        entry.Id = baseTrail[k].Id;
        entry.IsUnlock = baseTrail[k].Locktype == 0;
        return entry;
    });
    LineUp(dataConfig.dataTheme, baseTheme.size(), [this](std::size_t k) {
        DataTheme entry;
        entry.id = baseTheme[k].themeId;
        entry.nametheme = baseTheme[k].nameTheme;
        entry.IsUnlock = baseTheme[k].lockType == 0;
        return entry;
    });
}

// ---- Stars, scores, levels -------------------------------------------------------------------

namespace {

template <class List>
auto* Current(List& list, int index, const char* caller) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        Debug::LogError(std::string("database::") + caller + ": the current song " + std::to_string(index) +
                        " is not in the list of " + std::to_string(list.size()));
        return static_cast<typename List::value_type*>(nullptr);
    }
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

void database::checkStar(int star) {
    DataSongBase* song = Current(dataConfig.dataSong, dataConfig.lastSongPlay, "checkStar");
    if (song == nullptr || song->star >= star) return;
    dataConfig.allstar += star - song->star;
    song->star = star;
}

void database::checkStarCustomSg(int star) {
    BaseMySong* song = Current(MyDataCustom.dataMySong, dataConfig.lastSongPlay, "checkStarCustomSg");
    if (song == nullptr || song->MyStar >= star) return;
    dataConfig.allstar += star - song->MyStar;
    song->MyStar = star;
}

void database::checkScore(int score) {
    DataSongBase* song = Current(dataConfig.dataSong, dataConfig.lastSongPlay, "checkScore");
    if (song == nullptr) return;
    if (MenuEnlessMode())
        song->score = std::max(song->score, score);
    else
        song->normalsscore = std::max(song->normalsscore, score);
}

void database::checkScoreCustomSg(int score) {
    BaseMySong* song = Current(MyDataCustom.dataMySong, dataConfig.lastSongPlay, "checkScoreCustomSg");
    if (song == nullptr) return;
    song->HightScore = std::max(song->HightScore, score);
}

void database::LevelCheck(int index) {
    lvup = true;
    for (const std::string& entry : level) {
        // A damaged entry is skipped, never a reason to fail the song start.
        const std::optional<int> played = engine::text::ParseInt(entry);
        if (played && *played == index) {
            lvup = false;
            break;
        }
    }
    if (lvup) {
        const std::string list = PlayerPrefs::GetString(Data::levellist) + "," + std::to_string(index);
        PlayerPrefs::SetString(Data::levellist, list);
        PlayerPrefs::SetInt(Data::level, PlayerPrefs::GetInt(Data::level, 0) + 1);
        level = SplitAtComma(list);
    }
    // Checked on every call, so a repeated song at these levels logs the milestone again.
    const int reached = PlayerPrefs::GetInt(Data::level, 0);
    if (reached == 9) LogMilestone(Data::lv_up_10, 10);
    if (reached == 4) LogMilestone(Data::lv_up_5, 5);
}

void database::BmpScaleSpeed(float value) { bmpscale = dataConfig.IsSelectMySong ? 1.0f : value; }

// ---- Sounds ----------------------------------------------------------------------------------

void database::Sfxplay(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!SfxConfig || !clip) return;
    if (SFXControl* sfx = sfxcontrol) sfx->PlayOnce(clip);
}

// ---- Saving ----------------------------------------------------------------------------------

void database::SaveData() { PlayerPrefs::SetString(Data::MySongConfig, engine::ToJson(MyDataCustom)); }

bool database::SaveAll() {
    // Before the merge (or with an empty catalog) there is nothing worth writing over a save.
    if (dataConfig.dataSong.empty()) return false;
    PlayerPrefs::SetString(kDataConfigKey, engine::ToJson(dataConfig));
    PlayerPrefs::SetInt(Data::KeyCountPlay, CountPlay);
    SaveData();
    PlayerPrefs::Save();
    return true;
}

void database::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void database::OnApplicationFocus(bool focused) {
    if (!focused) SaveAll();
}

void database::OnApplicationQuit() { SaveAll(); }

// ---- Device and SDK callbacks ----------------------------------------------------------------

void database::ReportUserId() {
    const std::string id = platform::DeviceUniqueIdentifier();
    SetCloudUserId(id);
    SetMediationUserId(id);
}

void database::CheckDevice() {
    PlayerPrefs::SetInt(Data::Quanlity, platform::SystemMemorySizeMB() < 3500 ? 1 : 0);
}

void database::ExitGame() { engine::Application::Quit(); }

void database::OnInitFail(const std::string& text) { InitQsm = false; }

void database::OnInitSuccess(const Melvaran::Qsm::InitConfig& config) { InitQsm = true; }
