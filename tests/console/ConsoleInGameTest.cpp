// The console in the game: the developer switch over the start-up component, the advertisement
// commands with the front and the network stand-in, and the console test screen's messages.
#include <gtest/gtest.h>

#include "console/ConsoleScenes.h"
#include "console/DeveloperSwitch.h"
#include "console/GMCommandMobileConsole.h"
#include "console/GlobalCallFunc.h"
#include "startup/GameInitialManager.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "services/AdsBannerControl.h"
#include "services/AnalyticsManagerDemo.h"
#include "services/AttributionService.h"
#include "services/CloudServicesManager.h"
#include "services/UserPropertiesTracker.h"
#include "engine/AudioSource.h"
#include "engine/ui/Text.h"
#include "tests/services/AdsTestKit.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/support/UiDriver.h"

namespace {

using namespace gatebeat::test;
using Tarq::GMConsole::DeveloperSwitch;
using Tarq::GMConsole::GMCommandMobileConsole;

class ConsoleInGame : public AdsTest {
protected:
    // showAtStart is static and outlives the test, so it is reset here; otherwise a test that sets
    // it would leave the console showing for the tests after it.
    void TearDown() override {
        DeveloperSwitch::showAtStart = false;
        AdsTest::TearDown();
    }
    // The start-up objects with the given settings text, the ad front and the console.
    void LaunchStartUp(const std::string& settings) {
        // Launch runs this function to build the scene. The settings text is assigned before the
        // first step, because the start-up component reads it once the engine runs.
        Launch([settings] {
            CloudServicesManager::AddToScene();
            engine::GameObject* startUp = engine::GameObject::Create(AttributionService::kConversionDataObject);
            startUp->AddComponent<GameInitialManager>()->settingJson = settings;
            startUp->AddComponent<UserPropertiesTracker>();
            Tarq::GMConsole::AddDeveloperConsole();
        });
        // ASSERT_NE can leave a void function only, so the console is handed over through the
        // member gm and not as a return value.
        gm = engine::Object::FindObjectOfType<GMCommandMobileConsole>();
        ASSERT_NE(gm, nullptr);
    }
    // Press and release each get a step of their own, so a second call is seen as a new key press
    // and not as a key still held.
    void PressF1() {
        engine::Input::InjectKey(engine::KeyCode::F1, true);
        harness->step();
        engine::Input::InjectKey(engine::KeyCode::F1, false);
        harness->step();
    }
    // Fills the entry field and runs it directly, without drawing the window or sending keys
    // through the GUI.
    std::string Type(const std::string& line) {
        gm->gmCommandText = line;
        gm->Command();
        return gm->lastResult;
    }

    GMCommandMobileConsole* gm = nullptr;
};

// The value under mediation_android_key is expected as AdHelper's APP_KEY once initads has run.
constexpr const char* kSettings = R"({"mediation_android_key": "C0FFEE42"})";

TEST_F(ConsoleInGame, StartUpHidesTheConsoleAndF1OpensAndClosesIt) {
    LaunchStartUp(kSettings);
    harness->step();
    // Hidden means that the game object is inactive. The component's render flag stays on, so
    // activating the object is enough to show the console again.
    EXPECT_FALSE(gm->gameObject()->activeSelf);
    EXPECT_TRUE(gm->render);

    // The first F1 activates the object and opens the window; the second closes the window but
    // leaves the object active.
    PressF1();
    EXPECT_TRUE(gm->gameObject()->activeInHierarchy());
    EXPECT_TRUE(gm->IsshowGM());
    PressF1();
    EXPECT_TRUE(gm->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gm->IsshowGM());

    // A console closed by typing comes back with F1.
    Type("close");
    // Typing close disables the component, a different state from the inactive object above, so F1
    // has to enable it again as well as open the window.
    EXPECT_FALSE(gm->enabled);
    PressF1();
    EXPECT_TRUE(gm->enabled);
    EXPECT_TRUE(gm->IsshowGM());

    // The start-up component's switch works on the same object.
    engine::Object::FindObjectOfType<GameInitialManager>()->ShowGM(false);
    EXPECT_FALSE(gm->gameObject()->activeSelf);
}

TEST_F(ConsoleInGame, TheStartFlagShowsTheFrameRateBox) {
    // Set before the launch, because the start-up objects decide from it whether the console stays
    // visible. The object is then active while its window is still closed.
    DeveloperSwitch::showAtStart = true;
    LaunchStartUp(kSettings);
    harness->step();
    EXPECT_TRUE(gm->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gm->IsshowGM());
}

TEST_F(ConsoleInGame, AdsFullShowsAnInterstitialAndTheGameGoesOn) {
    LaunchStartUp(kSettings);
    harness->step();  // the settings are read
    EXPECT_EQ(Type("initads"), "Call Open Ads initialized");
    EXPECT_EQ(AdHelper::instance->APP_KEY, "C0FFEE42");
    harness->stepSeconds(2.0);  // the first interstitial is loaded

    // A starting speed of 0.5 tells two outcomes apart: 1.0 after the ad means that the game was
    // set to full speed, not put back to the speed it had before.
    engine::Time::timeScale = 0.5f;
    EXPECT_EQ(Type("adsfull"), "Call Open Ads Full");
    harness->stepSeconds(0.3);
    // The game stands still while the ad is shown. Scaled time does not advance at 0, so the ad's
    // length has to be measured in real time for it to end at all.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(Count("FullAds_Show"), 1);
    harness->stepSeconds(3.0);  // shown for 2 s of real time, then closed
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // An interstitial that fails to show: the game runs at full speed all the same.
    platform::ads::InterstitialShow fails;
    // The queued outcome is used up by the next interstitial, which is the one adsfull asks for
    // below.
    fails.outcome = platform::ads::InterstitialOutcome::ShowFail;
    platform::ads::AdNetwork::QueueInterstitialShows({fails});
    // Set to 0.5 again, or the check for 1.0 would pass on the value left by the first ad.
    engine::Time::timeScale = 0.5f;
    Type("adsfull");
    harness->stepSeconds(6.0);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // These two check the command's reply alone, not that an ad appears.
    EXPECT_EQ(Type("adsreward"), "Call Open Ads reward");
    EXPECT_EQ(Type("adsbanner"), "Call Open Ads Banner");
}

TEST_F(ConsoleInGame, InitAdsWithoutSettingsFailsLoudly) {
    LaunchStartUp("not json");
    harness->step();
    EXPECT_EQ(Type("initads"), "");
    // The console holds the log now.
    const auto exceptions = gm->dicLogs->List(Tarq::GMConsole::LogInfoFilter::EXCEPTION);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].logString.find("the start-up settings were not read"), std::string::npos);
    EXPECT_EQ(AdHelper::instance->APP_KEY, "");
}

