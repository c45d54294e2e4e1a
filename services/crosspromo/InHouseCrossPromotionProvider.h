// services/crosspromo/InHouseCrossPromotionProvider.h — what the cross-promotion client needs of a
// promotion provider.
//
// A provider raises its sixteen events as its plugin reports; the client chains its own handlers
// onto them when it activates. Initialize() is a routine the client starts on its own component.
#pragma once

#include <string>

#include "engine/Coroutine.h"
#include "services/ServiceEvent.h"

namespace Melvaran::CrossPromotion {

class InHouseCrossPromotionProvider {
public:
    virtual ~InHouseCrossPromotionProvider() = default;

    ServiceEvent<> OnInitIntertitialAds{"OnInitIntertitialAds"};
    ServiceEvent<> OnInterstitialRequest{"OnInterstitialRequest"};
    ServiceEvent<> OnInterstitialRequestFailed{"OnInterstitialRequestFailed"};
    ServiceEvent<> OnInterstitialRequestSuccess{"OnInterstitialRequestSuccess"};
    ServiceEvent<> OnInterstitialShowSuccess{"OnInterstitialShowSuccess"};
    ServiceEvent<> OnInterstitialClosed{"OnInterstitialClosed"};
    ServiceEvent<> OnInterstitialEnd{"OnInterstitialEnd"};
    ServiceEvent<> OnInterstitialClicked{"OnInterstitialClicked"};
    ServiceEvent<> OnInitRewardAds{"OnInitRewardAds"};
    ServiceEvent<> OnRewardVideoRequest{"OnRewardVideoRequest"};
    ServiceEvent<> OnRewardVideoShowSuccess{"OnRewardVideoShowSuccess"};
    ServiceEvent<> OnRewardVideoClosed{"OnRewardVideoClosed"};
    ServiceEvent<> OnRewardedVideoAdsRequestSuccess{"OnRewardedVideoAdsRequestSuccess"};
    ServiceEvent<> OnRewardedVideoAdEnded{"OnRewardedVideoAdEnded"};
    ServiceEvent<> OnRewardedVideoAdRequestFailed{"OnRewardedVideoAdRequestFailed"};
    ServiceEvent<> OnRewardedVideoAdClicked{"OnRewardedVideoAdClicked"};

    virtual std::string Name() const = 0;
    // False when the plugin could not be reached.
    virtual bool ActivatePlugin(const std::string& record) = 0;
    virtual engine::Coroutine Initialize() = 0;
    virtual void OnApplicationPaused(bool paused) = 0;
    virtual void OnEnabled() = 0;
    // Each returns false when the request could not reach the plugin (no message will follow).
    virtual bool ShowInterstitial() = 0;
    virtual bool ShowRewardVideo() = 0;
    virtual bool ShowBanner() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardVideoReady() const = 0;
};

}  // namespace Melvaran::CrossPromotion
