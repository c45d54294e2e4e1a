// The ad test screens: the stand-alone banner component and the demo panel driving the front.
#include "tests/services/AdsTestKit.h"

#include "data/database.h"
#include "services/AdsBannerControl.h"
#include "services/AdsManagerDemo.h"
#include "tests/support/UiDriver.h"

namespace {

using namespace gatebeat::test;
using platform::ads::AdNetwork;
using platform::ads::BannerPosition;
using platform::ads::LoadOutcome;
using platform::ads::RewardedOutcome;

// Adds the demo scene to the ad fixture. Tests of the banner component alone call Launch directly
// and leave the front uninitialised.
class AdsTestScreensTest : public AdsTest {
protected:
    void TearDown() override {
        // The key is static and outlives the scene, so it is cleared here to keep one test's key
        // out of the next.
        AdsBannerControl::appKey = "";
        AdsTest::TearDown();
    }

    // The front, the store (created only) and the demo panel on its own canvas.
    AdsManagerDemo* LaunchDemo(bool initialize = true) {
        AdHelper* front = Launch([] {
            engine::GameObject* go = engine::GameObject::Create("database");
            go->SetActive(false);
            go->AddComponent<database>()->SetEnabled(false);
            go->SetActive(true);
        });
        // With false the front has no providers, so its requests fail at once.
        if (initialize) front->Initialize("app-key", nullptr);
        // Longer than the 0.5 s load delay, so an initialised front has its first video ready
        // before the panel is built.
        harness->stepSeconds(0.6);
        AdsManagerDemo* demo = AdsManagerDemo::Build();
        harness->step();
        return demo;
    }
};

TEST_F(AdsTestScreensTest, BannerComponentShowsTheStandardBannerAtTheBottomWithItsOwnKey) {
    // Set before Launch, because the component is created there and starts the network with this
    // key.
    AdsBannerControl::appKey = "0a1b2c3d";
    Launch([] { engine::GameObject::Create("Banner")->AddComponent<AdsBannerControl>(); });
    harness->step();  // started
    // The handlers are registered by the first step, ahead of any banner being loaded.
    EXPECT_EQ(AdNetwork::Banners().onLoaded.size(), 1u);
    EXPECT_EQ(AdNetwork::Banners().onLeftApplication.size(), 1u);
    harness->stepSeconds(1.0);
    EXPECT_TRUE(AdNetwork::IsInitialized(platform::ads::AdUnit::Banner));
    EXPECT_TRUE(AdNetwork::StartedWithKey());
    const auto banner = AdNetwork::Banner();
    ASSERT_TRUE(banner.has_value());
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->position, BannerPosition::Bottom);
    EXPECT_EQ(banner->width, 320);  // the network's standard size
    // The key must not turn up in any log line, whatever its level.
    for (const std::string& line : log.All()) EXPECT_EQ(line.find("0a1b2c3d"), std::string::npos) << line;

    // Gone with its object: no handler of it stays with the network.
    engine::Object::Destroy(harness->find("Banner"));
    // The handlers are counted after a frame has run, once the destroyed object is gone.
    harness->step();
    EXPECT_EQ(AdNetwork::Banners().onLoaded.size(), 0u);
    EXPECT_EQ(AdNetwork::Banners().onLoadFailed.size(), 0u);
}

// The exception is caught and logged as a warning with its message. If it escaped, it would end
// the step and this test.
TEST_F(AdsTestScreensTest, BannerComponentSurvivesANetworkThatThrows) {
    AdNetwork::ThrowOnNext("LoadBanner", "bridge not ready");
    Launch([] { engine::GameObject::Create("Banner")->AddComponent<AdsBannerControl>(); });
    harness->step();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "bridge not ready"));
    EXPECT_FALSE(AdNetwork::Banner().has_value());
}

TEST_F(AdsTestScreensTest, AWatchedDemoVideoPaysDemoGemsOnlyAndHidesTheLoadingObject) {
    AdsManagerDemo* demo = LaunchDemo();
    UiDriver ui(*harness);
    database* store = database::Instance;
    ASSERT_NE(store, nullptr);
    // Values set by hand, so that a demo reward leaking into the player's real balance or reward
    // context would show up below.
    store->dataConfig.diamond = 55;
    store->SourceRewardads = "home";
    store->TypeReward = "gem";

    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/VideoAds"));
    // Visible before any step: the click itself shows the loading object, and the request's
    // callbacks hide it.
    EXPECT_TRUE(ui.IsVisible("AdsDemo/AdsManager/Loading"));
    harness->stepSeconds(3.0);
    EXPECT_EQ(demo->gem, 100);
    EXPECT_EQ(ui.TextAt("AdsDemo/AdsManager/GemText"), "100");
    EXPECT_FALSE(ui.IsVisible("AdsDemo/AdsManager/Loading"));
    EXPECT_EQ(store->dataConfig.diamond, 55);
    EXPECT_EQ(store->SourceRewardads, "home");
    EXPECT_EQ(store->TypeReward, "gem");
    EXPECT_EQ(Last("VideoAds_Click")->Text("reward"), "Ruby");

    // Closed early: no gems, the loading object goes away all the same.
    AdNetwork::QueueRewardedShows({{RewardedOutcome::ClosedEarly, -1.0, 0.5}});
    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/VideoAds"));
    harness->stepSeconds(3.0);
    // Still the 100 from the first video; a second payment would make it 200.
    EXPECT_EQ(demo->gem, 100);
    EXPECT_FALSE(ui.IsVisible("AdsDemo/AdsManager/Loading"));
}

