// data/Data.h — the game's shared vocabulary.
//
// Every key of the key-value store, remote-configuration name, analytics event name, panel and
// result animation name and song unlock type is written here once; the rest of the game takes the
// text from here and never spells it again. The nested enums are stored as 32-bit integers in the
// saved records, so their values are fixed: never renumber them.
//
// Two values come from the build settings rather than from this file: `Link` (GATEBEAT_LINK, the
// content delivery address) and `KeyQsm` (GATEBEAT_KEY_QSM, the content SDK key). `KeyQsm` is a
// secret: it is handed to the content SDK and nowhere else, and it must never be logged.
#pragma once

#include <cstdint>

class Data {
public:
    Data() = delete;

    // ---- Enums -------------------------------------------------------------------------------

    // Run state of the play controller.
    enum class StateGame : std::int32_t { Win = 0, Lose = 1, Continue = 2, Pause = 3, Playing = 4, Stop = 5, FirstPlay = 6 };
    // A gate's kind: standing or swinging.
    enum class TypeDoor : std::int32_t { Idle = 0, Rotate = 1 };
    // Song-gift state: still locked, unlocked, gift waiting to be opened, gift opened.
    enum class StateGiftSong : std::int32_t { Lock = 0, Unlock = 1, OpenGift = 2, OpenedGift = 3 };
    // Button state of a ball or trail card.
    enum class StateCharacter : std::int32_t { Selected = 0, Select = 1, LockbyAds = 2, LockbyGem = 3 };
    // Art style / theme index of the play scene; the stored style starts at Normal.
    enum class GameStyle : std::int32_t { Xmas = 0, NewYear = 1, Normal = 2, China = 3, Japan = 4, Halloween = 5, Summer = 6 };
    // Open tab of the ball and trail shop.
    enum class TypeItem : std::int32_t { Ball = 0, Tail = 1 };
    // State of a song's audio or chart download.
    enum class StateDownload : std::int32_t { Start = 0, Fail = 1, Success = 2 };
    // Song-list category.
    enum class TypeCategory : std::int32_t {
        ALL = 0, Popular = 1, DanceEDM = 2, Pop = 3, Rock = 4, Classical = 5, Other = 6, Favorite = 7, MySong = 8
    };

    // ---- Unlock types of a catalog song (a free song has the empty text, never "free") ---------

    static constexpr const char* LockByads = "ads";
    static constexpr const char* LockByGem = "diamond";

    // ---- Key-value store keys -------------------------------------------------------------------

    static constexpr const char* FirstLogin = "FirstLogin";
    static constexpr const char* MySongConfig = "MySongConfig";
    static constexpr const char* KeyCountPlay = "KeyCountPlay";
    static constexpr const char* StyleGame = "stylegame";
    static constexpr const char* Quanlity = "Quanlity";
    static constexpr const char* CustomSong = "SelectCustom";
    static constexpr const char* KeyTimeOut = "KeyTimeOut";
    static constexpr const char* KeyRate = "RateStar";
    static constexpr const char* gifttime = "GiftTime";
    static constexpr const char* totalballunlock = "BallUnlock";
    static constexpr const char* EnableThemeShop = "EnableThemeShop";
    static constexpr const char* SessionLog = "SessionLog";
    static constexpr const char* level = "Level";
    static constexpr const char* levellist = "levellist";
    static constexpr const char* interadsCount = "InterAdsCount";
    static constexpr const char* rewardadscount = "rewardadscount";
    static constexpr const char* GuideOpenGift = "GuideOpenGift";

    // Achievement counters.
    static constexpr const char* gainpoint = "gainpoint";
    static constexpr const char* earn3star = "earn3star";
    static constexpr const char* total_unlocksong = "total_unlocksong";
    static constexpr const char* totalrevive = "totalrevive";
    static constexpr const char* totalreplay = "totalreplay";
    static constexpr const char* prefectsong = "prefectsong";
    // Achievement key prefixes; the achievement's number is appended ("achiprocess4").
    static constexpr const char* achiunlock = "achiunlock";
    static constexpr const char* achiclaim = "achiclaim";
    static constexpr const char* achiprocess = "achiprocess";

    // ---- Remote-configuration names (also the keys of their mirrors in the key-value store) ---

    static constexpr const char* ComboRewardConfig = "ComboRewardConfig";
    static constexpr const char* AchievementConfig = "AchievementConfig";
    static constexpr const char* FeverModeConfig = "FeverModeConfig";
    static constexpr const char* themeDefaultName = "themeDefaultName";
    static constexpr const char* timeshowads = "timeshowads";
    static constexpr const char* ScrollConfig = "ScrollConfig";
    static constexpr const char* SfxConfig = "SfxConfig";
    static constexpr const char* EnableBehaviourads = "EnableBehaviourads";
    static constexpr const char* sfxConfigIngame = "sfxConfigIngame";
    static constexpr const char* CameraConfig = "CameraConfig";
    static constexpr const char* Bannercf = "BannerConfig";
    static constexpr const char* Qsm_SongConfig = "Qsm_SongConfig";

