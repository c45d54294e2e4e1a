// services/AdsBannerControl.h — a stand-alone banner for testers: shows the network's standard
// banner at the bottom straight through the ad network, without the advertisement front.
//
// When it starts it subscribes to the network's six banner callbacks (they do nothing: the banner
// needs no answer) and calls showbanner(), which starts the network's banner unit with appKey and
// loads the standard banner at the bottom. It unsubscribes when destroyed.
//
// appKey is the ad-mediation app key of this component: a secret build setting
// (GATEBEAT_KEY_BANNER, default empty) that a run may replace; it goes to the network and is never
// logged. A network call that throws is logged as a warning and the component carries on.
// Main thread only.
#pragma once

#include <string>

#include "engine/Behaviour.h"

class AdsBannerControl : public engine::MonoBehaviour {
public:
    static std::string appKey;

    void showbanner();

    void BannerAdLoadedEvent() {}
    void BannerAdLoadFailedEvent() {}
    void BannerAdClickedEvent() {}
    void BannerAdScreenPresentedEvent() {}
    void BannerAdScreenDismissedEvent() {}
    void BannerAdLeftApplicationEvent() {}

    void Start() override;
    void OnDestroy() override;

private:
    int loadedId_ = 0, loadFailedId_ = 0, clickedId_ = 0, presentedId_ = 0, dismissedId_ = 0, leftId_ = 0;
    bool subscribed_ = false;
};
