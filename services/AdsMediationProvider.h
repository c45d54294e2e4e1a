// services/AdsMediationProvider.h — the ad provider "Mediation", over the ad-mediation network
// (platform/ads/AdNetwork.h).
//
// It keeps its own flags for interstitials: a request either loads to show
// (RequestInterstial(true)) or preloads (RequestInterstial(false)); a request makes at most three
// loads, and every failed load is raised as OnInterstitialRequestFailed, the first one included,
// while the provider keeps trying. While a load runs, ShowInterstitial() is ignored. A close or a
// show failure starts a preload of the next interstitial. Loads that someone else asked the
// network for reach the same handlers.
//
// Every network call that can fail is guarded: a failed rewarded show becomes
// OnRewardedVideoAdShowNotReady, a failed interstitial show OnInterstitialRequestFailed, a failed
// banner request OnBannerAdLoadFailed, a failed set-up leaves the provider unusable (it answers
// false to both readiness questions) and still raises OnInitialized.
//
// The provider subscribes to the network's callbacks when its units start and unsubscribes when
// it is destroyed. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/AdsProvider.h"

class AdsMediationProvider : public AdsProvider {
public:
    static constexpr const char* NAME = "Mediation";
    static constexpr int MAX_INTERSTITIAL_ATTEMPTS = 3;

    AdsMediationProvider() = default;
    ~AdsMediationProvider() override;

    std::string APP_KEY;  // never logged
    bool initialized = false;
    int nInterstitialAttempts = 0;
    bool showingInterstitial = false;
    bool requestingInterstitial = false;
    bool showinRewardVideo = false;
    bool requestingRewardVideo = false;
    bool showingBanner = false;
    bool requestingBanner = false;
    bool isIniBannerAds = false;
    int positionBannerAds = 0;
    bool isInitInterstitialAds = false;
    bool isInitRewardVideoAds = false;

    std::string Name() const override { return NAME; }
    engine::Coroutine Initialize(std::string key, UserPropertiesTracker* userPropertiesTracker) override;
    void OnApplicationPaused(bool paused) override;
    void OnEnabled() override {}
    void ShowInterstitial() override;
    void ShowRewardVideo() override;
    void ShowbannerAds(const AdsBannerSize& size, AdsBannerPosition position) override;
    void ShowBannerAdsPlacement(const AdsBannerSize& size, AdsBannerPosition position, const std::string& placement) override;
    void HideBannerAds() override;
    void DestroyBannerAds() override;
    bool IsInterstitialReady() override { return initialized; }
    bool IsRewardVideoReady() override { return initialized; }
    // Banners have no readiness answer here; it is logged as an error and reads false.
    bool IsBannerReady() override;
    bool IsRewardVideoAvailable() override;

    void ShowReadyInterstitial();
    void RequestInterstial(bool thenShow);
    void InitInterstitialAds();
    void InitRewardVideoAds();
    // Starts the banner unit when banners are on in the settings (`bannerActive`).
    void InitBannerAds(bool bannerActive);
    void RequestRewardVideo(bool thenShow);
    void RequestBanner(bool thenShow);

private:
    void LoadBanner(const AdsBannerSize& size, AdsBannerPosition position, const std::string* placement);

    // Network subscriptions to undo on destruction, as (callback list, id) removers.
    std::vector<std::function<void()>> unsubscribe_;
};
