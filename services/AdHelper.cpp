/*
 * Runs the game's advertisement requests: it starts the providers, passes show calls to the first
 * usable one and turns provider events into callbacks, analytics and counters. Initialize
 * subscribes to the events, and the interstitial and rewarded lists that the show calls read are
 * filled once all providers have reported. Each kind of request has one stored pair of callbacks,
 * and a callback is moved out of its slot before it runs, so it runs at most once. Coroutines end
 * requests whose provider stays silent, and an interstitial on screen freezes the engine time
 * scale until it closes or fails.
 */
#include "services/AdHelper.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Development.h"
#include "data/Data.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "data/MenuHub.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "services/AdsMediationProvider.h"
#include "services/AnalyticService.h"
#include "services/AnalyticsEventConst.h"
#include "services/RemoteConfigController.h"
#include "services/UserPropertiesTracker.h"

namespace Melvaran::Utils {
namespace {

using engine::PlayerPrefs;
using Ev = AnalyticsEventConst;

void Trace(const std::string& text) { Development::Log(text, engine::LogType::Log); }

using engine::text::Split;

// The endless-mode values: blanks around them and one leading '+' are allowed; the delay is a
// plain decimal (no exponent).
constexpr engine::text::NumberForm kEnlessNumber{.blanks = true, .plusSign = true, .exponent = false};

// Calling an empty std::function throws, and a slot is empty once its callback has been taken, so
// the stored callbacks are run through here.
void Run(const AdHelper::Action& action) {
    if (action) action();
}

}  // namespace

// These strings are sent as the "reward" analytics parameter, so changing one changes the reported
// data. A value outside the enum gives an empty string.
const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Ruby: return "Ruby";
        case RewardType::Energy: return "Energy";
        case RewardType::Continue: return "Continue";
        case RewardType::MultiplyRewards: return "MultiplyRewards";
        case RewardType::Custom: return "Custom";
    }
    return "";
}

// The result is sent as "clickType" and does not match the enumerator names: RewardVideoAds, for
// example, is reported as "RewardAds".
const char* ClickShowAdsTypeName(ClickShowAdsType type) {
    switch (type) {
        case ClickShowAdsType::IntertitialAds: return "Intertitial";
        case ClickShowAdsType::RewardVideoAds: return "RewardAds";
        case ClickShowAdsType::NoRewardCallIntertitial: return "NoRewardCallIntertitial";
    }
    return "";
}

// Takes the values by position; the text before each ':' is not looked at, and items after the
// third are ignored. Values are written one by one, so an error keeps those already read:
// "a:1,b:2,c:x" turns the switch on, sets the limit to 2, leaves the delay alone and returns
// assigned = 2 with an error.
EnlessModeParse ApplyEnlessModeText(std::string_view text, EnlessModeValues& values) {
    EnlessModeParse result;
    const std::vector<std::string_view> items = Split(text, ',');
    if (items.size() < 3) {
        result.error = "fewer than three items";
        return result;
    }
    std::string_view pieces[3];
    // All three pieces are cut out before any value is written, so an item without ':' leaves
    // `values` untouched. Text after a second ':' in an item is dropped.
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::string_view> parts = Split(items[i], ':');
        if (parts.size() < 2) {
            result.error = "item " + std::to_string(i + 1) + " has no ':'";
            return result;
        }
        pieces[i] = parts[1];
    }
    const std::optional<int> on = engine::text::ParseInt(pieces[0], kEnlessNumber);
    if (!on) {
        result.error = "the endless switch is not a whole number";
        return result;
    }
    // Any number above 0 turns the mode on; 0 and negative numbers turn it off.
    values.enlessmodeconfig = *on > 0;
    result.assigned = 1;
    const std::optional<int> revives = engine::text::ParseInt(pieces[1], kEnlessNumber);
    if (!revives) {
        result.error = "the revive limit is not a whole number";
        return result;
    }
    values.numrevival = *revives;
    result.assigned = 2;
    const std::optional<float> delay = engine::text::ParseFloat(pieces[2], kEnlessNumber);
    if (!delay) {
        result.error = "the delay is not a decimal number";
        return result;
    }
    values.delaytime = *delay;
    result.assigned = 3;
    return result;
}

std::string MilestoneEvent(std::string_view prefix, int count) {
    // A count of 5 with the prefix "video_ad_" gives "video_ad_5"; a count of 4 gives an empty
    // string, which Rewardads takes as nothing to log.
    if (count != 1 && count != 5 && count != 10) return {};
    return std::string(prefix) + std::to_string(count);
}

