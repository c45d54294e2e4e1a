/*
 * Runs the interstitial, rewarded and banner units of the ad network and turns the network's
 * callbacks into the provider's own events. Initialize() stores the key, starts the first two
 * units and, a second after raising OnInitialized, preloads an interstitial; the banner unit
 * starts separately through InitBannerAds(). Two flags carry the interstitial state between calls
 * and callbacks: requestingInterstitial means a load is running, showingInterstitial means it is
 * to be shown when ready. Exceptions from the network's show and load calls are caught here and do
 * not reach the caller.
 */
#include "services/AdsMediationProvider.h"

#include <exception>

#include "core/Development.h"
#include "engine/Debug.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdHelper.h"
#include "services/UserPropertiesTracker.h"

namespace {

using platform::ads::AdError;
using platform::ads::AdNetwork;
using platform::ads::AdUnit;

void Trace(const std::string& text) { Development::Log("Ads - Mediation: " + text, engine::LogType::Log); }

std::string ErrorText(const AdError& error) { return "code " + std::to_string(error.code) + ", " + error.description; }

// Rethrows the stored exception to recover its type. The pointer must not be null, so call this
// with std::current_exception() inside a catch block; the message is copied into the result before
// the exception can go away.
std::string WhatFailed(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Subscribes `handler` and remembers how to take it off again.
template <class List, class Handler>
void Subscribe(std::vector<std::function<void()>>& undo, List& list, Handler handler) {
    const int id = list.Add(std::move(handler));
    // The remover refers to the list itself, so the list has to outlive the provider.
    undo.push_back([&list, id] { list.Remove(id); });
}

}  // namespace

AdsMediationProvider::~AdsMediationProvider() {
    // The handlers capture this as a raw pointer; left subscribed, they would be called on a
    // destroyed object.
    for (auto& undo : unsubscribe_) undo();
}

engine::Coroutine AdsMediationProvider::Initialize(std::string key, UserPropertiesTracker* userPropertiesTracker) {
    APP_KEY = key;
    Trace("set-up starts");
    initialized = false;
    try {
        AdNetwork::SetClientSideCallbacks(true);
        const std::string advertiserId = AdNetwork::AdvertiserId();
        Trace("advertiser id read");
        AdNetwork::ValidateIntegration();
        Trace("engine plug-in " + AdNetwork::PluginVersion());
        AdNetwork::SetUserId(advertiserId);
        InitInterstitialAds();
        InitRewardVideoAds();
        OnEnabled();
        // Reached only if the calls above all returned. A throw on the way leaves it false, and
        // with it both readiness answers.
        initialized = true;
        if (userPropertiesTracker != nullptr && UserPropertiesTracker::instance != nullptr)
            UserPropertiesTracker::instance->SetUID(advertiserId);
    } catch (...) {
        engine::Debug::LogError("Ads - Mediation: set-up failed: " + WhatFailed(std::current_exception()) +
                                "; no advertisements this run");
    }
    OnInitialized.Invoke();
    co_await engine::WaitForSeconds(1.0f);
    try {
        // RequestInterstial() already catches a failing load, so this guard is for exceptions
        // thrown by listeners of its failure event.
        RequestInterstial(false);
    } catch (...) {
        Trace("preload failed: " + WhatFailed(std::current_exception()));
    }
}

void AdsMediationProvider::OnApplicationPaused(bool paused) {
    try {
        AdNetwork::OnApplicationPause(paused);
    } catch (...) {
        Trace("pause not passed on: " + WhatFailed(std::current_exception()));
    }
}

// ---- Interstitials -----------------------------------------------------------------------------

void AdsMediationProvider::InitInterstitialAds() {
    // A second pass would subscribe the handlers again and raise each event twice.
    if (isInitInterstitialAds) return;
    isInitInterstitialAds = true;
    AdNetwork::Init(APP_KEY, AdUnit::Interstitial);
    auto& sdk = AdNetwork::Interstitial();
    Subscribe(unsubscribe_, sdk.onReady, [this] {
        Trace("interstitial ready");
        // Lowered before the show and the event, so a listener that calls ShowInterstitial() is
        // not turned away.
        requestingInterstitial = false;
        if (showingInterstitial) ShowReadyInterstitial();
        OnInterstitialRequestSuccess.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onLoadFailed, [this](const AdError& error) {
        Trace("interstitial load failed, " + ErrorText(error));
        // The count starts at 0 in RequestInterstial(). Failures 1 and 2 load again with both
        // flags unchanged; at failure 3 the test 3 > 2 holds and the request is given up.
        ++nInterstitialAttempts;
        if (nInterstitialAttempts > MAX_INTERSTITIAL_ATTEMPTS - 1) {
            showingInterstitial = false;
            requestingInterstitial = false;
        } else {
            try {
                AdNetwork::LoadInterstitial();
            } catch (...) {
                Trace("interstitial reload failed: " + WhatFailed(std::current_exception()));
                // After a reload that throws, nothing is loading; flags left up would make
                // ShowInterstitial() return early.
                showingInterstitial = false;
                requestingInterstitial = false;
            }
        }
        OnInterstitialRequestFailed.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onShowFailed, [this](const AdError& error) {
        Trace("interstitial show failed, " + ErrorText(error));
        OnInterstitialShowFailed.Invoke();
        RequestInterstial(false);
    });
    Subscribe(unsubscribe_, sdk.onShowSucceeded, [this] {
        Trace("interstitial shown");
        OnInterstitialShowSuccess.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onClicked, [this] {
        Trace("interstitial clicked");
        OnInterstitialClicked.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onOpened, [] { Trace("interstitial opened"); });
    Subscribe(unsubscribe_, sdk.onClosed, [this] {
        Trace("interstitial closed");
        OnInterstitialClosed.Invoke();
        // RequestInterstial(false) also resets the attempt count, so the preload gets its own
        // three loads.
        RequestInterstial(false);
    });
    Subscribe(unsubscribe_, sdk.onRewarded, [this] {
        Trace("interstitial rewarded");
        OnInterstitialRewareded.Invoke();
    });
}

void AdsMediationProvider::ShowInterstitial() {
    // Dropped, not queued: a show asked for during a preload does not turn that preload into a
    // show.
    if (showingInterstitial || requestingInterstitial) return;
    if (AdNetwork::IsInterstitialReady()) {
        showingInterstitial = false;
        ShowReadyInterstitial();
    } else {
        RequestInterstial(true);
    }
}

void AdsMediationProvider::ShowReadyInterstitial() {
    (void)Melvaran::Utils::AdHelper::CanShowInterstitial();
    // Lowered before the show; otherwise the next ready callback, for example from the load that
    // AdPacing::AfterInterstitial() asks for, would show another interstitial unasked.
    showingInterstitial = false;
    // Remembered so that the events are raised outside the guard; an exception from a listener is
    // then not mistaken for a failed show.
    bool shown = false;
    try {
        AdNetwork::ShowInterstitial();
        shown = true;
    } catch (...) {
        Trace("interstitial show call failed: " + WhatFailed(std::current_exception()));
    }
    if (shown) OnInterstitialClicked.Invoke();
    else OnInterstitialRequestFailed.Invoke();
}

void AdsMediationProvider::RequestInterstial(bool thenShow) {
    // The state is set before the load call, because the callbacks read it and one might run
    // inside the call.
    nInterstitialAttempts = 0;
    showingInterstitial = thenShow;
    requestingInterstitial = true;
    try {
        AdNetwork::LoadInterstitial();
    } catch (...) {
        // Nothing is loading now, so nothing may keep the flags up.
        Trace("interstitial load call failed: " + WhatFailed(std::current_exception()));
        showingInterstitial = false;
        requestingInterstitial = false;
        OnInterstitialRequestFailed.Invoke();
    }
}

// ---- Rewarded videos ---------------------------------------------------------------------------

void AdsMediationProvider::InitRewardVideoAds() {
    if (isInitRewardVideoAds) return;
    isInitRewardVideoAds = true;
    AdNetwork::Init(APP_KEY, AdUnit::RewardedVideo);
    auto& sdk = AdNetwork::Rewarded();
    Subscribe(unsubscribe_, sdk.onOpened, [this] {
        Trace("rewarded video opened");
        OnRewardVideoOpened.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onClosed, [this] {
        Trace("rewarded video closed");
        OnRewardVideoClosed.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onAvailabilityChanged, [this](bool available) {
        Trace(std::string("rewarded video availability ") + (available ? "true" : "false"));
        // The event carries no value; the new availability is only logged, and a listener has to
        // call IsRewardVideoAvailable() to learn it.
        OnRewardedVideoAvailabilityChanged.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onStarted, [this] {
        Trace("rewarded video started");
        OnRewardedVideoAdStarted.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onEnded, [this] {
        Trace("rewarded video ended");
        OnRewardedVideoAdEnded.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onRewarded, [this](const platform::ads::Reward& reward) {
        Trace("rewarded video rewarded " + std::to_string(reward.amount) + " " + reward.name);
        OnRewardedVideoAdRewarded.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onShowFailed, [this](const AdError& error) {
        Trace("rewarded video show failed, " + ErrorText(error));
        OnRewardedVideoAdShowFailed.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onClicked, [this] {
        Trace("rewarded video clicked");
        OnRewardedVideoAdClicked.Invoke();
    });
}

void AdsMediationProvider::ShowRewardVideo() {
    // Stays false both when no video is available and when a network call throws, so either way
    // OnRewardedVideoAdShowNotReady is raised once.
    bool asked = false;
    try {
        if (AdNetwork::IsRewardedVideoAvailable()) {
            AdNetwork::ShowRewardedVideo();
            asked = true;
        }
    } catch (...) {
        Trace("rewarded show call failed: " + WhatFailed(std::current_exception()));
    }
    if (!asked) OnRewardedVideoAdShowNotReady.Invoke();
}

bool AdsMediationProvider::IsRewardVideoAvailable() {
    try {
        return AdNetwork::IsRewardedVideoAvailable();
    } catch (...) {
        return false;
    }
}

void AdsMediationProvider::RequestRewardVideo(bool thenShow) {
    showinRewardVideo = thenShow;
    requestingRewardVideo = true;
    ShowRewardVideo();
}

// ---- Banners -----------------------------------------------------------------------------------

void AdsMediationProvider::InitBannerAds(bool bannerActive) {
    // With banners off the flag stays down, so a later call with true still starts the unit.
    if (!bannerActive || isIniBannerAds) return;
    isIniBannerAds = true;
    // The handlers are in place before the unit starts and the first banner is requested, so its
    // answer is not missed.
    auto& sdk = AdNetwork::Banners();
    Subscribe(unsubscribe_, sdk.onLoaded, [this] {
        Trace("banner loaded");
        OnBannerAdLoaded.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onClicked, [this] {
        Trace("banner clicked");
        OnBannerAdClicked.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onScreenDismissed, [this] {
        Trace("banner screen dismissed");
        OnBannerAdScreenDismissed.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onScreenPresented, [this] {
        Trace("banner screen presented");
        OnBannerAdScreenPresented.Invoke();
    });
    Subscribe(unsubscribe_, sdk.onLeftApplication, [this] {
        Trace("banner left the application");
        OnBannerAdLeftApplication.Invoke();
    });
    AdNetwork::Init(APP_KEY, AdUnit::Banner);
    // A failure here is only logged, while one in LoadBanner() also raises OnBannerAdLoadFailed.
    // Init stands outside the guard, so its exception goes to the caller.
    try {
        AdNetwork::LoadBanner(0, 0, platform::ads::BannerPosition::Bottom);
    } catch (...) {
        Trace("standard banner not loaded: " + WhatFailed(std::current_exception()));
    }
}

// Common path of the banner requests. A null placement means none and is sent as an empty string;
// a position other than TOP counts as the bottom.
void AdsMediationProvider::LoadBanner(const AdsBannerSize& size, AdsBannerPosition position, const std::string* placement) {
    Trace("banner " + std::to_string(size.width) + "x" + std::to_string(size.height) +
          (position == AdsBannerPosition::TOP ? " at the top" : " at the bottom"));
    try {
        AdNetwork::LoadBanner(size.width, size.height,
                              position == AdsBannerPosition::TOP ? platform::ads::BannerPosition::Top
                                                                 : platform::ads::BannerPosition::Bottom,
                              placement != nullptr ? *placement : std::string());
    } catch (...) {
        Trace("banner request failed: " + WhatFailed(std::current_exception()));
        OnBannerAdLoadFailed.Invoke();
    }
}

void AdsMediationProvider::ShowbannerAds(const AdsBannerSize& size, AdsBannerPosition position) {
    LoadBanner(size, position, nullptr);
}

void AdsMediationProvider::ShowBannerAdsPlacement(const AdsBannerSize& size, AdsBannerPosition position,
                                                  const std::string& placement) {
    LoadBanner(size, position, &placement);
}

void AdsMediationProvider::HideBannerAds() {
    try {
        // A failed hide has no event of its own, so the exception is dropped and the caller
        // carries on.
        AdNetwork::HideBanner();
    } catch (...) {
    }
}

void AdsMediationProvider::DestroyBannerAds() {
    try {
        AdNetwork::DestroyBanner();
    } catch (...) {
    }
}

bool AdsMediationProvider::IsBannerReady() {
    engine::Debug::LogError("Ads - Mediation: banner readiness is not supported");
    return false;
}

void AdsMediationProvider::RequestBanner(bool thenShow) {
    showingBanner = thenShow;
    requestingBanner = true;
    // The value 1 puts the 350 by 100 banner at the top; the default 0 and any other value put it
    // at the bottom.
    LoadBanner(AdsBannerSize(350, 100), positionBannerAds == 1 ? AdsBannerPosition::TOP : AdsBannerPosition::BOTTOM, nullptr);
}
