// services/AdHelper.h — the game's one entry point to advertisements.
//
//     AdHelper::instance->ShowRewardVideo(RewardType::Continue, [this] { HandleRebornComplete(); },
//                                         [this] { HandleRebornFail(); });
//
// The game's screens ask for rewarded videos through RewardedVideo::Show (RewardedVideo.h), which
// writes the reward context these events read and starts the pacing gap after a watched video.
//     AdHelper::instance->ShowInterstitial([this] { SuccessAds(); }, [this] { SuccessAds(); },
//                                          ClickShowAdsType::IntertitialAds);
//
// The front keeps the ad providers in priority order (here the one provider "Mediation"), turns
// their events into the callers' callbacks, time-outs and fall-through to the next provider, and
// logs the advertisement analytics events with the user-property counters.
//
// What a caller can rely on:
// - Each callback handed to a request runs at most once for that request, and never inside the
//   request call except when no provider can take the request at all (rewarded: the failure
//   callback at once). Provider events that arrive when no request is open call nothing.
// - Rewarded: the watched callback means the reward was earned; the failure callback means no
//   reward (time-out 3 s of scaled time before the video opens, every provider failed to show,
//   the video was closed before its reward). A video that opens after the time-out already failed
//   the request can still reward it, so a caller may see the failure and then the reward; revive
//   handlers check that the run still waits for it. A second request while one is open is dropped
//   without any callback.
// - Interstitial: the success callback runs when the ad closes, the failure callback when no
//   interstitial could be had (the provider is asked again 1, 2, 3 and 4 s after the request, then
//   the request fails; a load failure fails it at once). A show after the failure (the provider
//   kept loading) still calls the success callback when it closes. While an interstitial is on
//   screen the engine's time scale is 0; the front puts back the time scale it replaced when the
//   ad closes or fails to show, before the callback runs (callers may still set 1 themselves).
//   Waits count scaled time, so they stand still while the time scale is 0.
// - Before Initialize, and while a provider's set-up failed, rewarded requests fail at once and
//   interstitial requests fail at the first tick of their wait.
//
// Beside the ads it holds the endless-mode settings (key "EnlessModecf", read on creation) and
// the achievement table rows (key "AchievementConfig", read on start).
//
// One instance (`instance`, `Instance()`) for the whole process; a second one destroys itself.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "services/AdsProvider.h"
#include "services/AnalyticTypes.h"

class UserPropertiesTracker;

namespace Melvaran::Utils {

// What a rewarded advertisement is shown for; feeds the analytics events only.
enum class RewardType : std::int32_t { Ruby = 0, Energy = 1, Continue = 2, MultiplyRewards = 3, Custom = 4 };
// Why an interstitial is asked for ("clickType").
enum class ClickShowAdsType : std::int32_t { IntertitialAds = 0, RewardVideoAds = 1, NoRewardCallIntertitial = 2 };

// "Ruby", "Energy", "Continue", "MultiplyRewards", "Custom"; "" for any other value.
const char* RewardTypeName(RewardType type);
// "Intertitial", "RewardAds", "NoRewardCallIntertitial"; "" for any other value.
const char* ClickShowAdsTypeName(ClickShowAdsType type);

// The endless-mode settings and their text form "Label:1,Label:4,Label:2.5" (items by position:
// on when the whole number is above 0, revive limit, seconds of delay; labels ignored, blanks
// around values allowed).
struct EnlessModeValues {
    bool enlessmodeconfig = false;
    int numrevival = 0;
    float delaytime = 0.0f;
};
struct EnlessModeParse {
    int assigned = 0;   // values assigned, in order (0 to 3)
    std::string error;  // why the rest were not; empty when all three were
};
// Assigns the text's values onto `values` in order. Fewer than three items, or an item without
// ':', assigns nothing; a value that does not parse (or a delay that is not a finite number)
// stops there, keeping the values assigned before it.
EnlessModeParse ApplyEnlessModeText(std::string_view text, EnlessModeValues& values);

// The attribution milestone of a count (1, 5, 10 -> "<prefix>1" ...); empty for other counts.
std::string MilestoneEvent(std::string_view prefix, int count);

class AdHelper : public engine::MonoBehaviour {
public:
    static constexpr const char* kMediation = "Mediation";
    static constexpr const char* kEnlessModeKey = "EnlessModecf";
    static constexpr const char* kDefaultEnlessModeText = "EnableEnlessMode:1,ReviveLimit:4, DelayTime:2";
    static constexpr float kRewardedTimeOut = 3.0f;
    static constexpr float kInterstitialTick = 1.0f;
    static constexpr int NumberRetryIntertitial = 3;
    // The size every banner request asks for.
    static constexpr int kBannerWidth = 350;
    static constexpr int kBannerHeight = 100;

    using Action = std::function<void()>;

    // ---- State, in declared order ----------------------------------------------------------
    std::vector<std::string> adsProviders{kMediation};
    std::map<std::string, std::unique_ptr<AdsProvider>> adsProvidersMap;
    int nInitializedAdsProviders = 0;
    std::vector<AdsProvider*> interstitialProviders;
    int iInterstitalProvider = 0;
    std::vector<AdsProvider*> rewardVideoProviders;
    int iRewardVideoProvider = 0;
    RewardType typeReward = RewardType::Ruby;
    bool openingRewardVideo = false;
    ClickShowAdsType clickShowAdsType = ClickShowAdsType::RewardVideoAds;
    Action onRewardVideoFailed;
    Action onRewardVideoWatched;
    Action onIntertitialFailed;
    Action onIntertitialWatched;
    Action onBannerFailed;
    Action onBannerWatched;