TEST_F(AdsTestScreensTest, InterstitialsPayOnCloseAndFailuresOnlyHideTheLoadingObject) {
    AdsManagerDemo* demo = LaunchDemo();
    UiDriver ui(*harness);
    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/IntertitialAds"));
    EXPECT_TRUE(ui.IsVisible("AdsDemo/AdsManager/Loading"));
    // Enough for a request that must load first: 0.5 s to load, 0.1 s to open and 2 s on screen
    // make 2.6 s.
    harness->stepSeconds(4.0);
    EXPECT_EQ(demo->gem, 100);
    EXPECT_FALSE(ui.IsVisible("AdsDemo/AdsManager/Loading"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    AdNetwork::QueueInterstitialShows({{platform::ads::InterstitialOutcome::ShowFail}});
    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/IntertitialAds"));
    // Goes past the four seconds an interstitial request can wait, so a late payment would be seen
    // too.
    harness->stepSeconds(6.0);
    EXPECT_EQ(demo->gem, 100);
    EXPECT_FALSE(ui.IsVisible("AdsDemo/AdsManager/Loading"));
}

TEST_F(AdsTestScreensTest, BannerButtonsReachTheFrontAndBackHidesThePanel) {
    LaunchDemo();
    UiDriver ui(*harness);
    // The front never starts the network's banner unit: its banner requests fail until something
    // else (the banner component here) has started it.
    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/BannerBottom"));
    harness->stepSeconds(1.0);
    // The request does reach the network, so the missing banner comes from the unit not being
    // started and not from a dead button.
    EXPECT_EQ(NetworkCalls("LoadBanner"), 1);
    EXPECT_FALSE(AdNetwork::Banner().has_value());

    // Starting this component initialises the banner unit, and its own banner appears at the
    // bottom. The Top position checked below therefore belongs to the front's request.
    engine::GameObject::Create("Banner")->AddComponent<AdsBannerControl>();
    harness->stepSeconds(1.0);
    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/BannerTop"));
    harness->stepSeconds(1.0);
    auto banner = AdNetwork::Banner();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->position, BannerPosition::Top);
    EXPECT_EQ(banner->width, AdHelper::kBannerWidth);

    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/BannerHide"));
    // Hiding keeps the banner: it still exists, just not visible, which is why it can be read here
    // without a check.
    EXPECT_FALSE(AdNetwork::Banner()->visible);
    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/BannerPlacement"));
    harness->stepSeconds(1.0);
    EXPECT_EQ(AdNetwork::Banner()->placement, "Show banner test");
    EXPECT_EQ(AdNetwork::Banner()->position, BannerPosition::Bottom);

    // The total of all network calls is compared, so these three buttons can be clicked but must
    // not reach the network in any way.
    const std::size_t calls = AdNetwork::Calls().size();
    for (const char* inert : {"BannerDestroy", "SoundOn", "SoundOff"})
        EXPECT_TRUE(ui.Click(std::string("AdsDemo/AdsManager/") + inert)) << inert;
    EXPECT_EQ(AdNetwork::Calls().size(), calls);

    EXPECT_TRUE(ui.Click("AdsDemo/AdsManager/Back"));
    EXPECT_FALSE(ui.IsVisible("AdsDemo"));
}

TEST_F(AdsTestScreensTest, EnablingChainsOntoTheFrontsFieldsAndDisablingTakesThatOff) {
    AdsManagerDemo* demo = LaunchDemo(false);
    AdHelper* front = AdHelper::instance;
    int before = 0;
    // The panel is disabled before the field is set. Assigning while it is enabled would overwrite
    // the demo's handler; this way enabling it again wraps the test's handler.
    demo->gameObject()->SetActive(false);
    front->onRewardVideoWatched = [&before] { ++before; };
    demo->gameObject()->SetActive(true);
    front->onRewardVideoWatched();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(demo->gem, 100);  // the demo's own handler came after what was there

    demo->gameObject()->SetActive(false);
    // The field holds the test's handler alone again: its count goes on to 2 while the gems stay
    // at 100.
    front->onRewardVideoWatched();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(demo->gem, 100);
    EXPECT_FALSE(static_cast<bool>(front->onIntertitialWatched));  // what was there before: nothing

    // Without an initialised front the request fails and the loading object hides again.
    demo->gameObject()->SetActive(true);
    // Calls the button's handler directly, without a UI click. The front has no provider, so the
    // failure callback has to hide the loading object.
    demo->OnClickVideoAds();
    harness->step();
    EXPECT_FALSE(demo->loadingObj->activeSelf);
    EXPECT_EQ(demo->gem, 100);
}

}  // namespace
