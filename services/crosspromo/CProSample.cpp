#include "services/crosspromo/CProSample.h"

#include <string>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/crosspromo/CrossPromotionSettings.h"
#include "services/crosspromo/InHouseCrossPromotionHelper.h"

namespace Melvaran::CrossPromotion {
namespace {

engine::RectTransform* Rect(engine::GameObject* go) { return dynamic_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* Node(const char* name, engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent->transform());
    Rect(go)->anchoredPosition = position;
    Rect(go)->sizeDelta = size;
    return go;
}

engine::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, engine::Vector2 size) {
    engine::GameObject* go = Node(name, parent, {0, 0}, size);
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

void StretchFull(engine::GameObject* go) {
    Rect(go)->anchorMin = {0, 0};
    Rect(go)->anchorMax = {1, 1};
    Rect(go)->sizeDelta = {0, 0};
}

}  // namespace

CProSample* CProSample::Build(engine::Transform* parent) {
    if (engine::Object::FindObjectOfType<InHouseCrossPromotionHelper>() == nullptr) {
        engine::GameObject* client = engine::GameObject::Create("InHouseCrossPromotionHelper");
        auto* helper = client->AddComponent<InHouseCrossPromotionHelper>();
        helper->androidSecretKey = CrossPromotionSettings::SecretKey();
        helper->iosSecretKey = CrossPromotionSettings::SecretKey();
    }

    engine::GameObject* root = engine::GameObject::CreateUI("CProSample", parent);
    if (parent == nullptr) root->AddComponent<engine::Canvas>();
    StretchFull(root);
    // Wired before the component is added, so its OnEnable sees a whole panel.
    engine::GameObject* ruby = Node("RubyText", root, {0, 700}, {800, 120});
    engine::Text* rubyLabel = ruby->AddComponent<engine::Text>();
    rubyLabel->alignment = engine::TextAnchor::MiddleCenter;

    struct ButtonRow {
        const char* name;
        const char* label;
        float y;
        void (CProSample::*click)();
    };
    static constexpr ButtonRow kButtons[] = {
        {"Interstitial", "Show interstitial", 200, &CProSample::OnClickShowInterstitial},
        {"RewardVideo", "Show reward video", 0, &CProSample::OnClickShowRewardVideo},
        {"Banner", "Show banner", -200, &CProSample::OnClickShowBanner},
    };

    engine::GameObject* loading = Node("LoadingScreen", root, {0, 0}, {0, 0});
    StretchFull(loading);
    loading->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.85f);
    engine::Text* loadingLabel = Label(loading, "LoadingText", "Loading", {800, 160});

    auto* sample = root->AddComponent<CProSample>();
    sample->rubyText = rubyLabel;
    sample->loadingScreen = loading;
    sample->loadingText = loadingLabel;
    engine::Weak<CProSample> weak(sample);
    for (const ButtonRow& row : kButtons) {
        engine::GameObject* go = Node(row.name, root, {0, row.y}, {600, 140});
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        Label(go, "Text", row.label, {600, 140});
        auto click = row.click;
        button->onClick.AddListener([weak, click] {
            if (CProSample* s = weak.get()) (s->*click)();
        });
    }
    // The loading screen lies over the buttons until it is done.
    loading->transform()->SetAsLastSibling();
    return sample;
}

void CProSample::Start() {
    if (InHouseCrossPromotionHelper* helper = InHouseCrossPromotionHelper::Instance()) helper->Initialize();
    StartCoroutine(Loading());
}

engine::Coroutine CProSample::Loading() {
    totalRuby = engine::PlayerPrefs::GetInt(kRubyKey, 0);
    RefreshRuby();
    if (loadingScreen) loadingScreen->SetActive(true);
    if (loadingText) loadingText->text = "Loading";
    for (int second = 0; second < 5; ++second) {
        co_await engine::WaitForSeconds(1.0f);
        if (loadingText) loadingText->text += ".";
    }
    if (loadingScreen) loadingScreen->SetActive(false);
}

void CProSample::RefreshRuby() {
    if (rubyText) rubyText->text = "Ruby:" + std::to_string(totalRuby);
}

void CProSample::OnClickShowInterstitial() {
    if (InHouseCrossPromotionHelper* helper = InHouseCrossPromotionHelper::Instance())
        helper->ShowIntertitialAds([](bool) {});
}

void CProSample::OnClickShowRewardVideo() {
    InHouseCrossPromotionHelper* helper = InHouseCrossPromotionHelper::Instance();
    if (helper == nullptr) return;
    engine::Weak<CProSample> self(this);
    helper->ShowRewardVideoAds([self](bool watched) {
        CProSample* sample = self.get();
        if (!watched || sample == nullptr) return;
        sample->totalRuby += kRewardRubies;
        engine::PlayerPrefs::SetInt(kRubyKey, sample->totalRuby);
        sample->RefreshRuby();
    });
}

void CProSample::OnClickShowBanner() {
    if (InHouseCrossPromotionHelper* helper = InHouseCrossPromotionHelper::Instance())
        helper->ShowRewardBannerAds([](bool) {});
}

void CProSample::OnEnable() {
    InHouseCrossPromotionHelper* helper = InHouseCrossPromotionHelper::Instance();
    if (helper == nullptr) return;
    subscribedTo_ = helper;
    interstitialReadyId_ = helper->OnIntertitialInitEvent.Add([] {});
    rewardReadyId_ = helper->OnRewardVideoInitEvent.Add([] {});
}

void CProSample::OnDisable() {
    // Only the client we subscribed to, and never a new one made while the scene is torn down.
    InHouseCrossPromotionHelper* helper = subscribedTo_.get();
    subscribedTo_.reset();
    if (helper == nullptr) return;
    helper->OnIntertitialInitEvent.Remove(interstitialReadyId_);
    helper->OnRewardVideoInitEvent.Remove(rewardReadyId_);
}

}  // namespace Melvaran::CrossPromotion