// ---- Creation and start ------------------------------------------------------------------------

void AdHelper::Awake() {
    // The first component to wake becomes the shared instance and its game object outlives scene
    // changes. A later one destroys only itself, not the object it sits on.
    if (instance == nullptr) {
        instance = this;
        engine::Object::DontDestroyOnLoad(gameObject());
        // The hook looks `instance` up when it is called and captures nothing, so it never holds a
        // pointer to a destroyed helper.
        database::interstitialPreloader = [] {
            if (instance) instance->PreloadInterstitial();
        };
    } else if (instance != this) {
        engine::Object::Destroy(this);
    }
    if (PlayerPrefs::HasKey(kEnlessModeKey)) {
        EnlessLoad();
    } else {
        // On a first start the default text is stored for later starts, while the values for this
        // one are set directly and not parsed. A change of the defaults therefore has to be made
        // in both places.
        PlayerPrefs::SetString(kEnlessModeKey, kDefaultEnlessModeText);
        enlessmodeconfig = true;
        numrevival = 1;
        delaytime = 2.0f;
    }
}

void AdHelper::Start() { loadAchievementConfig(); }

void AdHelper::OnDestroy() {
    // A duplicate that removed itself in Awake also ends up here, and it must not clear the live
    // instance or its preload hook.
    if (instance != this) return;
    instance = nullptr;
    database::interstitialPreloader = nullptr;
    // An ad that never closed must not leave the game frozen.
    RestoreTimeScale();
}

void AdHelper::EnlessLoad() {
    const std::string text = PlayerPrefs::GetString(kEnlessModeKey);
    // The parse starts from the current members, so a value the text fails to supply keeps what it
    // had.
    EnlessModeValues values{enlessmodeconfig, numrevival, delaytime};
    const EnlessModeParse parse = ApplyEnlessModeText(text, values);
    enlessmodeconfig = values.enlessmodeconfig;
    numrevival = values.numrevival;
    delaytime = values.delaytime;
    if (!parse.error.empty())
        engine::Debug::LogWarning("AdHelper: stored \"" + std::string(kEnlessModeKey) + "\" \"" + text + "\": " + parse.error +
                                  "; " + std::to_string(parse.assigned) + " of 3 endless-mode values taken");
}

void AdHelper::loadAchievementConfig() {
    if (!PlayerPrefs::HasKey(Data::AchievementConfig))
        PlayerPrefs::SetString(Data::AchievementConfig, RemoteConfigController::kAchievementFallback);
    const std::string table = PlayerPrefs::GetString(Data::AchievementConfig);
    // Cleared first so that a repeated call replaces the rows and does not append to them.
    achievedlist.clear();
    for (std::string_view row : Split(table, ',')) achievedlist.emplace_back(row);
}

void AdHelper::OnApplicationPause(bool paused) {
    // Both pausing and resuming are passed on. Before Initialize the map is empty and nothing
    // happens.
    for (auto& [name, provider] : adsProvidersMap) provider->OnApplicationPaused(paused);
}

// ---- Providers ---------------------------------------------------------------------------------

void AdHelper::Initialize(const std::string& appKey, UserPropertiesTracker* tracker) {
    // Once a provider exists, further calls do nothing. If the configured names lack the mediation
    // provider the map stays empty, and a later call runs through again.
    if (!adsProvidersMap.empty()) return;
    if (std::find(adsProviders.begin(), adsProviders.end(), kMediation) != adsProviders.end())
        adsProvidersMap[kMediation] = std::make_unique<AdsMediationProvider>();
    nInitializedAdsProviders = 0;
    // A request made before the providers existed keeps its wait: an interstitial wait that is
    // running asks the new provider at its next tick.
    APP_KEY = appKey;
    for (auto& [name, provider] : adsProvidersMap) {
        // The handlers are attached before the coroutine starts; a provider that finishes at once
        // would otherwise report its initialization to nobody, and the lists would stay empty.
        SubscribeProvider(*provider);
        StartCoroutine(provider->Initialize(appKey, nullptr));
    }
}

