/*
 * Builds a test panel whose buttons send advertisement requests to the AdHelper front and show the
 * outcome as a gem count, a loading object or a log line. A video or interstitial click raises the
 * loading object and passes the front two callbacks made by Bound(); either one hides it again,
 * and success also adds gems. While enabled, the component also hangs its handlers on the front's
 * callback fields through Chain() and takes them off through Unchain(). The front is looked up on
 * each use and may be null.
 */
#include "services/AdsManagerDemo.h"

#include <string>
#include <utility>

#include "core/Development.h"
#include "engine/RectTransform.h"
#include "engine/Weak.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/AdHelper.h"

using Melvaran::Utils::AdHelper;
using Melvaran::Utils::ClickShowAdsType;
using Melvaran::Utils::RewardType;

namespace {

namespace ui = engine::ui;
namespace anchor = engine::ui::anchor;

using Action = AdHelper::Action;
using Method = void (AdsManagerDemo::*)();

void Trace(const char* text) { Development::Log(text, engine::LogType::Log); }

// One of the demo's handlers chained behind whatever the front's field held, so that it can be
// taken off again (a std::function cannot be compared, but its target type can be asked for).
struct Chained {
    Action previous;
    // Weak, because the front's field can outlive the demo; the previous action still runs when
    // the demo is gone.
    engine::Weak<AdsManagerDemo> demo;
    Method handler;
    void operator()() const {
        if (previous) previous();
        if (AdsManagerDemo* d = demo.get()) (d->*handler)();
    }
};

// Moves the old action into the new one, so nothing already in the field is lost: a field holding
// A becomes a Chained that calls A and then the demo's handler.
void Chain(Action& field, AdsManagerDemo* demo, Method handler) {
    Action previous = std::move(field);
    field = Chained{std::move(previous), engine::Weak<AdsManagerDemo>(demo), handler};
}

// Only the outermost action is examined. If another demo has chained on top since, its Chained
// names a different demo and the field is left alone.
void Unchain(Action& field, const AdsManagerDemo* demo) {
    const Chained* chained = field.target<Chained>();
    if (chained == nullptr || chained->demo.get() != demo) return;  // replaced by a request since
    // Copied out first, because assigning to the field destroys the Chained that holds it.
    Action previous = chained->previous;
    field = std::move(previous);
}

struct ButtonRow {
    const char* name;
    const char* label;
    engine::Vector2 position;
    Method click;
};

// Two columns with centres 540 apart and rows 180 apart; at 500 by 140 per button this leaves 40
// between neighbours both ways. A further row at y -440 would run into the loading object at -420.
constexpr ButtonRow kButtons[] = {
    {"VideoAds", "Reward video", {-270, 460}, &AdsManagerDemo::OnClickVideoAds},
    {"IntertitialAds", "Interstitial", {270, 460}, &AdsManagerDemo::OnClickIntertitialAds},
    {"BannerBottom", "Banner bottom", {-270, 280}, &AdsManagerDemo::OnClickBannerAdsBottom},
    {"BannerTop", "Banner top", {270, 280}, &AdsManagerDemo::OnClickBannerAdsTop},
    {"BannerPlacement", "Banner placement", {-270, 100}, &AdsManagerDemo::OnClickBannerAdsPlacement},
    {"BannerHide", "Hide banner", {270, 100}, &AdsManagerDemo::OnClickBannerAdsHide},
    {"BannerDestroy", "Destroy banner", {-270, -80}, &AdsManagerDemo::OnClickBannerAdsDestroy},
    {"SoundOn", "Sound on", {270, -80}, &AdsManagerDemo::OnClickSoundOn},
    {"SoundOff", "Sound off", {-270, -260}, &AdsManagerDemo::OnClickSoundOff},
    {"Back", "Back", {270, -260}, &AdsManagerDemo::OnClickBack},
};

}  // namespace

AdsManagerDemo* AdsManagerDemo::Build(engine::Transform* parent) {
    engine::GameObject* panel = ui::Fill("AdsDemo", parent);
    if (parent == nullptr) panel->AddComponent<engine::Canvas>();
    ui::Paint(panel, "", engine::Color(0.1f, 0.1f, 0.15f, 1.0f));

    engine::GameObject* content = ui::Fill("AdsManager", panel->transform());
    engine::Transform* t = content->transform();
    // The title stands clear of the frame-rate box in the window's top left corner.
    ui::Label(ui::At("Title", t, anchor::Center, {0, 730}, {1000, 140}), "Advertisements", 60);
    ui::Label(ui::At("GemCaption", t, anchor::Center, {0, 645}, {600, 80}), "Demo gems", 36, engine::TextAnchor::MiddleCenter,
              engine::Color(0.7f, 0.72f, 0.8f, 1.0f));
    engine::Text* gems = ui::Label(ui::At("GemText", t, anchor::Center, {0, 572}, {600, 110}), "0", 64);
    engine::GameObject* loading = ui::At("Loading", t, anchor::Center, {0, -420}, {600, 100});
    ui::Label(ui::At("Text", loading->transform(), anchor::Center, {0, 0}, {600, 100}), "Loading...", 44);
    loading->SetActive(false);

    auto* demo = content->AddComponent<AdsManagerDemo>();
    demo->txtGem = gems;
    demo->loadingObj = loading;
    const ui::ButtonLook look{"Button", engine::Color(0.25f, 0.3f, 0.45f, 1.0f), {40, false, "Text"}};
    for (const ButtonRow& row : kButtons) {
        engine::Button* button = ui::MakeButton(row.name, t, anchor::Center, row.position, {500, 140}, look, row.label,
                                                ui::Call(demo, row.click));
        // The caption keeps clear of the button's rounded ends.
        ui::RectOf(button->transform()->Find("Text")->gameObject())->sizeDelta = {-20, 0};
    }
    return demo;
}

