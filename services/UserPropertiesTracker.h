// services/UserPropertiesTracker.h — counters and times pushed to the cloud analytics service as
// user properties.
//
// Each counter lives in the key-value store under its own name ("videoads_show", ...; an absent key
// counts as 0). Bumping one stores n + 1 and sets the user property named by the key map to the
// new value's text. "total_time" adds up the seconds the app spends in the foreground: from each
// resume (the platform also reports one right after start-up) to the next pause or quit.
//
// In this game the advertisement counters and the foreground time are live; the other operations
// are offered for the services that may want them.
// The properties go to the cloud analytics service (platform/analytics/CloudAnalytics.h).
// Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "services/AnalyticTypes.h"

class UserPropertiesTracker : public engine::MonoBehaviour {
public:
    static constexpr const char* AB = "ab";
    static constexpr const char* UID = "uid";
    static constexpr const char* BANNERADS_CLICK = "bannerads_click";
    static constexpr const char* BANNERADS_SHOW = "bannerads_show";
    static constexpr const char* FULLADS_CLICK = "fullads_click";
    static constexpr const char* FULLADS_FINISH = "fullads_finish";
    static constexpr const char* FULLADS_SHOW = "fullads_show";
    static constexpr const char* VIDEOADS_CLICK = "videoads_click";
    static constexpr const char* VIDEOADS_FINISH = "videoads_finish";
    static constexpr const char* VIDEOADS_SHOW = "videoads_show";
    static constexpr const char* LVL = "lvl";
    static constexpr const char* SCREEN = "screen";
    static constexpr const char* SESSION = "session";
    static constexpr const char* SESSION_DURATION = "session_duration";
    static constexpr const char* SONG_BUY = "song_buy";
    static constexpr const char* SONG_END = "song_end";
    static constexpr const char* SONG_START = "song_start";
    static constexpr const char* TOTAL_TIME = "total_time";
    static constexpr const char* PLAY_TIME = "play_time";
    static constexpr const char* CCOL = "ccol";
    static constexpr const char* COWN = "cown";
    static constexpr const char* SCOL = "scol";
    static constexpr const char* SOWN = "sown";

    // The first instance; a later copy destroys itself.
    static inline UserPropertiesTracker* instance = nullptr;

    std::map<std::string, std::string> keyMap;  // counter key -> user-property name
    std::optional<double> curTotalTime;         // start of the current foreground period (real seconds)
    std::optional<double> curPlayTime;          // start of the current song
    float playTimePassed = 0.0f;                // seconds of the current song

    // False (and nothing set) for a key outside the key map.
    bool SetProperty(const std::string& key, const AnalyticValue& value);

    void AddInterstitialClickCount() { AddCount(FULLADS_CLICK); }
    void AddInterstitialShowCount() { AddCount(FULLADS_SHOW); }
    void AddInterstitialFinishCount() { AddCount(FULLADS_FINISH); }
    void AddRewardVideoClickCount() { AddCount(VIDEOADS_CLICK); }
    void AddRewardVideoShowCount() { AddCount(VIDEOADS_SHOW); }
    void AddRewardVideoFinishCount() { AddCount(VIDEOADS_FINISH); }
    void AddBannerAdsClickCount() { AddCount(BANNERADS_CLICK); }
    void AddBannerAdsShowCount() { AddCount(BANNERADS_SHOW); }
    void AddSessionCount() { AddCount(SESSION); }
    void AddSongBuy() { AddCount(SONG_BUY); }
    void AddSownCount() { AddCount(SOWN); }
    void AddSongStart();
    void AddSongEnd();
    void AddTotalPlayTime(float seconds) { AddSeconds(TOTAL_TIME, seconds); }
    void AddTimeSP(float seconds) { AddSeconds(PLAY_TIME, seconds); }
    void UpdateTotalTimeSP() { AddTimeSP(playTimePassed); }
    void AddPlayTimePass(float seconds) { playTimePassed += seconds; }
    void UpdateTotalPlayTime() { AddTotalPlayTime(SecondsSinceTotalTime()); }
    void SetLevel(int level) { SetProperty(LVL, int32_t{level}); }
    void AddScreen(const std::string& screen) { SetProperty(SCREEN, screen); }
    void AddSessionDuration(int seconds) { SetProperty(SESSION_DURATION, int32_t{seconds}); }
    void SetUID(const std::string& uid) { SetProperty(UID, uid); }
    void SetABTestting(const std::string&) {}

    static int GetCachedInt(const std::string& key);
    static float GetCachedFloat(const std::string& key);
    static void CacheInt(const std::string& key, int value);
    static void CacheFloat(const std::string& key, float value);
    static void CacheString(const std::string& key, const std::string& value);

    // The seconds since curTotalTime, which becomes now; 0 the first time (the clock starts then).
    float SecondsSinceTotalTime();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void AddCount(const char* key);
    void AddSeconds(const char* key, float seconds);
    static double Now();
};