    // ---- Analytics event names ------------------------------------------------------------------

    // Song and tutorial.
    static constexpr const char* song_start = "song_start";
    static constexpr const char* song_end = "song_end";
    static constexpr const char* song_result = "song_result";
    static constexpr const char* song_fail = "song_fail";
    static constexpr const char* song_Replay = "song_replay";
    static constexpr const char* song_revive = "song_revive";
    static constexpr const char* song_click = "song_click";
    static constexpr const char* song_ap = "song_ap";
    static constexpr const char* song_impression = "song_impression";
    static constexpr const char* song_suggest_show = "song_suggest_show";
    static constexpr const char* song_suggest_click = "song_suggest_click";
    static constexpr const char* Gift_Song = "song_gift";
    static constexpr const char* tutorial_start = "tutorial_start";
    static constexpr const char* tutorial_end = "tutorial_end";
    static constexpr const char* tutorial_result = "tutorial_result";
    static constexpr const char* tutorial_fail = "tutorial_fail";
    static constexpr const char* tutorial_revive = "tutorial_revive";
    static constexpr const char* tutorial_replay = "tutorial_replay";
    static constexpr const char* continue_impression = "continue_impression";
    static constexpr const char* continue_cancel = "continue_cancel";
    static constexpr const char* ingame_screen = "ingame_screen";
    static constexpr const char* start_endless_mode = "start_endless_mode";
    static constexpr const char* end_endless_mode = "end_endless_mode";

    // Start-up.
    static constexpr const char* open_game = "open_game";
    static constexpr const char* zyl_logo = "zyl_logo";
    static constexpr const char* headphone_suggestion = "headphone_suggestion";

    // Economy and interface. The theme-unlock event keeps its trailing blank; the analytics router
    // turns blanks into underscores for the cloud back-end only.
    static constexpr const char* button_click = "button_click";
    static constexpr const char* item_buy = "item_buy";
    static constexpr const char* currency_income = "currency_income";
    static constexpr const char* unlock_themes = "unlock_themes ";
    static constexpr const char* achievement_click = "achievement_click";
    static constexpr const char* achievement_claim = "achievement_claim";
    static constexpr const char* share = "share";
    static constexpr const char* item_usage = "item_usage";
    static constexpr const char* status_change = "status_change";
    static constexpr const char* level_up = "level_up";

    // Milestones.
    static constexpr const char* lv_up_1 = "lv_up_1";
    static constexpr const char* lv_up_5 = "lv_up_5";
    static constexpr const char* lv_up_10 = "lv_up_10";
    static constexpr const char* session_start_1 = "session_start_1";
    static constexpr const char* session_start_5 = "session_start_5";
    static constexpr const char* session_start_10 = "session_start_10";
    static constexpr const char* interstitial_ad_1 = "interstitial_ad_1";
    static constexpr const char* interstitial_ad_5 = "interstitial_ad_5";
    static constexpr const char* interstitial_ad_10 = "interstitial_ad_10";
    static constexpr const char* video_ad_1 = "video_ad_1";
    static constexpr const char* video_ad_5 = "video_ad_5";
    static constexpr const char* video_ad_10 = "video_ad_10";

    // Song downloads. All ten are one event: the download-timing report tells them apart by its
    // parameters, so every one of them carries the same text on purpose.
    static constexpr const char* get_mp3_start = "get_mp3_start";
    static constexpr const char* get_mp3_fail = "get_mp3_start";
    static constexpr const char* get_mp3_success = "get_mp3_start";
    static constexpr const char* get_midi_start = "get_mp3_start";
    static constexpr const char* get_midi_fail = "get_mp3_start";
    static constexpr const char* get_midi_success = "get_mp3_start";
    static constexpr const char* download_content_mp3_start = "get_mp3_start";
    static constexpr const char* download_content_mp3_finish = "get_mp3_start";
    static constexpr const char* download_content_midi_start = "get_mp3_start";
    static constexpr const char* download_content_midi_finish = "get_mp3_start";

    // ---- Animation and panel names --------------------------------------------------------------

    static constexpr const char* PanelShop = "PanelShop";
    static constexpr const char* PanelReward = "PanelReward";
    static constexpr const char* PanelExitGame = "PanelExitGame";
    static constexpr const char* PanelSetting = "PanelSetting";
    static constexpr const char* PanelRate = "PanelRate";
    static constexpr const char* Star1 = "StarResult 1";
    static constexpr const char* Star2 = "StarResult 2";
    static constexpr const char* Star3 = "StarResult 3";
    static constexpr const char* NormalScore = "NormalScore";
    static constexpr const char* BestScore = "BestScore";
    static constexpr const char* Showrank = "rankcheck";
    static constexpr const char* GlowDoor = "Glow_Fx";

    // ---- Build values of the content service ----------------------------------------------------

    // Base address of the content delivery network, ending in "/content/": a song's audio is at
    // Link + File_name + ".mp3", its chart at Link + File_name + ".bin".
    static const char* const Link;
    // Content SDK key. Secret: pass it to the SDK only, never log it.
    static const char* const KeyQsm;
};
