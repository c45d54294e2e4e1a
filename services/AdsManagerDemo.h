// services/AdsManagerDemo.h — the advertisement panel of the services demo screen. Its buttons
// drive the advertisement front (AdHelper) with a demo gem counter of its own; the game's gems and
// reward context are never touched.
//
//     AdsManagerDemo* demo = AdsManagerDemo::Build(parentTransform);
//     engine::GameObject* panel = demo->gameObject()->transform()->parent()->gameObject();
//
// Build() makes the panel "AdsDemo" (under `parent`, or on a canvas of its own) holding the
// component's object "AdsManager" with the gem label, the loading object and one button per
// method below. Back hides the panel (the parent of the component's object).
//
// While enabled it chains its handlers onto the front's four callback fields; the front's next
// request replaces those fields with the request's own callbacks, so the chaining lasts until
// then. Disabling takes the chaining off again where it is still in place.
// With no front, a request finishes at once the way a failed one does (the loading object hides).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

class AdsManagerDemo : public engine::MonoBehaviour {
public:
    static constexpr int kRewardGems = 100;

    std::int32_t gem = 0;
    engine::Text* txtGem = nullptr;
    engine::GameObject* loadingObj = nullptr;

    static AdsManagerDemo* Build(engine::Transform* parent = nullptr);

    void OnClickVideoAds();
    void OnCompleteVideoAds();
    void onCompleteFailed();
    void OnClickIntertitialAds();
    void OnCompleteIntertitialAds();
    void OnCompleteFail();
    void OnClickBannerAdsBottom();
    void OnClickBannerAdsTop();
    void OnClickBannerAdsPlacement();
    void OnClickBannerAdsHide();
    void OnClickBannerAdsDestroy();
    void OnCompleteBannerAds();
    void OnBannerFail();
    void OnWatchVideoFinish(int value);
    void OnClickSoundOn() {}
    void OnClickSoundOff() {}
    void OnClickBack();

    void OnEnable() override;
    void OnDisable() override;

private:
    void AddGems();
    void SetLoading(bool on);
    // Calls a method of this demo if it still exists (the front may answer after it is gone).
    std::function<void()> Bound(void (AdsManagerDemo::*method)());
};
