// services/crosspromo/CProSample.h — the cross-promotion demo screen.
//
// Starts the cross-promotion client, shows a five-second "Loading" screen (a dot a second), the
// demo's ruby balance (key "RUBY") and three buttons, one per kind of promotion. A rewarded
// promotion watched to the end adds 10 rubies. Not on any game road.
//
//     CProSample* sample = CProSample::Build(parentTransform);   // null parent: its own canvas
//
// Build() also places the client (InHouseCrossPromotionHelper) with the secret key from
// CrossPromotionSettings when there is none yet.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Weak.h"
#include "engine/ui/Text.h"

namespace Melvaran::CrossPromotion {

class InHouseCrossPromotionHelper;

class CProSample : public engine::MonoBehaviour {
public:
    static constexpr const char* kRubyKey = "RUBY";
    static constexpr int kRewardRubies = 10;

    int totalRuby = 0;
    engine::Text* rubyText = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::Text* loadingText = nullptr;

    static CProSample* Build(engine::Transform* parent = nullptr);

    void OnClickShowInterstitial();
    void OnClickShowRewardVideo();
    void OnClickShowBanner();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Coroutine Loading();
    void RefreshRuby();

    engine::Weak<InHouseCrossPromotionHelper> subscribedTo_;
    int interstitialReadyId_ = 0;
    int rewardReadyId_ = 0;
};

}  // namespace Melvaran::CrossPromotion