// Called once per provider, from Initialize. A second subscription would run each handler twice
// per event and double the analytics and the counters. The handlers hold a raw `this`, while the
// providers themselves are owned by this object's map.
void AdHelper::SubscribeProvider(AdsProvider& p) {
    p.OnInitialized.Add([this] { OnAdsProviderInitialized(); });
    p.OnInterstitialRequest.Add([this] { OnInterstitialRequest(); });
    p.OnInterstitialRequestFailed.Add([this] { OnInterstitialFailed(); });
    p.OnInterstitialRequestSuccess.Add([this] { OnInterstitialRequestSuccess(); });
    p.OnInterstitialShowSuccess.Add([this] { OnInterstitialShowSuccess(); });
    p.OnInterstitialShowFailed.Add([this] { OnInterstitialShowFailed(); });
    p.OnInterstitialClosed.Add([this] { OnInterstitialClosed(); });
    p.OnInterstitialRewareded.Add([this] { OnInterstitialRewareded(); });
    p.OnInterstitialClicked.Add([this] { OnInterstitialClicked(); });
    p.OnRewardVideoOpened.Add([this] { OnRewardVideoOpened(); });
    p.OnRewardVideoClosed.Add([this] { OnRewardVideoClosed(); });
    p.OnRewardedVideoAvailabilityChanged.Add([this] { OnRewardedVideoAvailabilityChanged(); });
    p.OnRewardedVideoAdStarted.Add([this] { OnRewardedVideoAdStarted(); });
    p.OnRewardedVideoAdEnded.Add([this] { OnRewardedVideoAdEnded(); });
    p.OnRewardedVideoAdRewarded.Add([this] { OnRewardVideoWatched(); });
    p.OnRewardedVideoAdShowFailed.Add([this] { OnRewardedVideoAdShowFailed(); });
    p.OnRewardedVideoAdShowNotReady.Add([this] { EventVideoAds_Show_NotReady(); });
    p.OnRewardedVideoAdClicked.Add([this] { OnRewardVideoClicked(); });
    p.OnBannerOpen.Add([] {});
    p.OnBannerWatched.Add([this] { OnBannerWatched(); });
    p.OnBannerAdLoaded.Add([this] { OnBannerAdLoaded(); });
    p.OnBannerAdClicked.Add([this] { OnBannerAdClicked(); });
    p.OnBannerAdLoadFailed.Add([this] { OnBannerAdLoadFailed(); });
    p.OnBannerAdLeftApplication.Add([] {});
    p.OnBannerAdScreenDismissed.Add([] {});
    p.OnBannerAdScreenPresented.Add([] {});
}

void AdHelper::OnAdsProviderInitialized() {
    ++nInitializedAdsProviders;
    // With two providers the first report raises the count to 1 and returns; the second raises it
    // to 2 and the lists are built. Until then the show calls find empty lists.
    if (nInitializedAdsProviders < static_cast<int>(adsProvidersMap.size())) return;
    interstitialProviders.clear();
    rewardVideoProviders.clear();
    // Walking the configured names, not the map, keeps the configured order, and that order
    // decides which provider is front() and so asked first. The lists hold plain pointers into the
    // map, which keeps ownership.
    for (const std::string& name : adsProviders) {
        auto it = adsProvidersMap.find(name);
        if (it == adsProvidersMap.end()) {
            Trace("Ads - Ads provider " + name + " won't be used");
            continue;
        }
        if (it->second->IsInterstitialReady()) interstitialProviders.push_back(it->second.get());
        if (it->second->IsRewardVideoReady()) rewardVideoProviders.push_back(it->second.get());
    }
    if (preloadPending_) {
        // Reset before the call, because PreloadInterstitial sets the flag again when it still
        // cannot act.
        preloadPending_ = false;
        PreloadInterstitial();
    }
}

void AdHelper::PreloadInterstitial() {
    auto* mediation = dynamic_cast<AdsMediationProvider*>(GetAdsProvider(kMediation));
    // Too early, or no mediation provider: the wish is remembered, and OnAdsProviderInitialized
    // repeats it once the last provider has reported.
    if (mediation == nullptr || nInitializedAdsProviders < static_cast<int>(adsProvidersMap.size())) {
        preloadPending_ = true;
        return;
    }
    // A preload that meets a running request or an ad on screen is dropped, not marked pending, so
    // nothing repeats it later.
    if (!mediation->initialized || mediation->requestingInterstitial || mediation->showingInterstitial) return;
    mediation->RequestInterstial(false);
}

// The pointer stays owned by the map; an unknown name gives null.
AdsProvider* AdHelper::GetAdsProvider(const std::string& name) const {
    auto it = adsProvidersMap.find(name);
    return it == adsProvidersMap.end() ? nullptr : it->second.get();
}

