// data/database.h — the player data store and the hub of shared state.
//
// One `database` component lives on the start-up scene's store object, makes itself
// `database::Instance` in Awake and survives every scene load. Other components read and write its
// public fields directly, the way the rest of the game is written.
//
// What it guarantees:
// - Saved progress (`dataConfig`, `MyDataCustom`, the play count) reaches the key-value store on
//   every pause, focus loss or minimise and on quit (window close, SIGINT/SIGTERM), and only then;
//   an empty progress list is never written over a saved one.
// - The merge (`runData`) pairs saved progress with catalog songs by song id, so a catalog that
//   drops, adds or reorders songs keeps every star, score, unlock and gift on its own song.
//   Progress of songs that left the catalog is kept after the block that lines up with the
//   catalog (`dataSong[i]` is the progress of `dataBaseSong.data[i]` for every catalog index i).
// - A saved text that does not parse is copied aside ("dataconfig_unreadable",
//   "MySongConfig_unreadable") before a fresh state takes its place, so nothing is lost silently.
// - Nothing here throws into the engine: bad indexes and unreadable texts are logged and skipped.
//
// Where the work lives:
//   database.cpp          creation, start, own songs, merge, level and session milestones, saving
//   database_Catalog.cpp  the catalog download, cache and CSV parse (ends in runData)
//   database_Startup.cpp  the splash percentage and the first scene load (startGame, Loading)
//   database_Ads.cpp      the ad pacing countdowns and their switch
//   database_Seams.cpp    calls into the content SDK, remote configuration, ads, the cloud and
//                         the menu; each logs and does nothing when that part is not running
//
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseTrail.h"
#include "data/CategorySong.h"
#include "data/DataBaseSong.h"
#include "data/DataConfig.h"
#include "data/DataMySong.h"
#include "data/EnlessModeCfx.h"
#include "data/QsmRemote.h"
#include "data/SongFavourite.h"
#include "data/baseCharacter.h"
#include "data/baseTheme.h"
#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Weak.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Text;
class WebRequest;
}  // namespace engine

namespace Melvaran::Qsm {
struct InitConfig;  // the content SDK's configuration record, handed to OnInitSuccess
}  // namespace Melvaran::Qsm

class SFXControl;

class database : public engine::MonoBehaviour {
public:
    // Keys of the copies kept of saved texts that could not be read.
    static constexpr const char* kUnreadableDataConfigKey = "dataconfig_unreadable";
    static constexpr const char* kUnreadableMySongConfigKey = "MySongConfig_unreadable";
    // Key-value store key of the saved progress.
    static constexpr const char* kDataConfigKey = "dataconfig";
    static constexpr const char* kQsmConfigKey = "QsmConfig";
    // What the first run stores under "ComboRewardConfig".
    static constexpr const char* kDefaultComboRewardConfig = "1: 10-20-30-50-100 : 1-3-5-10-20";
    // A saved progress list this much longer than a non-empty catalog (or more) is cut back.
    static constexpr int kProgressSurplusCut = 201;

    // The single instance: set in Awake, cleared in OnDestroy.
    static inline database* Instance = nullptr;

    database();

    // ---- Saved state and lists -------------------------------------------------------------
    DataConfig dataConfig;                    // the saved player state; replaced by the merge
    DataMySong MyDataCustom;                  // the imported songs; replaced at start
    int CountPlay = 0;                        // read from "KeyCountPlay"; saved back unchanged
    std::vector<SongFavourite> listFavorite;  // own songs added at start, catalog songs by the menu
    std::map<std::string, int> DicMySong;     // own song's audio path -> its own-song index
    std::vector<std::string> level;           // "levellist" split at ',': catalog indexes played
    bool lvup = true;                         // the song of the last LevelCheck was new

    // ---- Catalog (filled by the catalog reader) --------------------------------------------
    DataBaseSong dataBaseSong;
    std::vector<std::string> data_values1;     // lines of the catalog CSV being parsed
    std::shared_ptr<engine::WebRequest> request;  // the catalog download in flight
    int data_version = 0;
    std::string mediation_id;
    std::string attribution_id;
    int sensitive_control = 55;               // the ball's steering sensitivity
    bool HavPopular = false;
    bool HavDanceEDM = false;
    bool HavPop = false;
    bool HavRock = false;
    bool HavClassic = false;
    bool HavOther = false;
    QsmRemote Qsmremote;                      // catalog source and content-service switch
    bool UsingQsm = false;                    // songs come through the content SDK
    bool InitQsm = false;                     // the content SDK reported a successful start
    bool savingNoticeShown = false;           // the player was told that this run cannot be saved
    bool SlowConnect = true;                  // the connectivity probe has not answered yet
    bool PassLoad = true;                     // the online catalog road may still finish
    engine::Weak<engine::GameObject> Warning;    // notice: the device is offline
    engine::Weak<engine::GameObject> ErrorData;  // notice: the catalog failed to parse

