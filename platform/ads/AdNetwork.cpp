/*
 * Simulates an ad mediation network inside the process: no ad is fetched, and a call changes one
 * shared State and puts its answer in a queue of timed closures. Tick, run by the engine as a
 * frame service, takes the due closures out in time order; they update the flags, raise subscriber
 * callbacks and may schedule further answers. Load outcomes come from a queued script, then the
 * offline check, then a seeded draw against the fill rate. Entry points that depend on the engine
 * clock mostly call EnsureService first, so answers timed by an earlier engine are gone before
 * flags are read.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <map>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "platform/device/Reachability.h"

namespace platform::ads {
namespace {

constexpr const char* kServiceName = "ads";
constexpr const char* kZeroAdvertiserId = "00000000-0000-0000-0000-000000000000";

// One answer on its way. The due time is on the clock of Now(); seq grows with each Schedule, so
// it breaks ties between equal due times and also tells Tick which answers were added during the
// current delivery.
struct Pending {
    double due = 0.0;
    std::uint64_t seq = 0;
    std::function<void()> fire;
};

// The ad on screen. The token tells this show from later ones, because the timer that ends a show
// stays in the queue when the show is closed by hand.
struct Show {
    AdUnit unit = AdUnit::Interstitial;
    double openedAt = 0.0;
    double length = 0.0;
    bool rewardEarned = false;
    std::uint64_t token = 0;
};

// Everything the network remembers, in one value, so that Reset can restore it with a single
// assignment. The deques are scripts consumed from the front, one entry per accepted load or show.
struct State {
    Settings settings;
    bool settingsChosen = false;  // set by SetSettings or read from the file
    std::mt19937 random{1};

    bool clientSideCallbacks = false;
    std::string advertiserId = kZeroAdvertiserId;
    std::string userId;
    std::string appKey;  // never logged
    bool interstitialStarted = false;
    bool rewardedStarted = false;
    bool bannerStarted = false;
    bool paused = false;

    bool interstitialLoading = false;
    // Set by a filled load and cleared as soon as a show is accepted, before the ad opens.
    bool interstitialHeld = false;
    bool rewardedLoading = false;
    bool rewardedAvailable = false;
    bool bannerLoading = false;
    std::optional<BannerState> banner;
    std::optional<Show> showing;
    std::uint64_t nextShowToken = 1;

    std::deque<LoadOutcome> interstitialLoads;
    std::deque<LoadOutcome> rewardedLoads;
    std::deque<LoadOutcome> bannerLoads;
    std::deque<InterstitialShow> interstitialShows;
    std::deque<RewardedShow> rewardedShows;
    std::map<std::string, std::string> throwNext;

    std::vector<std::string> calls;
    std::vector<Pending> pending;
    std::uint64_t nextSeq = 1;
    // Tells the first registration of the frame service from a later one with a new engine; only
    // the later one has old answers to drop.
    bool serviceAdded = false;

    InterstitialCallbacks interstitial;
    RewardedCallbacks rewarded;
    BannerCallbacks banners;
};

// The object lives until the process ends and Reset assigns to it in place, so a State reference
// held across a callback still refers to the live state.
State& state() {
    static State s;
    return s;
}

// Without an engine the clock reads 0, so calls made before start-up still get a due time.
double Now() { return engine::Engine::Instance() ? engine::Time::realtimeSinceStartup : 0.0; }

void StartRewardedLoad();

// Answers are due on one engine's real clock, and the frame service that delivers them lives as
// long as that engine. An engine without the service while answers were set up for an earlier one
// is a new world: what was on its way to the old one is dropped, and loads under way start again.
void EnsureService() {
    State& s = state();
    engine::Engine* engine = engine::Engine::Instance();
    if (engine == nullptr || engine->HasService(kServiceName)) return;
    // Registering comes before the restart below: StartRewardedLoad reaches Schedule, which calls
    // EnsureService again, and that inner call must find the service present and return.
    engine::Engine::AddFrameService(kServiceName, &AdNetwork::Tick);
    if (!s.serviceAdded) {
        s.serviceAdded = true;
        return;
    }
    // Old due times belong to another clock. If an answer was due at 600 and the new clock starts
    // near 0, it would hold up its unit for ten minutes.
    s.pending.clear();
    s.showing.reset();
    // The answers that would have cleared these flags were just dropped, and a flag left set would
    // make every later load of that unit return early. A held interstitial and an available video
    // are kept.
    s.interstitialLoading = false;
    s.bannerLoading = false;
    s.rewardedLoading = false;
    // Covers both a rewarded load under way and a retry that was still waiting, since each lived
    // in the dropped queue. It returns at once if the unit was not started or a video is
    // available.
    StartRewardedLoad();
}

void Record(std::string call) { state().calls.push_back(std::move(call)); }

// Throws the message prepared by ThrowOnNext for this operation, once. Callers record the call
// first, so a call that throws still appears in Calls(), and they change their own state
// afterwards, so it has no other effect.
void MaybeThrow(const std::string& operation) {
    auto& pending = state().throwNext;
    auto it = pending.find(operation);
    if (it == pending.end()) return;
    // The message is moved out first because erase destroys the entry it lives in.
    std::string message = std::move(it->second);
    pending.erase(it);
    throw std::runtime_error(message);
}

// Runs `fire` with the next frame's delivery at the earliest, `delay` real seconds from now.
void Schedule(double delay, std::function<void()> fire) {
    EnsureService();
    State& s = state();
    // A negative, infinite or NaN delay counts as 0. A NaN due time would break the ordering in
    // Tick, as every comparison with it is false.
    const double wait = std::isfinite(delay) && delay > 0.0 ? delay : 0.0;
    s.pending.push_back({Now() + wait, s.nextSeq++, std::move(fire)});
}

// Calls each subscriber over a copy of the list, so a handler may add or remove subscribers,
// itself included, without disturbing the loop. Subscribers added meanwhile are first called at
// the next raise.
template <class... Args, class... Values>
void Raise(const Callback<Args...>& callback, const char* name, const Values&... values) {
    const auto snapshot = callback.Snapshot();
    for (const auto& [id, handler] : snapshot) {
        // A handler removed by an earlier one in this same round is skipped, although the copy
        // still holds it.
        if (!callback.Has(id) || !handler) continue;
        try {
            handler(values...);
        } catch (const std::exception& e) {
            engine::Debug::LogException(std::string("Ad network: a handler of ") + name + " failed: " + e.what());
        } catch (...) {
            engine::Debug::LogException(std::string("Ad network: a handler of ") + name + " failed");
        }
    }
}

// Chooses between a script's value and the setting. With a setting of 3.0, a scripted -1.0 gives
// 3.0, while a scripted 0.0 is a real value and gives 0.0.
double Pick(double scripted, double setting) { return scripted >= 0.0 && std::isfinite(scripted) ? scripted : setting; }

// The outcome of the next load of a unit: the script first, then offline, then the fill rate.
LoadOutcome NextLoad(std::deque<LoadOutcome>& script, bool& offline) {
    // Set to true only when the missing connection decided the outcome; a scripted NoFill is
    // reported as a plain no-fill even on an offline device.
    offline = false;
    if (!script.empty()) {
        LoadOutcome outcome = script.front();
        script.pop_front();
        return outcome;
    }
    if (platform::IsOffline()) {
        offline = true;
        return LoadOutcome::NoFill;
    }
    State& s = state();
    // Dividing by one more than the generator's maximum keeps the draw in 0 up to but excluding 1,
    // so a fill rate of 1 fills each time and 0 not once. A raw value of 3221225472 gives 0.75,
    // which does not fill at a rate of 0.5. Scripted and offline loads take no draw and leave the
    // sequence where it was.
    const double draw = static_cast<double>(s.random()) / (static_cast<double>(std::mt19937::max()) + 1.0);
    return draw < s.settings.fillRate ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

AdError LoadError(bool offline) {
    return offline ? AdError{ErrorCode::NoConnection, "No internet connection"} : AdError{ErrorCode::NoFill, "No fill"};
}

void ReadSettingsOnce() {
    State& s = state();
    if (s.settingsChosen) return;
    // Set before the file is looked for, so a missing or bad file is not tried again at the next
    // Init. Settings given earlier through SetSettings also keep the file from being read.
    s.settingsChosen = true;
    const std::string path = AdNetwork::SettingsFile();
    if (engine::Files::FileExists(path)) AdNetwork::LoadSettingsFile(path);
}

// A rewarded load that did not fill is tried again a while later, as the real networks do.
void RewardedLoadDone(LoadOutcome outcome) {
    State& s = state();
    s.rewardedLoading = false;
    if (outcome == LoadOutcome::Fill) {
        // The flag is set before the callback so that a subscriber can call ShowRewardedVideo from
        // inside it.
        s.rewardedAvailable = true;
        Raise(s.rewarded.onAvailabilityChanged, "rewarded availability", true);
        return;
    }
    // With the default delays and a script of NoFill, Fill, a load started at 0 fails at 0.5, is
    // retried at 5.5 and fills at 6.0, each moved to the next frame.
    Schedule(s.settings.rewardedRetryDelay, [] { StartRewardedLoad(); });
}

// Starts a load if the unit is started and neither loading nor stocked, so callers need not check;
// a retry that comes when a load is already running simply ends here.
void StartRewardedLoad() {
    State& s = state();
    if (!s.rewardedStarted || s.rewardedLoading || s.rewardedAvailable) return;
    bool offline = false;
    const LoadOutcome outcome = NextLoad(s.rewardedLoads, offline);
    s.rewardedLoading = true;
    // A hanging load leaves rewardedLoading set and schedules nothing, so further starts are
    // ignored until a new engine or Reset clears the flag.
    if (outcome == LoadOutcome::Hang) return;
    Schedule(s.settings.loadDelay, [outcome] { RewardedLoadDone(outcome); });
}

// Ends the show on screen: the closed callback comes with the next delivery.
void EndShow() {
    State& s = state();
    if (!s.showing) return;
    const AdUnit unit = s.showing->unit;
    // The screen is free at once, while the closed callback waits in the queue. The unit was
    // copied above because the show no longer exists when that callback runs.
    s.showing.reset();
    Schedule(0.0, [unit] {
        State& st = state();
        if (unit == AdUnit::Interstitial) {
            Raise(st.interstitial.onClosed, "interstitial closed");
        } else {
            Raise(st.rewarded.onClosed, "rewarded closed");
            // Comes after the closed callback, and as a separate load it announces availability in
            // a later delivery.
            StartRewardedLoad();
        }
    });
}

// Keeps a timer from acting on a later show. If show 1 is closed by hand after one second and show
// 2 opens, the timer of show 1 still fires, finds token 2 and does nothing.
bool IsCurrent(std::uint64_t token) {
    const State& s = state();
    return s.showing && s.showing->token == token;
}

}  // namespace

// ---- Set-up ----------------------------------------------------------------------------------

void AdNetwork::SetClientSideCallbacks(bool on) {
    state().clientSideCallbacks = on;
    Record(std::string("SetClientSideCallbacks(") + (on ? "true" : "false") + ")");
}

std::string AdNetwork::AdvertiserId() {
    Record("AdvertiserId");
    MaybeThrow("AdvertiserId");
    return state().advertiserId;
}

void AdNetwork::ValidateIntegration() {
    Record("ValidateIntegration");
    const State& s = state();
    engine::Debug::Log(std::string("Ad network integration: stand-in ") + PluginVersion() + ", client-side callbacks " +
                       (s.clientSideCallbacks ? "on" : "off"));
}

std::string AdNetwork::PluginVersion() { return "gatebeat-standin 1.0"; }

void AdNetwork::SetUserId(const std::string& id) {
    state().userId = id;
    Record("SetUserId");
}

std::string AdNetwork::UserId() { return state().userId; }

void AdNetwork::Init(const std::string& appKey, AdUnit unit) {
    EnsureService();
    State& s = state();
    // Indexed by the value of AdUnit, so the names must stay in the order of the enumerators.
    static constexpr const char* kNames[] = {"Interstitial", "RewardedVideo", "Banner"};
    Record(std::string("Init(") + kNames[static_cast<int>(unit)] + ")");
    // Must come before the switch: starting the rewarded unit begins a load at once, which uses
    // the fill rate, the seed and the load delay.
    ReadSettingsOnce();
    // An empty key starts the unit all the same and leaves a key given earlier in place.
    if (!appKey.empty()) s.appKey = appKey;
    switch (unit) {
        case AdUnit::Interstitial: s.interstitialStarted = true; break;
        case AdUnit::RewardedVideo:
            if (!s.rewardedStarted) {
                s.rewardedStarted = true;
                StartRewardedLoad();
            }
            break;
        case AdUnit::Banner: s.bannerStarted = true; break;
    }
}

bool AdNetwork::IsInitialized(AdUnit unit) {
    const State& s = state();
    switch (unit) {
        case AdUnit::Interstitial: return s.interstitialStarted;
        case AdUnit::RewardedVideo: return s.rewardedStarted;
        case AdUnit::Banner: return s.bannerStarted;
    }
    return false;
}

void AdNetwork::OnApplicationPause(bool paused) {
    Record(std::string("OnApplicationPause(") + (paused ? "true" : "false") + ")");
    MaybeThrow("OnApplicationPause");
    // The flag is only reported by IsPaused; pending answers and running shows keep counting real
    // time.
    state().paused = paused;
}

bool AdNetwork::IsPaused() { return state().paused; }

// ---- Interstitials ---------------------------------------------------------------------------

void AdNetwork::LoadInterstitial() {
    EnsureService();
    Record("LoadInterstitial");
    MaybeThrow("LoadInterstitial");
    State& s = state();
    if (!s.interstitialStarted) {
        Schedule(0.0, [] {
            Raise(state().interstitial.onLoadFailed, "interstitial load failed",
                  AdError{ErrorCode::NotInitialized, "Interstitial unit not started"});
        });
        return;
    }
    if (s.interstitialLoading) return;
    // Checked before NextLoad, so repeating the request while an ad is held uses up neither a
    // scripted outcome nor a draw.
    if (s.interstitialHeld) {
        Schedule(0.0, [] { Raise(state().interstitial.onReady, "interstitial ready"); });
        return;
    }
    bool offline = false;
    // The outcome and the offline state are settled when the load starts; a connection that
    // returns during the delay does not change the answer.
    const LoadOutcome outcome = NextLoad(s.interstitialLoads, offline);
    s.interstitialLoading = true;
    if (outcome == LoadOutcome::Hang) return;
    Schedule(s.settings.loadDelay, [outcome, offline] {
        State& st = state();
        st.interstitialLoading = false;
        if (outcome == LoadOutcome::Fill) {
            st.interstitialHeld = true;
            Raise(st.interstitial.onReady, "interstitial ready");
        } else {
            Raise(st.interstitial.onLoadFailed, "interstitial load failed", LoadError(offline));
        }
    });
}

bool AdNetwork::IsInterstitialReady() {
    EnsureService();
    return state().interstitialHeld;
}

void AdNetwork::ShowInterstitial(const std::string& placement) {
    EnsureService();
    Record("ShowInterstitial");
    MaybeThrow("ShowInterstitial");
    State& s = state();
    if (!s.interstitialHeld || s.showing) {
        Schedule(0.0, [] {
            Raise(state().interstitial.onShowFailed, "interstitial show failed",
                  AdError{ErrorCode::NoAdToShow, "No interstitial to show"});
        });
        return;
    }
    // The ad is spent from here on, even if the show then fails or hangs, so another load is
    // needed before the next show. A refused show returned above without touching the script.
    s.interstitialHeld = false;
    InterstitialShow script;
    if (!s.interstitialShows.empty()) {
        script = s.interstitialShows.front();
        s.interstitialShows.pop_front();
    }
    if (script.outcome == InterstitialOutcome::Hang) return;
    const double length = Pick(script.length, s.settings.interstitialLength);
    Schedule(Pick(script.openDelay, s.settings.openDelay), [outcome = script.outcome, length] {
        State& st = state();
        // The screen is checked again because an interstitial and a rewarded video can both be
        // accepted before either opens. Asked for together with equal delays, the first one opens
        // and the second gets ShowFailed.
        if (outcome == InterstitialOutcome::ShowFail || st.showing) {
            Raise(st.interstitial.onShowFailed, "interstitial show failed", AdError{ErrorCode::ShowFailed, "Show failed"});
            return;
        }
        const std::uint64_t token = st.nextShowToken++;
        // Set before the callbacks so that subscribers already see the ad through Showing() and
        // can close it with Close().
        st.showing = Show{AdUnit::Interstitial, Now(), length, false, token};
        Raise(st.interstitial.onOpened, "interstitial opened");
        Raise(st.interstitial.onShowSucceeded, "interstitial shown");
        if (st.settings.finishShowsOnTheirOwn)
            Schedule(length, [token] {
                if (IsCurrent(token)) EndShow();
            });
    });
}

// ---- Rewarded videos -------------------------------------------------------------------------

bool AdNetwork::IsRewardedVideoAvailable() {
    EnsureService();
    return state().rewardedAvailable;
}

void AdNetwork::ShowRewardedVideo(const std::string& placement) {
    EnsureService();
    Record("ShowRewardedVideo");
    MaybeThrow("ShowRewardedVideo");
    State& s = state();
    if (!s.rewardedAvailable || s.showing) {
        Schedule(0.0, [] {
            Raise(state().rewarded.onShowFailed, "rewarded show failed", AdError{ErrorCode::NoAdToShow, "No video to show"});
        });
        return;
    }
    s.rewardedAvailable = false;
    // Queued before the opening with no delay, so subscribers hear that the video is gone before
    // they hear that it opened.
    Schedule(0.0, [] { Raise(state().rewarded.onAvailabilityChanged, "rewarded availability", false); });
    RewardedShow script;
    if (!s.rewardedShows.empty()) {
        script = s.rewardedShows.front();
        s.rewardedShows.pop_front();
    }
    if (script.outcome == RewardedOutcome::Hang) return;
    const double length = Pick(script.length, s.settings.rewardedLength);
    Schedule(Pick(script.openDelay, s.settings.openDelay), [outcome = script.outcome, length] {
        State& st = state();
        if (outcome == RewardedOutcome::ShowFail || st.showing) {
            Raise(st.rewarded.onShowFailed, "rewarded show failed", AdError{ErrorCode::ShowFailed, "Show failed"});
            StartRewardedLoad();
            return;
        }
        const std::uint64_t token = st.nextShowToken++;
        st.showing = Show{AdUnit::RewardedVideo, Now(), length, false, token};
        Raise(st.rewarded.onOpened, "rewarded opened");
        Raise(st.rewarded.onStarted, "rewarded started");
        // This timer runs whatever finishShowsOnTheirOwn says, since it also decides when the
        // reward is earned; that setting governs only the closing below. A viewer who closes
        // sooner makes the token stale, and no reward follows.
        Schedule(length, [outcome, token] {
            if (!IsCurrent(token)) return;
            State& now = state();
            if (outcome == RewardedOutcome::ClosedEarly) {
                EndShow();
                return;
            }
            now.showing->rewardEarned = true;
            Raise(now.rewarded.onEnded, "rewarded ended");
            Raise(now.rewarded.onRewarded, "rewarded", Reward{});
            // Checked again because a handler of the two callbacks above may already have closed
            // the show, or changed the setting.
            if (now.settings.finishShowsOnTheirOwn && IsCurrent(token)) EndShow();
        });
    });
}

// ---- Banners ---------------------------------------------------------------------------------

void AdNetwork::LoadBanner(int width, int height, BannerPosition position, const std::string& placement) {
    EnsureService();
    Record("LoadBanner");
    MaybeThrow("LoadBanner");
    State& s = state();
    if (!s.bannerStarted) {
        Schedule(0.0, [] {
            Raise(state().banners.onLoadFailed, "banner load failed", AdError{ErrorCode::NotInitialized, "Banner unit not started"});
        });
        return;
    }
    if (s.bannerLoading) return;
    bool offline = false;
    const LoadOutcome outcome = NextLoad(s.bannerLoads, offline);
    s.bannerLoading = true;
    if (outcome == LoadOutcome::Hang) return;
    // A size of 0 by 0 asks for the network's standard banner.
    if (width <= 0 || height <= 0) {
        width = 320;
        height = 50;
    }
    BannerState wanted{width, height, position, placement, false, false};
    Schedule(s.settings.loadDelay, [outcome, offline, wanted] {
        State& st = state();
        st.bannerLoading = false;
        if (outcome != LoadOutcome::Fill) {
            Raise(st.banners.onLoadFailed, "banner load failed", LoadError(offline));
            return;
        }
        // The banner held before is replaced only by a load that fills; after a failed one it
        // stays as it was. A new banner starts visible even if the previous one was hidden.
        st.banner = wanted;
        st.banner->loaded = true;
        st.banner->visible = true;
        Raise(st.banners.onLoaded, "banner loaded");
    });
}

void AdNetwork::HideBanner() {
    Record("HideBanner");
    if (auto& banner = state().banner) banner->visible = false;
}

void AdNetwork::DisplayBanner() {
    Record("DisplayBanner");
    if (auto& banner = state().banner) banner->visible = true;
}

void AdNetwork::DestroyBanner() {
    Record("DestroyBanner");
    state().banner.reset();
}

std::optional<BannerState> AdNetwork::Banner() { return state().banner; }

// ---- Callbacks -------------------------------------------------------------------------------

InterstitialCallbacks& AdNetwork::Interstitial() { return state().interstitial; }
RewardedCallbacks& AdNetwork::Rewarded() { return state().rewarded; }
BannerCallbacks& AdNetwork::Banners() { return state().banners; }

// ---- On screen -------------------------------------------------------------------------------

std::optional<OnScreen> AdNetwork::Showing() {
    EnsureService();
    const State& s = state();
    if (!s.showing) return std::nullopt;
    return OnScreen{s.showing->unit, Now() - s.showing->openedAt, s.showing->length, s.showing->rewardEarned};
}

void AdNetwork::Click() {
    EnsureService();
    State& s = state();
    if (s.showing) {
        // Copied now because the show may be over by the time the click is delivered.
        const AdUnit unit = s.showing->unit;
        Schedule(0.0, [unit] {
            if (unit == AdUnit::Interstitial) Raise(state().interstitial.onClicked, "interstitial clicked");
            else Raise(state().rewarded.onClicked, "rewarded clicked");
        });
    } else if (s.banner && s.banner->visible) {
        Schedule(0.0, [] {
            Raise(state().banners.onClicked, "banner clicked");
            Raise(state().banners.onLeftApplication, "banner left the application");
        });
    }
}

void AdNetwork::Close() { EndShow(); }

// ---- Settings and scripts --------------------------------------------------------------------

void AdNetwork::SetSettings(const Settings& settings) {
    State& s = state();
    s.settings = settings;
    // NaN is replaced before clamping, as std::clamp would let it through. A rate of 1.7 becomes
    // 1.0 and -0.2 becomes 0.0.
    s.settings.fillRate = std::clamp(std::isfinite(settings.fillRate) ? settings.fillRate : 1.0, 0.0, 1.0);
    s.settingsChosen = true;
    // Seeding restarts the sequence of draws, even when the seed is unchanged.
    s.random.seed(settings.seed);
}

Settings AdNetwork::CurrentSettings() { return state().settings; }

std::string AdNetwork::SettingsFile() { return engine::Paths::persistentDataPath() + "/ads_settings.json"; }

bool AdNetwork::LoadSettingsFile(const std::string& path) {
    const engine::FileRead read = engine::Files::ReadFile(path);
    if (!read) return false;
    // Text that does not parse becomes a null value, so it takes the same warning path as valid
    // JSON of another kind.
    const engine::Json json = engine::ParseJson(read.data).value_or(engine::Json());
    if (!json.is_object()) {
        engine::Debug::LogWarning("Ad network: the settings file " + path + " is not a JSON object; the defaults stand");
        return false;
    }
    // Works on a copy of the current settings, so absent or rejected keys keep their present
    // values, and finishShowsOnTheirOwn, which has no key, is carried over.
    Settings settings = state().settings;
    // Each setting is a number of seconds (or a share) that must be finite and not negative.
    auto seconds = [&](const char* key, double& field, double most) {
        auto it = json.find(key);
        if (it == json.end()) return;
        // The type test must come first, because get<double>() throws on a string or an object. A
        // load_delay of 4000 exceeds 3600 and is refused with a warning.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 || it->get<double>() > most) {
            engine::Debug::LogWarning(std::string("Ad network: setting \"") + key + "\" in " + path +
                                      " is not a number from 0 to " + std::to_string(most) + "; it keeps its default");
            return;
        }
        field = it->get<double>();
    };
    seconds("fill_rate", settings.fillRate, 1.0);
    seconds("load_delay", settings.loadDelay, 3600.0);
    seconds("open_delay", settings.openDelay, 3600.0);
    seconds("interstitial_length", settings.interstitialLength, 3600.0);
    seconds("rewarded_length", settings.rewardedLength, 3600.0);
    seconds("rewarded_retry_delay", settings.rewardedRetryDelay, 3600.0);
    if (auto it = json.find("seed"); it != json.end()) {
        // The parser marks integers without a minus sign as unsigned, so -1 and 2.5 are refused,
        // as is 4294967296, which would not fit the 32-bit seed.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() <= 0xFFFFFFFFu) settings.seed = it->get<std::uint32_t>();
        else engine::Debug::LogWarning("Ad network: setting \"seed\" in " + path + " is not a whole number from 0; it keeps its default");
    }
    SetSettings(settings);
    return true;
}

void AdNetwork::QueueInterstitialLoads(std::vector<LoadOutcome> outcomes) {
    for (LoadOutcome o : outcomes) state().interstitialLoads.push_back(o);
}
// The first rewarded load takes its outcome inside Init, so a script meant for it must be queued
// before the unit starts. Retries take entries too.
void AdNetwork::QueueRewardedLoads(std::vector<LoadOutcome> outcomes) {
    for (LoadOutcome o : outcomes) state().rewardedLoads.push_back(o);
}
void AdNetwork::QueueBannerLoads(std::vector<LoadOutcome> outcomes) {
    for (LoadOutcome o : outcomes) state().bannerLoads.push_back(o);
}
void AdNetwork::QueueInterstitialShows(std::vector<InterstitialShow> shows) {
    for (const InterstitialShow& show : shows) state().interstitialShows.push_back(show);
}
void AdNetwork::QueueRewardedShows(std::vector<RewardedShow> shows) {
    for (const RewardedShow& show : shows) state().rewardedShows.push_back(show);
}

void AdNetwork::SetAdvertiserId(std::string id) { state().advertiserId = std::move(id); }

// Holds one message per operation; a second call before the first is used replaces it.
void AdNetwork::ThrowOnNext(const std::string& operation, std::string message) {
    state().throwNext[operation] = std::move(message);
}

std::vector<std::string> AdNetwork::Calls() { return state().calls; }
bool AdNetwork::StartedWithKey() { return !state().appKey.empty(); }
std::size_t AdNetwork::PendingAnswers() { return state().pending.size(); }

// ---- Delivery --------------------------------------------------------------------------------

void AdNetwork::Tick() {
    State& s = state();
    // Answers scheduled while this delivery runs wait for the next one.
    const std::uint64_t limit = s.nextSeq;
    const double now = Now();
    while (true) {
        // The search starts afresh each round, since the answer just run may have added entries
        // and invalidated iterators.
        auto& pending = state().pending;
        auto next = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->seq >= limit || it->due > now) continue;
            if (next == pending.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)) next = it;
        }
        if (next == pending.end()) return;
        // The closure is taken out and its entry erased before it runs, because it may grow the
        // queue, and an answer that throws must not be delivered again.
        std::function<void()> fire = std::move(next->fire);
        pending.erase(next);
        try {
            if (fire) fire();
        } catch (const std::exception& e) {
            engine::Debug::LogException(std::string("Ad network: an answer failed: ") + e.what());
        } catch (...) {
            engine::Debug::LogException("Ad network: an answer failed");
        }
    }
}

void AdNetwork::Reset() {
    // This also clears serviceAdded, so the next registration counts as a first one and drops
    // nothing. Removing the service below lets EnsureService register it again.
    state() = State{};
    if (engine::Engine* engine = engine::Engine::Instance(); engine != nullptr && engine->HasService(kServiceName))
        engine::Engine::RemoveService(kServiceName);
}

}  // namespace platform::ads