bool AdHelper::IsAdsProviderInitialized(const std::string& name) const {
    AdsProvider* provider = GetAdsProvider(name);
    // Only the interstitial side is asked, so the answer says nothing about rewarded videos.
    return provider != nullptr && provider->IsInterstitialReady();
}

bool AdHelper::RewardVideoAvailable() const {
    // Being in the list means the provider was ready when the lists were built; whether a video
    // can be shown is asked afresh on each call. The answer is false while the list is empty.
    return std::any_of(rewardVideoProviders.begin(), rewardVideoProviders.end(),
                       [](AdsProvider* p) { return p->IsRewardVideoAvailable(); });
}

// ---- Analytics ---------------------------------------------------------------------------------

AnalyticParams AdHelper::Params(bool video, bool reward, bool clickType, const char* error) const {
    // The flags choose the optional parameters, while song, screen and level are always set.
    // Without a database the song and level are sent as empty strings.
    AnalyticParams params;
    if (error != nullptr) params.Set("error", std::string(error));
    if (reward) params.Set("reward", std::string(RewardTypeName(typeReward)));
    if (clickType) params.Set("clickType", std::string(ClickShowAdsTypeName(clickShowAdsType)));
    std::string songId;
    std::string level;
    // Interstitial events always name the result screen. Video events take the screen from the
    // database, where it has to be set before the request is made.
    std::string screen = video ? std::string() : std::string("result_game");
    std::string type;
    if (const database* store = database::Instance) {
        const DataConfig& config = store->dataConfig;
        const int index = config.lastSongPlay;
        if (config.IsSelectMySong) songId = "local_song";
        else if (index >= 0 && index < static_cast<int>(store->dataBaseSong.data.size()))
            songId = store->dataBaseSong.data[static_cast<std::size_t>(index)].Name_Song;
        // The level is the index counted from 1: index 4 gives "5", or "5a" when one of the
        // player's own songs is selected. Widening before the addition keeps the largest int from
        // overflowing.
        level = std::to_string(static_cast<long long>(index) + 1) + (config.IsSelectMySong ? "a" : "");
        if (video) screen = store->SourceRewardads;
        type = store->TypeReward;
    }
    params.Set("song_id", songId);
    params.Set("screen", screen);
    params.Set("level", level);
    if (video) params.Set("type", type);
    return params;
}

void AdHelper::LogAdEvent(const char* name, AnalyticParams params) const {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(name, std::move(params), ANALYTIC_MODULE::CLOUD);
}

void AdHelper::Rewardads(int value) {
    _rewardads = value;
    // The event name doubles as its parameter key: a count of 5 logs "video_ad_5" with the
    // parameter "video_ad_5" = 5.
    const std::string event = MilestoneEvent("video_ad_", value);
    if (event.empty()) return;
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(event, AnalyticParams{{event, int32_t{value}}}, ANALYTIC_MODULE::ATTRIBUTION);
}

UserPropertiesTracker* AdHelper::Tracker() const { return UserPropertiesTracker::instance; }

// Each ad event with a user-property counter bumps it.
#define TRACK(call)                                                      \
    do {                                                                 \
        if (UserPropertiesTracker* tracker = Tracker()) tracker->call(); \
    } while (false)

// The callers resume it in their callbacks.
void AdHelper::PauseMenuMusic() const {
    if (MenuHub* menu = MenuHub::Current)
        if (engine::AudioSource* music = menu->audioBG.get()) music->Pause();
}

// ---- Rewarded videos ---------------------------------------------------------------------------

void AdHelper::ShowRewardVideo(RewardType type, Action onWatched, Action onFailed) {
    clickShowAdsType = ClickShowAdsType::RewardVideoAds;
    LogAdEvent(Ev::VideoAds_Show_Ready, Params(true, false, false));
    // While a video request is open a second one is dropped without running either of its
    // callbacks, and the first request's callbacks and reward type stay in place.
    if (openingRewardVideo) return;
    onRewardVideoFailed = std::move(onFailed);
    onRewardVideoWatched = std::move(onWatched);
    typeReward = type;
    if (rewardVideoProviders.empty()) {
        Trace("Ads - There is no rewarded video provider");
        FailRewardedRequest();
        return;
    }
    LogAdEvent(Ev::VideoAds_Request, Params(true, false, false));
    // Set before the provider is asked, since it may answer inside the call, and the reward, close
    // and final failure handlers act only while this flag is true.
    openingRewardVideo = true;
    LogAdEvent(Ev::VideoAds_Click, Params(true, true, false));
    TRACK(AddRewardVideoClickCount);
    iRewardVideoProvider = 0;
    rewardVideoProviders.front()->ShowRewardVideo();
    // An older time-out is replaced, so only the newest request is timed. If the provider already
    // failed inside the call above, the timer later finds the flag false and ends quietly.
    StopRewardedTimeOut();
    rewardedTimeOut_ = StartCoroutine(TimeOutVideoReward());
    // Counts videos asked for, not videos watched. The total is stored, so it continues across
    // sessions, and an absent key makes this the first.
    Rewardads(PlayerPrefs::GetInt(Data::rewardadscount, 0) + 1);
    PlayerPrefs::SetInt(Data::rewardadscount, Rewardads());
}