    // ---- Assets and sounds (the scene default is the built-in definitions) ------------------
    std::vector<baseCharacter> baseNV;
    std::vector<BaseTrail> baseTrail;
    std::vector<::baseTheme> baseTheme;
    std::vector<std::string> taildemo;        // sprite ids; nothing reads them
    engine::Weak<SFXControl> sfxcontrol;

    // ---- Splash ----------------------------------------------------------------------------
    engine::Weak<engine::Image> processing;   // fill image of the percentage bar
    engine::Weak<engine::Text> Number;        // the percentage text
    int Numberic = 0;                         // the percentage shown

    // ---- Values mirrored from remote configuration ----------------------------------------
    std::string ComboRewardConfigtxt;         // from "ComboRewardConfig" at creation
    std::string FeverModeConfigtxt;           // from "FeverModeConfig" at creation
    int ScrollConfig = 1;
    bool SfxConfig = true;
    bool SfxConfigIngame = true;
    bool Cameraconfig = true;

    // ---- Other records ---------------------------------------------------------------------
    CategorySong TabCates;
    EnlessModeCfx EnlessMode;

    // ---- Play and menu context -------------------------------------------------------------
    float bmpscale = 1.0f;                    // speed scale of the current song (BmpScaleSpeed)
    bool enableselectmode = true;             // a song row opens the song mode panel first
    int unlockball = 0;                       // index of the last ball unlocked
    std::string Source = "Tutorial_Screen";   // where the current song was started from
    int ResponseTime = 0;                     // whole seconds of game time when it was chosen
    std::string SourceRewardads;              // screen of the rewarded advertisement shown
    std::string TypeReward;                   // what that advertisement earns

    // ---- Ad pacing (seconds) ---------------------------------------------------------------
    float timestartads = 20.0f;
    float delaybwfs = -1.0f;
    float delayrwandfs = -1.0f;
    int maxgamebwfs = 0;

    // ---- Interfaces ------------------------------------------------------------------------

    // Plays the clip once on the sound-effect source while SfxConfig is set.
    void Sfxplay(const std::shared_ptr<engine::AudioClip>& clip);

    // The speed scale: reading gives bmpscale; writing stores 1 while an own song is selected.
    float BmpScaleSpeed() const { return bmpscale; }
    void BmpScaleSpeed(float value);

    // Best stars and scores of the current song (dataConfig.lastSongPlay). A current song that
    // is not in the list is logged and left alone.
    void checkStar(int star);
    void checkStarCustomSg(int star);
    void checkScore(int score);
    void checkScoreCustomSg(int score);

    // Records that the catalog song `index` was started; counts distinct songs and logs the
    // level milestones.
    void LevelCheck(int index);

    // Writes "MySongConfig" = the own-song list.
    void SaveData();
    // Writes the saved state now (what pause and quit do). Returns false, writing nothing, while
    // the progress list is empty.
    bool SaveAll();

    // Hands the install's device id to the cloud analytics and the ad mediation as the user id.
    void ReportUserId();
    // Stores "Quanlity" = 1 on a device with less than 3500 MB of memory, else 0.
    void CheckDevice();
    void ExitGame();

    // The content SDK's start callbacks.
    void OnInitFail(const std::string& text);
    void OnInitSuccess(const Melvaran::Qsm::InitConfig& config);

    // The merge of the parsed catalog (dataBaseSong.data) with the saved progress, then the
    // opening sequence. Called by the catalog reader once the catalog is parsed.
    void runData();
    // Reads "MySongConfig" into MyDataCustom, DicMySong and the favourites.
    void LoadDataMySong();

    // ---- Catalog reader (database_Catalog.cpp) ---------------------------------------------
    // Exactly one of three roads runs per start and ends in one loadData: offline (the cache or
    // the built-in copy after 1.5 s), online fast (probe, then download, then read) and online slow
    // (not the first run and the probe still open after 4 s: read at once, ignore the probe).
    // A download replaces the cache file only when its status is 2xx and its body parses.

