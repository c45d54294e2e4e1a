/*
 * Builds a small demo screen in code and ties its buttons to the promotion client. Build makes
 * sure a client exists, lays out the widgets and adds the component; Start then initializes the
 * client and runs the loading coroutine, which also reads the saved ruby balance. The click
 * methods look the client up on each press and do nothing without one. OnEnable and OnDisable work
 * as a pair through the handler ids kept in the members.
 */
#include "services/crosspromo/CProSample.h"

#include <string>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Weak.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/crosspromo/CrossPromotionSettings.h"
#include "services/crosspromo/InHouseCrossPromotionHelper.h"

namespace Melvaran::CrossPromotion {
namespace {

namespace ui = engine::ui;
namespace anchor = engine::ui::anchor;

}  // namespace

CProSample* CProSample::Build(engine::Transform* parent) {
    // A client already in the scene is reused with its keys untouched. A new one gets the same key
    // for both platforms here, before the sample exists and so before Start calls Initialize.
    if (engine::Object::FindObjectOfType<InHouseCrossPromotionHelper>() == nullptr) {
        engine::GameObject* client = engine::GameObject::Create("InHouseCrossPromotionHelper");
        auto* helper = client->AddComponent<InHouseCrossPromotionHelper>();
        helper->androidSecretKey = CrossPromotionSettings::SecretKey();
        helper->iosSecretKey = CrossPromotionSettings::SecretKey();
    }

    engine::GameObject* root = ui::Fill("CProSample", parent);
    if (parent == nullptr) root->AddComponent<engine::Canvas>();
    // Wired before the component is added, so its OnEnable sees a whole panel.
    engine::Text* rubyLabel = ui::Label(ui::At("RubyText", root->transform(), anchor::Center, {0, 700}, {800, 120}), "", 40);

    // One row per button; the member pointer is bound to the sample by ui::Call further down, so a
    // new button needs only a new row. Rows 200 apart with buttons 140 high leave a gap of 60.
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

    engine::GameObject* loading = ui::Fill("LoadingScreen", root->transform());
    ui::Paint(loading, "", engine::Color(0, 0, 0, 0.85f));
    engine::Text* loadingLabel =
        ui::Label(ui::At("LoadingText", loading->transform(), anchor::Center, {0, 0}, {800, 160}), "Loading", 40);

    auto* sample = root->AddComponent<CProSample>();
    // These fields are filled only after AddComponent returns. OnEnable reads none of them, and
    // Loading and RefreshRuby test the pointers before use.
    sample->rubyText = rubyLabel;
    sample->loadingScreen = loading;
    sample->loadingText = loadingLabel;
    const ui::ButtonLook look{"", engine::Color::white, {40, false, "Text"}};
    for (const ButtonRow& row : kButtons)
        ui::MakeButton(row.name, root->transform(), anchor::Center, {0, row.y}, {600, 140}, look, row.label,
                       ui::Call(sample, row.click));
    // The loading screen lies over the buttons until it is done.
    loading->transform()->SetAsLastSibling();
    return sample;
}

// The loading screen does not wait for the client: it runs its fixed time whether or not there is
// one.
void CProSample::Start() {
    if (InHouseCrossPromotionHelper* helper = InHouseCrossPromotionHelper::Instance()) helper->Initialize();
    StartCoroutine(Loading());
}

engine::Coroutine CProSample::Loading() {
    // Read before the first wait, so the balance is in place by the time the buttons are
    // uncovered.
    totalRuby = engine::PlayerPrefs::GetInt(kRubyKey, 0);
    RefreshRuby();
    if (loadingScreen) loadingScreen->SetActive(true);
    if (loadingText) loadingText->text = "Loading";
    // Five waits of one second, each followed by a dot, so the text ends as "Loading....." just
    // before the screen is hidden.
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
    // The result may come after the screen has gone, so the callback holds a weak reference; in
    // that case no rubies are added or saved.
    engine::Weak<CProSample> self(this);
    helper->ShowRewardVideoAds([self](bool watched) {
        CProSample* sample = self.get();
        if (!watched || sample == nullptr) return;
        // Adds to the member, not to the stored value, so it relies on Loading having read the
        // balance: 20 becomes 30, which is then saved and shown.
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
    // Remembers which client issued the ids below, since they mean nothing to another one. The
    // handlers are empty, so the init events change nothing on this screen.
    subscribedTo_ = helper;
    interstitialReadyId_ = helper->OnIntertitialInitEvent.Add([] {});
    rewardReadyId_ = helper->OnRewardVideoInitEvent.Add([] {});
}

void CProSample::OnDisable() {
    // Only the client we subscribed to, and never a new one made while the scene is torn down.
    InHouseCrossPromotionHelper* helper = subscribedTo_.get();
    // Cleared even when the client is already gone, so the same ids are not removed a second time
    // by a later OnDisable.
    subscribedTo_.reset();
    if (helper == nullptr) return;
    helper->OnIntertitialInitEvent.Remove(interstitialReadyId_);
    helper->OnRewardVideoInitEvent.Remove(rewardReadyId_);
}

}  // namespace Melvaran::CrossPromotion
