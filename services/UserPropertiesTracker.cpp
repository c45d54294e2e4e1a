/*
 * Keeps counters and time totals in PlayerPrefs and sends each new value to cloud analytics.
 * AddCount and AddSeconds do the shared work: read the stored value, add to it, send it through
 * SetProperty and store it back. Awake has to fill keyMap first, because SetProperty sends nothing
 * for a key it cannot find there. Pause, resume and quit drive the foreground total.
 */
#include "services/UserPropertiesTracker.h"

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "platform/analytics/CloudAnalytics.h"

using engine::PlayerPrefs;

void UserPropertiesTracker::Awake() {
    if (instance != nullptr && instance != this) {
        Destroy(this);  // the component only: it may share its object with other services
        return;
    }
    instance = this;
    keyMap.clear();
    for (const char* key : {AB, UID, BANNERADS_CLICK, BANNERADS_SHOW, FULLADS_CLICK, FULLADS_FINISH, FULLADS_SHOW,
                            VIDEOADS_CLICK, VIDEOADS_FINISH, VIDEOADS_SHOW, LVL, SCREEN, SESSION, SESSION_DURATION,
                            SONG_BUY, SONG_END, SONG_START, TOTAL_TIME, PLAY_TIME})
        keyMap[key] = key;
    // These four keys are sent under another property's name; only the name sent changes, and
    // AddCount still stores the count under the key itself.
    keyMap[CCOL] = SONG_END;
    keyMap[COWN] = SONG_START;
    keyMap[SCOL] = TOTAL_TIME;
    keyMap[SOWN] = PLAY_TIME;
    curTotalTime.reset();
    curPlayTime.reset();
}

void UserPropertiesTracker::OnDestroy() {
    // A duplicate removed by Awake also ends up here; the test keeps it from clearing the pointer
    // to the first instance.
    if (instance == this) instance = nullptr;
}

double UserPropertiesTracker::Now() { return engine::Time::realtimeSinceStartup; }

bool UserPropertiesTracker::SetProperty(const std::string& key, const AnalyticValue& value) {
    const auto found = keyMap.find(key);
    if (found == keyMap.end()) return false;
    const std::string text = AnalyticValueText(value);
    platform::analytics::CloudAnalytics::SetUserProperty(found->second, text);
    return true;
}

void UserPropertiesTracker::AddCount(const char* key) {
    const int n = GetCachedInt(key) + 1;
    // The result is not checked, so the count is stored even if the key has no property. A stored
    // 4 is sent and saved as 5.
    SetProperty(key, int32_t{n});
    CacheInt(key, n);
}

void UserPropertiesTracker::AddSeconds(const char* key, float seconds) {
    const float total = GetCachedFloat(key) + seconds;
    SetProperty(key, total);
    CacheFloat(key, total);
}

void UserPropertiesTracker::AddSongStart() {
    AddCount(SONG_START);
    curPlayTime = Now();
    // AddSongEnd adds what AddPlayTimePass has gathered since this reset.
    playTimePassed = 0.0f;
}

void UserPropertiesTracker::AddSongEnd() {
    AddCount(SONG_END);
    AddTimeSP(playTimePassed);
}

float UserPropertiesTracker::SecondsSinceTotalTime() {
    const double now = Now();
    if (!curTotalTime) {
        curTotalTime = now;
        return 0.0f;
    }
    // Moving the mark on each call keeps a second from being added twice: with the mark at 100, a
    // call at 130 returns 30 and the next one counts from 130.
    const double seconds = now - *curTotalTime;
    curTotalTime = now;
    return static_cast<float>(seconds > 0.0 ? seconds : 0.0);
}

void UserPropertiesTracker::OnApplicationPause(bool paused) {
    if (paused) {
        UpdateTotalPlayTime();
    } else {
        // Moves the mark without adding, which leaves background time out: paused at 130, resumed
        // at 500 and quit at 520 adds 20, not 390.
        curTotalTime = Now();
    }
}

void UserPropertiesTracker::OnApplicationQuit() { UpdateTotalPlayTime(); }

int UserPropertiesTracker::GetCachedInt(const std::string& key) { return PlayerPrefs::GetInt(key, 0); }
float UserPropertiesTracker::GetCachedFloat(const std::string& key) { return PlayerPrefs::GetFloat(key, 0.0f); }
void UserPropertiesTracker::CacheInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
void UserPropertiesTracker::CacheFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
void UserPropertiesTracker::CacheString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}