engine::Coroutine AdHelper::TimeOutVideoReward() {
    co_await engine::WaitForSeconds(kRewardedTimeOut);
    // The wait is over, so the handle is dropped before any callback runs; StopRewardedTimeOut
    // then has nothing to stop, where it would otherwise stop the coroutine it was called from.
    rewardedTimeOut_ = {};
    Trace(std::string("Ads - Loading rewarded video time out ") + (openingRewardVideo ? "open" : "closed"));
    // The request was settled while this waited, so there is nothing left to fail.
    if (!openingRewardVideo) co_return;
    if (onRewardVideoFailed) {
        FailRewardedRequest();
        LogAdEvent(Ev::VideoAds_Request_Failed, Params(true, false, false));
    }
    openingRewardVideo = false;
}

void AdHelper::StopRewardedTimeOut() {
    if (rewardedTimeOut_) StopCoroutine(rewardedTimeOut_);
    rewardedTimeOut_ = {};
}

void AdHelper::FailRewardedRequest() {
    // A moved-from std::function is left in an unspecified state, hence the explicit null.
    // Emptying the slot before the call means a second failure of the same request finds nothing
    // to run.
    Action failed = std::move(onRewardVideoFailed);
    onRewardVideoFailed = nullptr;
    Run(failed);
}

void AdHelper::OnRewardVideoOpened() {
    // A slow video can open after the time-out has cleared the flag. Setting it again lets
    // OnRewardVideoWatched still run the watched callback, which the time-out leaves in its slot.
    openingRewardVideo = true;
    // Without this a video longer than the time-out would be failed while it is being watched.
    StopRewardedTimeOut();
    LogAdEvent(Ev::VideoAds_Show, Params(true, true, true));
    TRACK(AddRewardVideoShowCount);
    PauseMenuMusic();
}

void AdHelper::OnRewardVideoClosed() {
    StopRewardedTimeOut();
    // Closed while the request still waited for its reward: the viewer left early, no reward.
    if (openingRewardVideo) {
        // A reward that came first has already cleared the flag, so closing after a full view
        // skips this block. The order matters: a reward reported after the close finds the flag
        // false and is ignored.
        openingRewardVideo = false;
        onRewardVideoWatched = nullptr;
        FailRewardedRequest();
    }
}

void AdHelper::OnRewardedVideoAvailabilityChanged() { Trace("Ads - rewarded video availability changed"); }

void AdHelper::OnRewardedVideoAdStarted() {
    LogAdEvent(Ev::VideoAds_Show, Params(true, true, true));
    TRACK(AddRewardVideoShowCount);
    PauseMenuMusic();
}

void AdHelper::OnRewardedVideoAdEnded() {
    StopRewardedTimeOut();
    LogAdEvent(Ev::VideoAds_End, Params(true, false, false));
}

void AdHelper::OnRewardVideoWatched() {
    // The provider's name is read by this index below. The index stands past the end once each
    // provider has failed to show, and at any value when the list is empty.
    if (iRewardVideoProvider < 0 || iRewardVideoProvider >= static_cast<int>(rewardVideoProviders.size())) return;
    Trace("Ads - on reward video watched " + rewardVideoProviders[static_cast<std::size_t>(iRewardVideoProvider)]->Name());
    StopRewardedTimeOut();
    // A second reward event for the same video stops here, because the first one cleared the flag.
    if (!openingRewardVideo) return;
    openingRewardVideo = false;
    // The flag and both slots are cleared before the reward runs, so a new video requested inside
    // the callback is accepted and keeps the callbacks it stores.
    Action watched = std::move(onRewardVideoWatched);
    onRewardVideoWatched = nullptr;
    onRewardVideoFailed = nullptr;
    // The reward is granted first; the event then carries the context as the grant left it.
    Run(watched);
    LogAdEvent(Ev::VideoAds_Finish, Params(true, true, true));
    TRACK(AddRewardVideoFinishCount);
}