TEST(ConsoleTestScreen, GlobalCallFuncMessagesTheTestFunction) {
    engine::Debug::SetEcho(false);
    gatebeat::test::Harness h([] {
        engine::GameObject* go = engine::GameObject::Create("GlobalCallFunc");
        go->AddComponent<GlobalCallFunc>()->testFunc = go->AddComponent<TestFunction>();
    });
    std::vector<std::string> errors;
    // The callback writes to the local errors vector by reference. That vector is destroyed before
    // the harness, which was declared earlier, so the callback has to be cleared at the end of the
    // test, before the harness shuts down.
    engine::Debug::SetCallback([&](const std::string& m, const std::string&, engine::LogType t) {
        if (t == engine::LogType::Error) errors.push_back(m);
    });
    GlobalCallFunc* calls = GlobalCallFunc::Instance();
    calls->Test1();
    calls->Test2();
    calls->Test3();
    // Test3 shows up as the logged "4" and leaves nothing in received, which lists just the first
    // two calls.
    EXPECT_EQ(errors, (std::vector<std::string>{"4"}));
    EXPECT_EQ(calls->testFunc->received, (std::vector<std::string>{"Test1", "Test2 abcd"}));
    // A message is refused when its arguments do not fit the method, and also when there is no
    // receiver; the second case logs an error that names the message. back() is used because
    // earlier entries are still in the list.
    EXPECT_FALSE(GlobalCallFunc::SendMessage(calls->testFunc.get(), "Test2", {}));
    EXPECT_FALSE(GlobalCallFunc::SendMessage(nullptr, "Test1", {}));
    EXPECT_EQ(errors.back(), "SendMessage Test1 has no receiver!");
    engine::Debug::ClearCallback();
    engine::Debug::SetEcho(true);
}

}  // namespace

