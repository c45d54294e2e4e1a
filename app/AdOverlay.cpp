/*
 * Builds one tree of UI objects up front, with the full-screen advertisement and the banner both
 * hidden, and then copies the ad network's state onto it every frame. The presses only call
 * AdNetwork; nothing here hides itself on a tap. The change shows when a later Update asks the
 * network again and gets a different answer. Create hands the objects to Update and UpdateBanner
 * through the component's weak handles, which are checked before each use.
 */
#include "app/AdOverlay.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace ui = engine::ui;
namespace anchor = engine::ui::anchor;

}  // namespace

AdOverlay* AdOverlay::Create(bool viewerCloses) {
    if (viewerCloses) {
        // Read the desktop's settings file first (a later read would be skipped), then keep ads
        // on screen until the viewer closes them.
        platform::ads::AdNetwork::LoadSettingsFile(platform::ads::AdNetwork::SettingsFile());
        // Changes one field of the current settings and writes the whole set back, so the values
        // the file gave for the others are kept.
        platform::ads::Settings settings = platform::ads::AdNetwork::CurrentSettings();
        settings.finishShowsOnTheirOwn = false;
        platform::ads::AdNetwork::SetSettings(settings);
    }
    GameObject* root = GameObject::CreateUI("AdOverlay");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = 1000;  // above every screen of the game
    AdOverlay* overlay = root->AddComponent<AdOverlay>();

    GameObject* screen = ui::At("Screen", root->transform(), anchor::Center, {0, 0}, {1080, 1920});
    ui::Paint(screen, "AdBackground", Color{0.04f, 0.04f, 0.08f, 0.96f});  // catches every press
    overlay->Screen = screen;
    overlay->Title = ui::Label(ui::At("Title", screen->transform(), anchor::Top, {0, -160}, {900, 100}), "Advertisement", 56,
                                engine::TextAnchor::MiddleCenter, Color{0.7f, 0.7f, 0.8f, 1.0f});

    // The stand-in advertisement itself: a tap on it is the network's click.
    GameObject* ad = ui::At("AdCard", screen->transform(), anchor::Center, {0, 80}, {860, 900});
    ui::Paint(ad, "AdCard", Color{0.3f, 0.36f, 1.0f, 1.0f});
    ui::Press(ad, [] { platform::ads::AdNetwork::Click(); });
    ui::Label(ui::At("Headline", ad->transform(), anchor::Center, {0, 120}, {760, 200}), "More songs,\nmore gates!", 80);
    ui::Label(ui::At("Line", ad->transform(), anchor::Center, {0, -140}, {760, 120}), "A stand-in advertisement", 40,
              engine::TextAnchor::MiddleCenter, Color{0.85f, 0.88f, 1.0f, 1.0f});

    // Starts empty; Update writes the text on each frame that an advertisement is up.
    overlay->Countdown = ui::Label(ui::At("Countdown", screen->transform(), anchor::Bottom, {0, 300}, {900, 80}), "", 44);

    GameObject* close = ui::At("Close", screen->transform(), anchor::TopRight, {-100, -160}, {110, 110});
    ui::Paint(close, "AdClose", Color{1, 1, 1, 0.9f});
    ui::Press(close, [] { platform::ads::AdNetwork::Close(); });

    screen->SetActive(false);

    // A child of the root and not of the advertisement's screen, so it can show while that screen
    // is inactive. The size given here is provisional: PlaceBanner sets the real one before the
    // banner is first shown.
    GameObject* banner = ui::At("Banner", root->transform(), anchor::Bottom, {0, 0}, {960, 150});
    ui::Paint(banner, "AdCard", Color{0.95f, 0.75f, 0.2f, 1.0f});
    ui::Press(banner, [] { platform::ads::AdNetwork::Click(); });
    ui::Label(ui::At("Line", banner->transform(), anchor::Center, {0, 0}, {900, 120}), "Banner advertisement", 44,
              engine::TextAnchor::MiddleCenter, Color{0.1f, 0.1f, 0.15f, 1.0f});
    banner->SetActive(false);
    overlay->Banner = banner;
    return overlay;
}

namespace {

// Canvas pixels per unit of the network's banner size (a 360-unit-wide phone screen).
constexpr float kBannerScale = 3.0f;

void PlaceBanner(GameObject* banner, const platform::ads::BannerState& state) {
    auto* r = static_cast<engine::RectTransform*>(banner->transform());
    const bool top = state.position == platform::ads::BannerPosition::Top;
    // A 320 by 50 banner becomes 960 by 150 canvas pixels. One 400 units wide would come to 1200
    // and is cut to 1080, the width Create gives the screen; the height is not limited.
    const Vector2 size{std::min(1080.0f, state.width * kBannerScale), state.height * kBannerScale};
    // Anchor and pivot sit on the same edge, y 1 for the top and 0 for the bottom, so a zero
    // offset lays the strip flush against it.
    r->anchorMin = r->anchorMax = {0.5f, top ? 1.0f : 0.0f};
    r->pivot = {0.5f, top ? 1.0f : 0.0f};
    r->anchoredPosition = {0.0f, 0.0f};
    r->sizeDelta = size;
    // Finds the label by the name Create gave it; under another name it would keep its old size. A
    // 960 wide strip leaves it 920, 20 free on each side.
    if (engine::Transform* line = banner->transform()->Find("Line"))
        static_cast<engine::RectTransform*>(line)->sizeDelta = {size.x - 40.0f, size.y};
}

}  // namespace

void AdOverlay::UpdateBanner() {
    GameObject* banner = Banner.get();
    if (!banner) return;
    const std::optional<platform::ads::BannerState> state = platform::ads::AdNetwork::Banner();
    const bool shown = state && state->loaded && state->visible;
    // Placed before it is activated, so it never appears at an old spot, and again on each frame
    // it shows, so a new size or edge is followed.
    if (shown) PlaceBanner(banner, *state);
    if (banner->activeSelf != shown) banner->SetActive(shown);
}

void AdOverlay::Update() {
    // Comes before the early returns below, so the banner is kept up to date when no advertisement
    // is showing.
    UpdateBanner();
    const std::optional<platform::ads::OnScreen> ad = platform::ads::AdNetwork::Showing();
    GameObject* screen = Screen.get();
    if (!screen) return;
    if (screen->activeSelf != ad.has_value()) screen->SetActive(ad.has_value());
    if (!ad) return;
    const bool rewarded = ad->unit == platform::ads::AdUnit::RewardedVideo;
    if (engine::Text* title = Title.get()) title->text = rewarded ? "Rewarded video" : "Advertisement";
    if (engine::Text* countdown = Countdown.get()) {
        if (!rewarded) {
            countdown->text = "Close the advertisement to go on";
        } else if (ad->rewardEarned) {
            countdown->text = "Reward earned: close the video";
        } else {
            // Rounds up, so with length 30 and elapsed 12.4 the 17.6 seconds left read as 18, and
            // 0 appears only once the full length has passed. The lower limit keeps a late frame
            // from counting below zero.
            const int left = static_cast<int>(std::ceil(std::max(0.0, ad->length - ad->elapsed)));
            countdown->text = "Reward in " + std::to_string(left) + " s";
        }
    }
}