void AdHelper::OnRewardedVideoAdShowFailed() {
    if (iRewardVideoProvider < 0 || iRewardVideoProvider >= static_cast<int>(rewardVideoProviders.size())) return;
    Trace("Ads - Cannot open rewarded video from " + rewardVideoProviders[static_cast<std::size_t>(iRewardVideoProvider)]->Name());
    // Moves on through the list: with two providers, a failure at index 0 tries index 1, and a
    // failure there makes the index 2 and ends the request.
    ++iRewardVideoProvider;
    if (iRewardVideoProvider < static_cast<int>(rewardVideoProviders.size())) {
        AdsProvider* next = rewardVideoProviders[static_cast<std::size_t>(iRewardVideoProvider)];
        Trace("Ads - Try to open rewarded video from " + next->Name());
        next->ShowRewardVideo();
        return;
    }
    // The time-out may already have ended the request, and then there is no failure left to
    // report.
    if (!openingRewardVideo) return;
    LogAdEvent(Ev::VideoAds_Show_Failed, Params(true, false, false));
    openingRewardVideo = false;
    onRewardVideoWatched = nullptr;
    FailRewardedRequest();
}

void AdHelper::EventVideoAds_Show_NotReady() { LogAdEvent(Ev::VideoAds_Show_NotReady, Params(true, false, false)); }

void AdHelper::OnRewardVideoClicked() {
    LogAdEvent(Ev::VideoAds_Click, Params(true, true, false));
    TRACK(AddRewardVideoClickCount);
}

// ---- Interstitials -----------------------------------------------------------------------------

void AdHelper::ShowInterstitial(Action successCallback, Action failCallback, ClickShowAdsType type) {
    Trace("Ads - Trigger interstitial");
    LogAdEvent(Ev::FullAds_Show_Ready, Params(false, false, false));
    clickShowAdsType = type;
    onIntertitialFailed = std::move(failCallback);
    onIntertitialWatched = std::move(successCallback);
    indexIntertitialAdsRetry = 0;
    // The wait starts before the provider is asked, so that an answer given inside
    // ShowInterstitial below finds a wait to stop.
    RestartInterstitialWait();
    // The failure is not reported here: the wait started above fails the request at its first
    // tick, unless a provider has become available by then, in which case it is asked.
    if (interstitialProviders.empty()) {
        Trace("Ads - There is no interstitial provider");
        return;
    }
    LogAdEvent(Ev::FullAds_Click, Params(false, false, false));
    TRACK(AddInterstitialClickCount);
    LogAdEvent(Ev::FullAds_Request, Params(false, false, false));
    iInterstitalProvider = 0;
    interstitialProviders.front()->ShowInterstitial();
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Ev::fullads_user_all_show, std::nullopt, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
}

void AdHelper::RestartInterstitialWait() {
    StopInterstitialWait();
    interstitialWait_ = StartCoroutine(TimeOutIntertitial());
}

void AdHelper::StopInterstitialWait() {
    // A handler can end the wait from inside the provider call that the wait itself makes. The
    // changed number tells that coroutine, once the call returns, that it is no longer the current
    // one.
    ++interstitialWaitGeneration_;
    if (interstitialWait_) StopCoroutine(interstitialWait_);
    interstitialWait_ = {};
}

// Asks the first provider again at each tick until an event stops the wait or the tries run out.
// If NumberRetryIntertitial were 3, ticks 1 to 3 would ask and go on, and tick 4 would ask once
// more and then fail the request.
engine::Coroutine AdHelper::TimeOutIntertitial() {
    const std::uint64_t generation = interstitialWaitGeneration_;
    while (true) {
        co_await engine::WaitForSeconds(kInterstitialTick);
        iInterstitalProvider = 0;
        ++indexIntertitialAdsRetry;
        if (interstitialProviders.empty()) {
            interstitialWait_ = {};
            FailInterstitialRequest();
            co_return;
        }
        interstitialProviders.front()->ShowInterstitial();
        // The ask may have ended this wait (a provider that fails inside the call).
        if (generation != interstitialWaitGeneration_) co_return;
        if (indexIntertitialAdsRetry <= NumberRetryIntertitial) continue;
        LogAdEvent(Ev::FullAds_Show_NotReady, Params(false, false, false));
        indexIntertitialAdsRetry = 0;
        // Cleared before the callback, which may call ShowInterstitial and store a new wait in
        // this handle; clearing it afterwards would lose that one.
        interstitialWait_ = {};
        FailInterstitialRequest();
        co_return;
    }
}

