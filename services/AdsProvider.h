// services/AdsProvider.h — what the advertisement front needs of an ad network.
//
// A provider raises 26 events (each a list of subscribers without arguments) and offers 14
// operations. The front (AdHelper) subscribes to every event and calls only these operations, so
// a second network would only be another subclass. The banner size record and position enum
// travel with it.
//
// Main thread only: providers raise their events from the network's main-thread callbacks.
#pragma once

#include <string>

#include "engine/Coroutine.h"
#include "services/ServiceEvent.h"

class UserPropertiesTracker;

enum class AdsBannerPosition : int { TOP = 1, BOTTOM = 2 };

class AdsBannerSize {
public:
    AdsBannerSize() = default;
    AdsBannerSize(int width, int height) : width(width), height(height), description("CUSTOM") {}
    explicit AdsBannerSize(std::string description) : description(std::move(description)) {}

    int Width() const { return width; }
    int Height() const { return height; }
    const std::string& Description() const { return description; }

    // Named sizes; a provider passes only width and height on, so these mean 0 by 0 there.
    static const AdsBannerSize BANNER;
    static const AdsBannerSize LARGE;
    static const AdsBannerSize RECTANGLE;
    static const AdsBannerSize SMART;

    int width = 0;
    int height = 0;
    std::string description;
};

class AdsProvider {
public:
    AdsProvider() = default;
    virtual ~AdsProvider() = default;
    AdsProvider(const AdsProvider&) = delete;
    AdsProvider& operator=(const AdsProvider&) = delete;

    // ---- Events, in declared order -------------------------------------------------------------
    ServiceEvent<> OnInitialized{"OnInitialized"};
    ServiceEvent<> OnInterstitialRequest{"OnInterstitialRequest"};
    ServiceEvent<> OnInterstitialRequestFailed{"OnInterstitialRequestFailed"};
    ServiceEvent<> OnInterstitialRequestSuccess{"OnInterstitialRequestSuccess"};
    ServiceEvent<> OnInterstitialShowSuccess{"OnInterstitialShowSuccess"};
    ServiceEvent<> OnInterstitialShowFailed{"OnInterstitialShowFailed"};
    ServiceEvent<> OnInterstitialClosed{"OnInterstitialClosed"};
    ServiceEvent<> OnInterstitialRewareded{"OnInterstitialRewareded"};
    ServiceEvent<> OnInterstitialClicked{"OnInterstitialClicked"};
    ServiceEvent<> OnRewardVideoOpened{"OnRewardVideoOpened"};
    ServiceEvent<> OnRewardVideoClosed{"OnRewardVideoClosed"};
    ServiceEvent<> OnRewardedVideoAvailabilityChanged{"OnRewardedVideoAvailabilityChanged"};
    ServiceEvent<> OnRewardedVideoAdStarted{"OnRewardedVideoAdStarted"};
    ServiceEvent<> OnRewardedVideoAdEnded{"OnRewardedVideoAdEnded"};
    ServiceEvent<> OnRewardedVideoAdRewarded{"OnRewardedVideoAdRewarded"};
    ServiceEvent<> OnRewardedVideoAdShowFailed{"OnRewardedVideoAdShowFailed"};
    ServiceEvent<> OnRewardedVideoAdShowNotReady{"OnRewardedVideoAdShowNotReady"};
    ServiceEvent<> OnRewardedVideoAdClicked{"OnRewardedVideoAdClicked"};
    ServiceEvent<> OnBannerOpen{"OnBannerOpen"};
    ServiceEvent<> OnBannerWatched{"OnBannerWatched"};
    ServiceEvent<> OnBannerAdLoaded{"OnBannerAdLoaded"};
    ServiceEvent<> OnBannerAdClicked{"OnBannerAdClicked"};
    ServiceEvent<> OnBannerAdLoadFailed{"OnBannerAdLoadFailed"};
    ServiceEvent<> OnBannerAdLeftApplication{"OnBannerAdLeftApplication"};
    ServiceEvent<> OnBannerAdScreenDismissed{"OnBannerAdScreenDismissed"};
    ServiceEvent<> OnBannerAdScreenPresented{"OnBannerAdScreenPresented"};

    // ---- Operations ----------------------------------------------------------------------------
    virtual std::string Name() const = 0;
    // The set-up, as a routine the caller starts; it raises OnInitialized when done.
    virtual engine::Coroutine Initialize(std::string key, UserPropertiesTracker* userPropertiesTracker) = 0;
    virtual void OnApplicationPaused(bool paused) = 0;
    virtual void OnEnabled() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardVideo() = 0;
    virtual void ShowbannerAds(const AdsBannerSize& size, AdsBannerPosition position) = 0;
    virtual void ShowBannerAdsPlacement(const AdsBannerSize& size, AdsBannerPosition position, const std::string& placement) = 0;
    virtual void HideBannerAds() = 0;
    virtual void DestroyBannerAds() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsRewardVideoReady() = 0;
    virtual bool IsBannerReady() = 0;
    virtual bool IsRewardVideoAvailable() = 0;
};