namespace {

using gatebeat::test::UiDriver;

TEST_F(ConsoleInGame, TheDeveloperScreensOpenOverTheGameAndClose) {
    LaunchStartUp(kSettings);
    // Stands for the running game. Finding the same object after Close shows that the developer
    // screen was laid over the scene and did not replace it.
    engine::GameObject* game = engine::GameObject::Create("GameUnderneath");
    harness->step();
    UiDriver ui(*harness);

    EXPECT_EQ(Type("demoscene"), "Opened UIDemo");
    EXPECT_EQ(Type("demoscene"), "UIDemo is open already");
    harness->step();
    // Both panels exist from the start but are inactive, so their buttons become usable after the
    // matching menu button is pressed.
    EXPECT_FALSE(harness->find("UIDemo/AdsDemo")->activeSelf);
    EXPECT_FALSE(harness->find("UIDemo/AnalyticsDemo")->activeSelf);
    EXPECT_TRUE(ui.Click("UIDemo/Analytics"));
    EXPECT_TRUE(harness->find("UIDemo/AnalyticsDemo")->activeSelf);
    EXPECT_TRUE(ui.Click("UIDemo/AnalyticsDemo/Back"));
    EXPECT_TRUE(ui.Click("UIDemo/GM"));
    EXPECT_TRUE(gm->gameObject()->activeSelf);
    EXPECT_TRUE(ui.Click("UIDemo/Close"));
    // Gives the engine a step to remove the closed screen before it is looked up by name.
    harness->step();
    EXPECT_EQ(engine::GameObject::Find("UIDemo"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("GameUnderneath"), game);

    EXPECT_EQ(Type("testscene"), "Opened ConsoleTest");
    harness->step();
    EXPECT_EQ(harness->find("ConsoleTest/Cell1/ID")->GetComponent<engine::Text>()->text, "2");
    EXPECT_TRUE(ui.Click("ConsoleTest/Test2"));
    EXPECT_EQ(GlobalCallFunc::Instance()->testFunc->received, (std::vector<std::string>{"Test1"}));
    auto* source = harness->find("ConsoleTest/SoundTest")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->pitch, 2.0f);
    float pitchmix = 0.0f;
    ASSERT_TRUE(source->outputAudioMixerGroup->audioMixer->GetFloat("Pitchmix", pitchmix));
    // The mixer value is the inverse of the source's pitch: 1 / 2 = 0.5. After the A key it is
    // 2/3, the inverse of 1.5.
    EXPECT_EQ(pitchmix, 0.5f);
    engine::Input::InjectKey(engine::KeyCode::A, true);
    harness->step();
    source->outputAudioMixerGroup->audioMixer->GetFloat("Pitchmix", pitchmix);
    EXPECT_FLOAT_EQ(pitchmix, 2.0f / 3.0f);
}

// The services demo screen opens the advertisement demo panel (its buttons drive the front and
// the network stand-in), the stand-alone banner test and the analytics panel with its Social
// button.
TEST_F(ConsoleInGame, TheServicesDemoOpensTheAdPanelTheBannerTestAndEveryAnalyticsRoad) {
    LaunchStartUp(kSettings);
    harness->stepSeconds(0.7);  // the front started 0.1 s in; the first rewarded video is in
    UiDriver ui(*harness);
    EXPECT_EQ(Type("demoscene"), "Opened UIDemo");
    harness->step();

    EXPECT_TRUE(ui.Click("UIDemo/Ads"));
    EXPECT_TRUE(ui.IsVisible("UIDemo/AdsDemo/AdsManager/GemText"));
    EXPECT_TRUE(ui.Click("UIDemo/AdsDemo/AdsManager/VideoAds"));
    harness->stepSeconds(3.0);
    // Each finished ad adds 100 gems: the rewarded video brings the text to 100 and the
    // interstitial to 200. The waits leave time for the ad to be shown and closed before the text
    // is read.
    EXPECT_EQ(ui.TextAt("UIDemo/AdsDemo/AdsManager/GemText"), "100");
    EXPECT_TRUE(ui.Click("UIDemo/AdsDemo/AdsManager/IntertitialAds"));
    harness->stepSeconds(5.0);
    EXPECT_EQ(ui.TextAt("UIDemo/AdsDemo/AdsManager/GemText"), "200");
    EXPECT_TRUE(ui.Click("UIDemo/AdsDemo/AdsManager/Back"));
    EXPECT_FALSE(ui.IsVisible("UIDemo/AdsDemo"));

    EXPECT_TRUE(ui.Click("UIDemo/BannerTest"));
    EXPECT_TRUE(ui.Click("UIDemo/BannerTest"));  // a second press adds no second banner test
    harness->stepSeconds(1.0);
    EXPECT_EQ(engine::Object::FindObjectsOfType<AdsBannerControl>().size(), 1u);
    const auto banner = platform::ads::AdNetwork::Banner();
    // Asserted because the checks below dereference the optional, which would be undefined if no
    // banner existed.
    ASSERT_TRUE(banner.has_value());
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->position, platform::ads::BannerPosition::Bottom);
    // With the banner unit started, the demo panel's banner buttons show the front's banner.
    EXPECT_TRUE(ui.Click("UIDemo/Ads"));
    EXPECT_TRUE(ui.Click("UIDemo/AdsDemo/AdsManager/BannerTop"));
    harness->stepSeconds(1.0);
    EXPECT_EQ(platform::ads::AdNetwork::Banner()->position, platform::ads::BannerPosition::Top);
    EXPECT_TRUE(ui.Click("UIDemo/AdsDemo/AdsManager/Back"));

    EXPECT_TRUE(ui.Click("UIDemo/Analytics"));
    // Earlier clicks and the start-up may have recorded events, so the record is emptied right
    // before the press; the single event found afterwards then belongs to the Social button.
    platform::analytics::AnalyticsLog::ClearRecorded();
    EXPECT_TRUE(ui.Click("UIDemo/AnalyticsDemo/Social"));
    const auto sent = platform::analytics::AnalyticsLog::Recorded(platform::analytics::Backend::Engine);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, AnalyticsManagerDemo::kSendSocial);
}

}  // namespace