std::function<void()> AdsManagerDemo::Bound(Method method) {
    engine::Weak<AdsManagerDemo> self(this);
    return [self, method] {
        if (AdsManagerDemo* d = self.get()) (d->*method)();
    };
}

void AdsManagerDemo::OnEnable() {
    AdHelper* front = AdHelper::instance;
    // Nothing is chained when the front does not exist at this moment; a front created later gets
    // the handlers only at the next enable.
    if (front == nullptr) return;
    Chain(front->onIntertitialFailed, this, &AdsManagerDemo::OnCompleteFail);
    Chain(front->onRewardVideoFailed, this, &AdsManagerDemo::onCompleteFailed);
    Chain(front->onIntertitialWatched, this, &AdsManagerDemo::OnCompleteIntertitialAds);
    Chain(front->onRewardVideoWatched, this, &AdsManagerDemo::OnCompleteVideoAds);
}

void AdsManagerDemo::OnDisable() {
    AdHelper* front = AdHelper::instance;
    if (front == nullptr) return;
    // Unchain() tests each field on its own, so when a request has replaced two of the four, the
    // other two are still restored here.
    Unchain(front->onIntertitialFailed, this);
    Unchain(front->onRewardVideoFailed, this);
    Unchain(front->onIntertitialWatched, this);
    Unchain(front->onRewardVideoWatched, this);
}

void AdsManagerDemo::SetLoading(bool on) {
    if (loadingObj) loadingObj->SetActive(on);
}

void AdsManagerDemo::AddGems() {
    // Success is worth 100 gems whatever was watched: a video followed by an interstitial takes
    // the counter from 0 to 200.
    gem += kRewardGems;
    if (txtGem) txtGem->text = std::to_string(gem);
}

void AdsManagerDemo::OnClickVideoAds() {
    // Raised before the request, so an answer that arrives inside the call can still hide it.
    SetLoading(true);
    AdHelper* front = AdHelper::instance;
    if (front == nullptr) {
        // No front will answer, so the failure handler is called directly; otherwise the loading
        // object would stay up.
        onCompleteFailed();
        return;
    }
    front->ShowRewardVideo(RewardType::Ruby, Bound(&AdsManagerDemo::OnCompleteVideoAds),
                           Bound(&AdsManagerDemo::onCompleteFailed));
}

void AdsManagerDemo::OnCompleteVideoAds() {
    SetLoading(false);
    AddGems();
}

void AdsManagerDemo::onCompleteFailed() { SetLoading(false); }

void AdsManagerDemo::OnClickIntertitialAds() {
    SetLoading(true);
    AdHelper* front = AdHelper::instance;
    if (front == nullptr) {
        OnCompleteFail();
        return;
    }
    front->ShowInterstitial(Bound(&AdsManagerDemo::OnCompleteIntertitialAds), Bound(&AdsManagerDemo::OnCompleteFail),
                            ClickShowAdsType::IntertitialAds);
}

void AdsManagerDemo::OnCompleteIntertitialAds() {
    AddGems();
    SetLoading(false);
}

void AdsManagerDemo::OnCompleteFail() { SetLoading(false); }

void AdsManagerDemo::OnClickBannerAdsBottom() {
    // Banner requests leave the loading object alone; their two callbacks only write a log line,
    // and a null front counts as a failure.
    if (AdHelper* front = AdHelper::instance)
        front->ShowBannerAds(RewardType::Ruby, AdsBannerPosition::BOTTOM, Bound(&AdsManagerDemo::OnCompleteBannerAds),
                             Bound(&AdsManagerDemo::OnBannerFail));
    else
        OnBannerFail();
}

void AdsManagerDemo::OnClickBannerAdsTop() {
    if (AdHelper* front = AdHelper::instance)
        front->ShowBannerAds(RewardType::Ruby, AdsBannerPosition::TOP, Bound(&AdsManagerDemo::OnCompleteBannerAds),
                             Bound(&AdsManagerDemo::OnBannerFail));
    else
        OnBannerFail();
}

void AdsManagerDemo::OnClickBannerAdsPlacement() {
    if (AdHelper* front = AdHelper::instance)
        front->ShowBannerAdsPlacement(RewardType::Ruby, AdsBannerPosition::BOTTOM, "Show banner test",
                                      Bound(&AdsManagerDemo::OnCompleteBannerAds), Bound(&AdsManagerDemo::OnBannerFail));
    else
        OnBannerFail();
}

void AdsManagerDemo::OnClickBannerAdsHide() {
    if (AdHelper* front = AdHelper::instance) front->HideBannerAds();
}

void AdsManagerDemo::OnClickBannerAdsDestroy() { Trace("[AdsManager ] Destroy"); }

void AdsManagerDemo::OnCompleteBannerAds() { Trace("[AdsManager ] show banner success"); }

void AdsManagerDemo::OnBannerFail() { Trace("[AdsManager ] show banner fail"); }

// The value passed in is ignored; the fixed reward is added.
void AdsManagerDemo::OnWatchVideoFinish(int) { AddGems(); }

void AdsManagerDemo::OnClickBack() {
    // Hides the parent rather than this object, because the painted background belongs to the
    // parent. Without a parent nothing happens.
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}