// Does nothing when the slot is empty, so several failure events run the callback once. The
// watched callback is left alone; OnInterstitialShowFailed clears it itself.
void AdHelper::FailInterstitialRequest() {
    Action failed = std::move(onIntertitialFailed);
    onIntertitialFailed = nullptr;
    Run(failed);
}

void AdHelper::RestoreTimeScale() {
    // The flag says that this object changed the scale. Without the test, a failure that came
    // before any freeze would overwrite the game's current speed with an old saved value.
    if (!frozeTimeScale_) return;
    frozeTimeScale_ = false;
    engine::Time::timeScale = savedTimeScale_;
}

void AdHelper::OnInterstitialRequest() {
    LogAdEvent(Ev::FullAds_Request_Failed, Params(false, false, false, "Request fail"));
}

void AdHelper::OnInterstitialFailed() {
    Trace("Ads - Cannot open interstitial from ");
    StopInterstitialWait();
    ++iInterstitalProvider;
    const int count = static_cast<int>(interstitialProviders.size());
    if (iInterstitalProvider > count) {
        FailInterstitialRequest();
        return;
    }
    if (iInterstitalProvider < count && interstitialProviders[static_cast<std::size_t>(iInterstitalProvider)] != nullptr) {
        AdsProvider* next = interstitialProviders[static_cast<std::size_t>(iInterstitalProvider)];
        Trace("Ads - Try to open interstitial from " + next->Name());
        next->ShowInterstitial();
    } else {
        Trace("Ads - Opening interstitial completely failed");
    }
    if (onIntertitialFailed) {
        FailInterstitialRequest();
        LogAdEvent(Ev::FullAds_Show_NotReady, Params(false, false, false));
    }
}

void AdHelper::OnInterstitialRequestSuccess() { LogAdEvent(Ev::FullAds_Request_Success, Params(false, false, false)); }

void AdHelper::OnInterstitialShowSuccess() {
    // Ends the retries, which would otherwise ask for another ad while this one is on screen.
    StopInterstitialWait();
    LogAdEvent(Ev::FullAds_Show, Params(false, false, true));
    TRACK(AddInterstitialShowCount);
    // Only the first show event saves the scale. If the game ran at 1.25, a second event would
    // otherwise save the 0 set below, and closing the ad would leave the game frozen.
    if (!frozeTimeScale_) {
        savedTimeScale_ = engine::Time::timeScale;
        frozeTimeScale_ = true;
    }
    engine::Time::timeScale = 0.0f;
}

void AdHelper::OnInterstitialShowFailed() {
    StopInterstitialWait();
    LogAdEvent(Ev::FullAds_Show_Failed, Params(false, false, false));
    // Has an effect only if the ad had already frozen the game. It comes before the failure
    // callback, which then finds the normal speed.
    RestoreTimeScale();
    // The loaded ad could not be shown: the request ends here, as a failure.
    onIntertitialWatched = nullptr;
    FailInterstitialRequest();
}

void AdHelper::OnInterstitialClosed() {
    StopInterstitialWait();
    LogAdEvent(Ev::FullAds_Finish, Params(false, false, true));
    TRACK(AddInterstitialFinishCount);
    // Holds the moment of closing, not of showing, in real time, because the scaled clock stands
    // still while the ad is up.
    interstitialShownTime = engine::Time::realtimeSinceStartup;
    // Restored before the callback runs; done afterwards, it would overwrite a time scale that the
    // callback sets.
    RestoreTimeScale();
    Action watched = std::move(onIntertitialWatched);
    onIntertitialWatched = nullptr;
    onIntertitialFailed = nullptr;
    Run(watched);
}

void AdHelper::OnInterstitialRewareded() { Trace("Ads - interstitial rewarded"); }

void AdHelper::OnInterstitialClicked() {
    LogAdEvent(Ev::FullAds_Click, Params(false, false, false));
    TRACK(AddInterstitialClickCount);
}