    // The cache file in the writable folder.
    static constexpr const char* kCatalogCacheFile = "dataConfig.csv";
    // The built-in copy (text asset in Resources).
    static constexpr const char* kBuiltInCatalog = "dataConfig";
    static constexpr int kProbeTimeoutSeconds = 10;
    // The probe's answer is only a sign of life: a page far longer than any real one (or one that
    // never ends) fails the probe as soon as it passes this many bytes.
    static constexpr std::size_t kProbeMaxBodyBytes = 64u << 10;
    static constexpr int kCatalogTimeoutSeconds = 20;
    // A public web page whose answer says the network works. Tests point it at their own server.
    static constexpr const char* kDefaultProbeUrl = "https://www.example.com/";
    static inline std::string probeUrl = kDefaultProbeUrl;
    // Who preloads the start-up interstitial: the ad front sets this while it lives (it loads
    // through its mediation provider). Unset, the preload is skipped with a log line.
    static inline std::function<void()> interstitialPreloader;
    // What the data store asks of the services above it: the analytics events it logs and the
    // remote-configuration controller it starts and reads back. The services fill these as their
    // code is loaded (services/AnalyticService.cpp, services/RemoteConfigController.cpp); an empty
    // one does nothing, as in a program without the services.
    struct ServiceLinks {
        std::function<void(const char* event, int value)> attributionMilestone;  // one parameter named like the event
        std::function<void(const char* event)> cloudEvent;                       // no parameters
        std::function<void()> ensureRemoteConfig;       // the controller exists
        std::function<void()> loadStoredRemoteValues;   // the controller reads its mirrored values
    };
    static ServiceLinks& Services() {
        static ServiceLinks links;
        return links;
    }

    void DownLoadDataSong();  // entry point, called once by Start
    engine::Coroutine loadJson();  // the online road
    void InternetSlow();           // the slow-connection fallback, 4 s after the probe started
    // Reads the cache (or, when it is missing or does not parse, the built-in copy) into
    // data_values1, then loadData().
    void ReadCSVFile();
    // Parses data_values1 into the settings and dataBaseSong.data, then runData(). A catalog that
    // does not parse shows ErrorData and start-up stops there.
    void loadData();
    // The dormant reader of the '|' song list under "Qsm_SongConfig".
    void loadDataQsm();
    // Where the cache file is.
    static std::string CatalogCachePath();

    // ---- Opening sequence (database_Startup.cpp) -------------------------------------------
    engine::Coroutine startGame();
    engine::Coroutine Loading(int target, float step);

    // ---- Ad pacing countdowns (database_Ads.cpp) ------------------------------------------
    // The timers above count down in scaled game time; a timer below 0 has run out.

    // The stored switch "EnableBehaviourads" is above 0 (read afresh at each use).
    bool EnableBehaviourads() const;
    // New countdown routines of timestartads, delaybwfs and delayrwandfs: each takes the frame's
    // scaled time off its timer, starting in the frame it is started, and ends as soon as the timer
    // is below 0.
    engine::Coroutine checktimestartads();
    engine::Coroutine resetdelayads();
    engine::Coroutine resetdelayrwandfs();
    // Starts the countdown of delaybwfs (the caller sets the value first). One countdown runs per
    // timer: starting one again replaces the running one.
    void Resetdelayads();
    // After a granted reward, with the switch on: delayrwandfs = 15 and its countdown; otherwise
    // nothing.
    void rsrwandfs();

    // ---- Engine callbacks ------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // Focus loss saves too, so the save does not depend on how a backend reports a window that
    // goes to the background.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    // Builds a fresh progress list (one entry per catalog song, Sort_By made consecutive) and
    // fresh ownership lists.
    void BuildFreshState();
    // Lines the three ownership lists up with the ball, trail and theme definitions.
    void SyncOwnership();
    // Pairs dataConfig.dataSong (as saved) with the catalog by id; see the header comment.
    void MergeSavedProgress();

    // ---- Seams into the rest of the game (database_Seams.cpp) ------------------------------
    void EnsureRemoteConfig();
    void StartContentSdk();
    void StartAdPacing();
    void PreloadInterstitial();
    void SetCloudUserId(const std::string& id);
    void SetMediationUserId(const std::string& id);
    // The menu's endless-mode flag for the run that just ended.
    bool MenuEnlessMode() const;

    // The splash loads the menu once per process, whichever routine gets there.
    bool menuSceneRequested_ = false;

    // ---- Ad pacing countdowns (database_Ads.cpp) ------------------------------------------
    engine::CoroutineHandle timestartadsCountdown_;
    engine::CoroutineHandle delaybwfsCountdown_;
    engine::CoroutineHandle delayrwandfsCountdown_;
    void RestartCountdown(engine::CoroutineHandle& handle, engine::Coroutine routine);
};
