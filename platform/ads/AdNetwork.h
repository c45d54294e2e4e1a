// platform/ads/AdNetwork.h — the ad-mediation network (stand-in).
//
// The game reaches advertisements only through these calls, shaped like a mediation SDK's: start
// per ad unit with an app key, load / ask / show interstitials, ask for and show rewarded videos,
// banners, the user id, the app's pause. It behaves as a real network does:
// - A load takes time (Settings::loadDelay) and may fail (fill rate, offline, scripted); a load
//   before the interstitial unit was started fails. A load while one is running is ignored; a
//   load while an interstitial is held answers "ready" again without loading.
// - One interstitial is held at a time and a show uses it up; a show without one fails.
// - Rewarded videos start loading when the unit starts and become available when a load fills;
//   a load that does not fill is retried (Settings::rewardedRetryDelay); each show uses the
//   video up and a new load starts when the show ends.
// - Shows run on real time (Time::realtimeSinceStartup), never on scaled time: an ad opens
//   Settings::openDelay after the show call and lasts its length. Headless (finishShowsOnTheirOwn)
//   it then ends by itself: an interstitial closes; a rewarded video ends, rewards and closes.
//   A front end that draws the ad turns that off and drives Showing() / Click() / Close().
// - Every callback is delivered on the main thread by the engine frame service "ads" (frame step
//   2), never inside the call that caused it: an answer due now comes with the next frame, and
//   an answer caused by a callback waits for the next frame too, so no chain of callbacks can
//   spin inside one frame. A subscriber that throws is logged and the others still run.
//
// Outcomes come from scripts (tests: Queue*) or, when no script is queued, from the settings
// (fill rate drawn from the stand-in's own seeded random source, so the game's random sequence is
// untouched). The desktop reads the settings once, at the first start of a unit, from
// <writable folder>/ads_settings.json when that file exists (keys: "fill_rate", "load_delay",
// "open_delay", "interstitial_length", "rewarded_length", "rewarded_retry_delay", "seed"); a bad
// file or value is logged and the defaults stand.
//
// The app key is a secret: it is kept for the network's own use, never logged or recorded.
// Calls() lists the calls made ("Init(Interstitial)", "LoadInterstitial", ...) for tests.
//
// Main thread only. Reset() forgets every state, script, subscriber and recorded call (tests);
// due times count on the engine's real clock, so reset the stand-in when a new engine starts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ads {

enum class AdUnit { Interstitial, RewardedVideo, Banner };
enum class BannerPosition { Top, Bottom };

// An error as the network reports it: a code and a text.
struct AdError {
    int code = 0;
    std::string description;
};

// The network's error codes.
namespace ErrorCode {
inline constexpr int NotInitialized = 508;
inline constexpr int NoFill = 509;
inline constexpr int NoConnection = 520;
inline constexpr int NoAdToShow = 524;
inline constexpr int ShowFailed = 1023;
}  // namespace ErrorCode

// What a watched rewarded video earns, as configured for its placement.
struct Reward {
    std::string name = "Reward";
    int amount = 1;
};

namespace detail {
// Subscriber ids are unique for the whole process, so an id kept from before a Reset() can never
// take off someone else's subscription.
inline int NextCallbackId() {
    static int next = 0;
    return ++next;
}
}  // namespace detail