    static inline AdHelper* instance = nullptr;
    static AdHelper* Instance() { return instance; }

    std::string APP_KEY;  // never logged
    std::vector<std::string> achievedlist;
    bool enlessmodeconfig = false;
    int numrevival = 0;
    float delaytime = 0.0f;
    int indexIntertitialAdsRetry = 0;

    // ---- Interfaces ------------------------------------------------------------------------
    // Creates and starts the providers; later calls do nothing. The tracker is not handed on to
    // the providers (the front counts the ad events itself).
    void Initialize(const std::string& appKey, UserPropertiesTracker* tracker);

    void ShowRewardVideo(RewardType type, Action onWatched, Action onFailed);
    void ShowInterstitial(Action successCallback, Action failCallback, ClickShowAdsType type);
    // The data store's start-up preload: the mediation provider loads an interstitial without
    // showing it. Asked before Initialize, it waits until the provider has been set up; a
    // provider that is loading or holds a request already is left alone.
    void PreloadInterstitial();

    void ShowBannerAds(RewardType type, AdsBannerPosition position, Action onWatched, Action onFailed);
    void ShowBannerAdsPlacement(RewardType type, AdsBannerPosition position, const std::string& placement, Action onWatched,
                                Action onFailed);
    void HideBannerAds();
    void DestroyBannerAds() {}

    // Rewarded requests ever passed to a provider; writing logs "video_ad_1/5/10" at those counts.
    int Rewardads() const { return _rewardads; }
    void Rewardads(int value);

    // Endless-mode text, read from the key-value store.
    void EnlessLoad();
    // Writes the default achievement table when there is none, then splits the stored one.
    void loadAchievementConfig();

    // ---- Members kept for the developer tools ----------------------------------------------
    void TestInterstitial();
    void CheckShowIntertitial();
    // After `timeDelay` seconds fails the current interstitial request (and logs
    // "FullAds_Show_NotReady" when it had a failure callback).
    engine::Coroutine TimeOutIntertitialAds(float timeDelay);
    AdsProvider* GetAdsProvider(const std::string& name) const;
    bool IsAdsProviderInitialized(const std::string& name) const;
    bool RewardVideoAvailable() const;
    int RewardVideoProviderCount() const { return static_cast<int>(rewardVideoProviders.size()); }
    bool LoadingRewardVideo() const { return openingRewardVideo; }
    void SkipNextInterstitialTrigger() { skipNextInterstitial = true; }
    bool IsInGamePlayScene() const { return false; }
    bool IsAbleToShowInterstitial() const { return true; }
    static bool CanShowInterstitial() { return true; }
    bool IsBannerReady() const { return true; }

    // ---- Engine callbacks ------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // Provider event handlers.
    void OnAdsProviderInitialized();
    void OnInterstitialRequest();
    void OnInterstitialFailed();
    void OnInterstitialRequestSuccess();
    void OnInterstitialShowSuccess();
    void OnInterstitialShowFailed();
    void OnInterstitialClosed();
    void OnInterstitialRewareded();
    void OnInterstitialClicked();
    void OnRewardVideoOpened();
    void OnRewardVideoClosed();
    void OnRewardedVideoAvailabilityChanged();
    void OnRewardedVideoAdStarted();
    void OnRewardedVideoAdEnded();
    void OnRewardVideoWatched();
    void OnRewardedVideoAdShowFailed();
    void EventVideoAds_Show_NotReady();
    void OnRewardVideoClicked();
    void OnBannerWatched();
    void OnBannerAdLoaded();
    void OnBannerAdClicked();
    void OnBannerAdLoadFailed();

    engine::Coroutine TimeOutVideoReward();
    engine::Coroutine TimeOutIntertitial();
    engine::Coroutine TimeLoadingRewardAds();
    void StopRewardedTimeOut();
    void StopInterstitialWait();
    void RestartInterstitialWait();
    void SubscribeProvider(AdsProvider& provider);

    // The request's callbacks, each run at most once.
    void FailInterstitialRequest();
    void FailRewardedRequest();
    // The time scale an interstitial froze, put back.
    void RestoreTimeScale();

    // Parameters of the ad events: [error] [reward] [clickType] song_id screen level [type].
    AnalyticParams Params(bool video, bool reward, bool clickType, const char* error = nullptr) const;
    void LogAdEvent(const char* name, AnalyticParams params) const;
    void PauseMenuMusic() const;
    UserPropertiesTracker* Tracker() const;

    int _rewardads = 0;
    bool preloadPending_ = false;
    bool interstitialRequestOpen_ = false;  // a ShowInterstitial whose outcome may still come
    bool rewardedRequestOpen_ = false;      // a ShowRewardVideo whose outcome may still come
    bool frozeTimeScale_ = false;
    float savedTimeScale_ = 1.0f;
    engine::CoroutineHandle rewardedTimeOut_;
    engine::CoroutineHandle interstitialWait_;
    engine::CoroutineHandle loadingRewardAds_;
    std::uint64_t interstitialWaitGeneration_ = 0;
    // Written and never read, kept for the tools.
    bool skipNextInterstitial = false;
    double interstitialShownTime = 0.0;
};

}  // namespace Melvaran::Utils
