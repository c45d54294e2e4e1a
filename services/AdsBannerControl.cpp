/*
 * Starts the network's banner unit and requests one bottom banner as soon as the component starts.
 * Start() subscribes first and requests second, so the handlers are in place for the first answer.
 * The subscription ids are kept in the object and handed back in OnDestroy(), guarded by one flag.
 */
#include "services/AdsBannerControl.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/Weak.h"
#include "platform/ads/AdNetwork.h"

#ifndef GATEBEAT_KEY_BANNER
#define GATEBEAT_KEY_BANNER ""
#endif

using platform::ads::AdError;
using platform::ads::AdNetwork;

// Read when showbanner() runs, so a replacement must be set before Start() to affect the first
// banner.
std::string AdsBannerControl::appKey = GATEBEAT_KEY_BANNER;

void AdsBannerControl::Start() {
    auto& banners = AdNetwork::Banners();
    // The network may answer after this component is gone; the handlers then do nothing.
    engine::Weak<AdsBannerControl> self(this);
    loadedId_ = banners.onLoaded.Add([self] { if (self) self->BannerAdLoadedEvent(); });
    loadFailedId_ = banners.onLoadFailed.Add([self](const AdError&) { if (self) self->BannerAdLoadFailedEvent(); });
    clickedId_ = banners.onClicked.Add([self] { if (self) self->BannerAdClickedEvent(); });
    presentedId_ = banners.onScreenPresented.Add([self] { if (self) self->BannerAdScreenPresentedEvent(); });
    dismissedId_ = banners.onScreenDismissed.Add([self] { if (self) self->BannerAdScreenDismissedEvent(); });
    leftId_ = banners.onLeftApplication.Add([self] { if (self) self->BannerAdLeftApplicationEvent(); });
    subscribed_ = true;
    showbanner();
}

void AdsBannerControl::OnDestroy() {
    // Without Start() the ids are still 0 and were never handed out by the lists, so there is
    // nothing to remove.
    if (!subscribed_) return;
    auto& banners = AdNetwork::Banners();
    banners.onLoaded.Remove(loadedId_);
    banners.onLoadFailed.Remove(loadFailedId_);
    banners.onClicked.Remove(clickedId_);
    banners.onScreenPresented.Remove(presentedId_);
    banners.onScreenDismissed.Remove(dismissedId_);
    banners.onLeftApplication.Remove(leftId_);
    subscribed_ = false;
}

void AdsBannerControl::showbanner() {
    // One guard covers both calls: if Init throws, no banner is requested.
    try {
        AdNetwork::Init(appKey, platform::ads::AdUnit::Banner);
        // 0 by 0 asks the network for its standard banner.
        AdNetwork::LoadBanner(0, 0, platform::ads::BannerPosition::Bottom);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("[AdsBannerControl] banner not shown: ") + e.what());
    }
}