// A list of subscribers; Add returns an id for Remove.
template <class... Args>
class Callback {
public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler handler) {
        const int id = detail::NextCallbackId();
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    // The handlers present now, in the order they were added (the network raises over a copy).
    std::vector<std::pair<int, Handler>> Snapshot() const { return handlers_; }
    bool Has(int id) const {
        for (const auto& h : handlers_)
            if (h.first == id) return true;
        return false;
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
};

struct InterstitialCallbacks {
    Callback<> onReady;
    Callback<const AdError&> onLoadFailed;
    Callback<> onShowSucceeded;
    Callback<const AdError&> onShowFailed;
    Callback<> onClicked;
    Callback<> onOpened;
    Callback<> onClosed;
    Callback<> onRewarded;  // offered by the network's interface; interstitials here never reward
};

struct RewardedCallbacks {
    Callback<> onOpened;
    Callback<> onClosed;
    Callback<bool> onAvailabilityChanged;
    Callback<> onStarted;
    Callback<> onEnded;
    Callback<const Reward&> onRewarded;
    Callback<const AdError&> onShowFailed;
    Callback<> onClicked;
};

struct BannerCallbacks {
    Callback<> onLoaded;
    Callback<const AdError&> onLoadFailed;
    Callback<> onClicked;
    Callback<> onScreenPresented;
    Callback<> onScreenDismissed;
    Callback<> onLeftApplication;
};

// How a load ends.
enum class LoadOutcome { Fill, NoFill, Hang };

// How an interstitial show goes: opens and later closes; the network reports a failure to show;
// nothing is ever reported.
enum class InterstitialOutcome { Complete, ShowFail, Hang };
// How a rewarded show goes: opens, plays to its end, rewards, closes; opens and is closed before
// its end (no reward); the network reports a failure to show; nothing is ever reported.
enum class RewardedOutcome { Complete, ClosedEarly, ShowFail, Hang };

// A scripted show; a negative delay or length takes the settings' value. For ClosedEarly the
// length is when the viewer closes it.
struct InterstitialShow {
    InterstitialOutcome outcome = InterstitialOutcome::Complete;
    double openDelay = -1.0;
    double length = -1.0;
};
struct RewardedShow {
    RewardedOutcome outcome = RewardedOutcome::Complete;
    double openDelay = -1.0;
    double length = -1.0;
};

struct Settings {
    double fillRate = 1.0;            // share of loads that fill, 0..1
    double loadDelay = 0.5;           // seconds a load takes
    double openDelay = 0.1;           // seconds from a show call to the ad on screen
    double interstitialLength = 3.0;  // seconds an interstitial stays before it closes (headless)
    double rewardedLength = 5.0;      // seconds of a rewarded video, until its reward may be had
    double rewardedRetryDelay = 5.0;  // seconds before a rewarded load that did not fill is retried
    bool finishShowsOnTheirOwn = true;
    std::uint32_t seed = 1;
};

// The ad on screen.
struct OnScreen {
    AdUnit unit = AdUnit::Interstitial;
    double elapsed = 0.0;  // real seconds since it opened
    double length = 0.0;
    bool rewardEarned = false;  // rewarded: played to its end
};

// The banner the network holds.
struct BannerState {
    int width = 0;
    int height = 0;
    BannerPosition position = BannerPosition::Bottom;
    std::string placement;
    bool loaded = false;
    bool visible = false;
};

class AdNetwork {
public:
    // ---- Set-up --------------------------------------------------------------------------------
    static void SetClientSideCallbacks(bool on);
    // The device's advertiser id (scripted; a zero id by default, as on a device that limits ad
    // tracking).
    static std::string AdvertiserId();
    // Writes the network's integration report to the log.
    static void ValidateIntegration();
    static std::string PluginVersion();
    static void SetUserId(const std::string& id);
    static std::string UserId();
    // Starts one ad unit with the app key; again for a started unit does nothing.
    static void Init(const std::string& appKey, AdUnit unit);
    static bool IsInitialized(AdUnit unit);
    static void OnApplicationPause(bool paused);
    static bool IsPaused();

    // ---- Interstitials -------------------------------------------------------------------------
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial(const std::string& placement = {});

    // ---- Rewarded videos -----------------------------------------------------------------------
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(const std::string& placement = {});

    // ---- Banners -------------------------------------------------------------------------------
    static void LoadBanner(int width, int height, BannerPosition position, const std::string& placement = {});
    static void HideBanner();
    static void DisplayBanner();
    static void DestroyBanner();
    static std::optional<BannerState> Banner();

    // ---- Callbacks -----------------------------------------------------------------------------
    static InterstitialCallbacks& Interstitial();
    static RewardedCallbacks& Rewarded();
    static BannerCallbacks& Banners();

    // ---- The ad on screen (a front end that draws it, and tests) -------------------------------
    static std::optional<OnScreen> Showing();
    // The viewer taps the ad on screen (or the banner when no ad is on screen).
    static void Click();
    // The viewer closes the ad on screen. A rewarded video closed before its end earns nothing.
    static void Close();

    // ---- Settings and scripts ------------------------------------------------------------------
    static void SetSettings(const Settings& settings);
    static Settings CurrentSettings();
    // Reads a settings file (see the top); false, keeping the current settings, when it is absent
    // or unreadable (the latter is logged).
    static bool LoadSettingsFile(const std::string& path);
    static std::string SettingsFile();

    static void QueueInterstitialLoads(std::vector<LoadOutcome> outcomes);
    static void QueueRewardedLoads(std::vector<LoadOutcome> outcomes);
    static void QueueBannerLoads(std::vector<LoadOutcome> outcomes);
    static void QueueInterstitialShows(std::vector<InterstitialShow> shows);
    static void QueueRewardedShows(std::vector<RewardedShow> shows);
    static void SetAdvertiserId(std::string id);
    // The next call of `operation` ("AdvertiserId", "ShowInterstitial", "ShowRewardedVideo",
    // "LoadBanner", "OnApplicationPause", "LoadInterstitial") throws std::runtime_error(message),
    // the way the real SDK's bridge throws when it is not set up properly.
    static void ThrowOnNext(const std::string& operation, std::string message);

    // Calls made, in order, without the key.
    static std::vector<std::string> Calls();
    // True once a unit was started with a non-empty key.
    static bool StartedWithKey();
    // Answers scheduled and not yet delivered.
    static std::size_t PendingAnswers();

    // Delivers the answers that fell due (the frame service calls it once a frame).
    static void Tick();
    static void Reset();
};

}  // namespace platform::ads