void AdHelper::TestInterstitial() {
    if (interstitialProviders.empty()) {
        Trace("Ads - There is no interstitial provider");
        return;
    }
    // Skips the callbacks, wait and click analytics of ShowInterstitial, but the provider's events
    // still reach the usual handlers.
    interstitialProviders.front()->ShowInterstitial();
}

void AdHelper::CheckShowIntertitial() {
    for (AdsProvider* provider : interstitialProviders) {
        if (provider->IsInterstitialReady()) {
            ShowInterstitial(onRewardVideoWatched, onRewardVideoFailed, ClickShowAdsType::NoRewardCallIntertitial);
        } else {
            if (loadingRewardAds_) StopCoroutine(loadingRewardAds_);
            loadingRewardAds_ = StartCoroutine(TimeLoadingRewardAds());
        }
    }
}

engine::Coroutine AdHelper::TimeOutIntertitialAds(float timeDelay) {
    co_await engine::WaitForSeconds(timeDelay);
    if (!onIntertitialFailed) co_return;
    FailInterstitialRequest();
    LogAdEvent(Ev::FullAds_Show_NotReady, Params(false, false, false));
}

engine::Coroutine AdHelper::TimeLoadingRewardAds() {
    co_await engine::WaitForSeconds(10.0f);
    loadingRewardAds_ = {};
    Trace("Ads - Loading rewarded video time out 20 ");
    // An open rewarded request keeps its place in the provider list, which the lines below would
    // set back to 0.
    if (openingRewardVideo || rewardVideoProviders.empty()) co_return;
    LogAdEvent(Ev::VideoAds_Click, Params(true, true, false));
    TRACK(AddRewardVideoClickCount);
    iRewardVideoProvider = 0;
    rewardVideoProviders.front()->ShowRewardVideo();
}

// ---- Banners -----------------------------------------------------------------------------------

void AdHelper::ShowBannerAds(RewardType type, AdsBannerPosition position, Action onWatched, Action onFailed) {
    onBannerWatched = std::move(onWatched);
    onBannerFailed = std::move(onFailed);
    iRewardVideoProvider = 0;
    // Banners use the rewarded-video list, so none can be shown before that is filled. An empty
    // list is treated as a failed load, and onFailed runs before this method returns.
    if (rewardVideoProviders.empty()) {
        Trace("Ads - There is no banner provider");
        OnBannerAdLoadFailed();
        return;
    }
    rewardVideoProviders.front()->ShowbannerAds(AdsBannerSize(kBannerWidth, kBannerHeight), position);
}

// Works like ShowBannerAds and also hands the provider a placement name. Both share one pair of
// callbacks, so the later call replaces what the earlier one stored.
void AdHelper::ShowBannerAdsPlacement(RewardType type, AdsBannerPosition position, const std::string& placement,
                                      Action onWatched, Action onFailed) {
    onBannerWatched = std::move(onWatched);
    onBannerFailed = std::move(onFailed);
    iRewardVideoProvider = 0;
    if (rewardVideoProviders.empty()) {
        Trace("Ads - There is no banner provider");
        OnBannerAdLoadFailed();
        return;
    }
    rewardVideoProviders.front()->ShowBannerAdsPlacement(AdsBannerSize(kBannerWidth, kBannerHeight), position, placement);
}

void AdHelper::HideBannerAds() {
    // Each listed provider is told to hide, since nothing here records which one has a banner up.
    for (AdsProvider* provider : rewardVideoProviders) provider->HideBannerAds();
}

void AdHelper::OnBannerWatched() {
    // Watching ends the banner request: both slots are emptied, so a later load failure has no
    // callback to run.
    Action watched = std::move(onBannerWatched);
    onBannerWatched = nullptr;
    onBannerFailed = nullptr;
    Run(watched);
}

void AdHelper::OnBannerAdLoaded() {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Ev::bannerads_show, std::nullopt, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
    // A loaded banner is only counted; its callbacks stay stored until it is watched or a load
    // fails.
    TRACK(AddBannerAdsShowCount);
}

void AdHelper::OnBannerAdClicked() {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Ev::bannerads_click, std::nullopt, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
    TRACK(AddBannerAdsClickCount);
}

void AdHelper::OnBannerAdLoadFailed() {
    // Also called directly by the show methods when there is no provider. Both slots are empty
    // before the callback runs, so it can ask for another banner without losing the new callbacks.
    Action failed = std::move(onBannerFailed);
    onBannerFailed = nullptr;
    onBannerWatched = nullptr;
    Run(failed);
}

}  // namespace Melvaran::Utils
