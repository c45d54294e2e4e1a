// The cross-promotion client: its activation record, activation from the advertising id, the
// plugin's messages turned into completions, and staying off without an id or an address.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "platform/crosspromo/CrossPromoPlugin.h"
#include "platform/device/AdvertisingId.h"
#include "platform/device/SystemInfo.h"
#include "services/crosspromo/CProSample.h"
#include "services/crosspromo/CrossPromotionSettings.h"
#include "services/crosspromo/IPManager.h"
#include "services/crosspromo/InHouseCrossPromotionAndroid.h"
#include "services/crosspromo/InHouseCrossPromotionHelper.h"
#include "services/crosspromo/InHouseEventCallback.h"
#include "tests/services/ServicesTestKit.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

using gatebeat::test::Harness;
using gatebeat::test::ServiceLog;
using gatebeat::test::TempDataDir;
using gatebeat::test::UiDriver;
using Melvaran::CrossPromotion::CProSample;
using Melvaran::CrossPromotion::InHouseCrossPromotionAndroid;
using Melvaran::CrossPromotion::InHouseCrossPromotionHelper;
using Melvaran::CrossPromotion::InHouseEventCallback;
using Melvaran::CrossPromotion::IPManager;
using Plugin = platform::crosspromo::CrossPromoPlugin;

namespace {

// Takes the cross-promotion client from its activation record to finished shows, using a scripted
// plugin, advertising id and network list. Initialize asks for the id; the answer, a frame later,
// activates the plugin with one ';'-separated record, and plugin messages then finish the pending
// show of the matching kind with true or false. Those scripted sources are static, so the fixture
// resets them before and after a test. The key below is searched for in the log lines, so it must
// be a text that would not turn up there by chance.
constexpr const char* kSecret = "s3cret-Key-77";

// The pieces are views that own no text, so they are copied into strings that can outlive the
// record.
std::vector<std::string> Split(const std::string& record) {
    const std::vector<std::string_view> pieces = engine::text::Split(record, ';');
    return {pieces.begin(), pieces.end()};
}

void ResetCrossPromotion() {
    Plugin::Reset();
    platform::ResetAdvertisingId();
    // No value here drops the scripted list set by a test, which would otherwise stay in force for
    // the next one.
    IPManager::SetInterfacesForTesting(std::nullopt);
    engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
}

class CrossPromotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Also done before the test, since other tests in the same process may have left the
        // static state changed.
        ResetCrossPromotion();
        platform::SetAdvertisingIdAnswer("ad-id-1234", true);
        IPManager::SetInterfacesForTesting(std::vector<IPManager::Interface>{
            {"lo", "127.0.0.1", true, true}, {"eth0", "10.1.2.3", true, false}});
    }
    void TearDown() override { ResetCrossPromotion(); }

    // A client in the scene with its keys; Initialize asks for the id, the next frame answers it.
    InHouseCrossPromotionHelper* MakeClient(Harness&) {
        auto* helper = engine::GameObject::Create("InHouseCrossPromotionHelper")->AddComponent<InHouseCrossPromotionHelper>();
        // The two platforms get different keys, so a test can tell which one was chosen.
        helper->androidSecretKey = kSecret;
        helper->iosSecretKey = "ios-secret";
        return helper;
    }

    TempDataDir data;
    ServiceLog log;
};

TEST_F(CrossPromotionTest, ActivationRecordHasFourteenSeparatorsAndEndsWithTheAddress) {
    InHouseCrossPromotionHelper::ActivationFields f;
    f.advertisingId = "id";
    f.bundleId = "org.gatebeat.game";
    f.version = "1.0.0";
    f.productName = "gatebeat";
    f.secretKey = "key";
    f.deviceModel = "x86_64";
    f.deviceName = "bad;name";  // a ';' in a field must not shift the later ones
    f.deviceType = "Desktop";
    f.operatingSystem = "Linux 6.1";
    f.systemLanguage = "English";
    f.localIp = "192.168.0.9";
    for (bool showLog : {true, false}) {
        f.isShowLog = showLog;
        const std::string record = InHouseCrossPromotionHelper::MakeActivationRecord(f);
        // Fourteen separators make fifteen fields. The count must not change with the contents,
        // because the fields are known by their position alone.
        EXPECT_EQ(std::count(record.begin(), record.end(), ';'), 14);
        // The ';' inside "bad;name" is replaced by a space. Left as it was, it would make a
        // fifteenth separator and move the device type and all later fields one place on. The
        // three empty fields after the address end the record.
        EXPECT_EQ(record, std::string("id;org.gatebeat.game;1.0.0;gatebeat;key;") + (showLog ? "True" : "False") +
                              ";x86_64;bad name;Desktop;Linux 6.1;English;192.168.0.9;;;");
        // Redaction replaces the fifth field, the secret key, and leaves the rest readable for the
        // log.
        EXPECT_EQ(InHouseCrossPromotionHelper::RedactActivationRecord(record),
                  std::string("id;org.gatebeat.game;1.0.0;gatebeat;***;") + (showLog ? "True" : "False") +
                      ";x86_64;bad name;Desktop;Linux 6.1;English;192.168.0.9;;;");
    }
    // Empty fields keep their places too.
    const std::string empty = InHouseCrossPromotionHelper::MakeActivationRecord({});
    // Five separators come before "True" and nine after it, fourteen in all. The log flag is on by
    // default, so its field is filled even in an otherwise empty record.
    EXPECT_EQ(empty, ";;;;;True;;;;;;;;;");
    // Without separators the key's place cannot be found, so the whole text is hidden rather than
    // logged.
    EXPECT_EQ(InHouseCrossPromotionHelper::RedactActivationRecord("no separators secret"), "***");
}

TEST_F(CrossPromotionTest, TheAdvertisingIdActivatesThePluginWithoutTheKeyReachingTheLog) {
    Harness h;
    InHouseCrossPromotionHelper* helper = MakeClient(h);
    int rewardReady = 0, interstitialReady = 0;
    helper->OnRewardVideoInitEvent.Add([&] { ++rewardReady; });
    helper->OnIntertitialInitEvent.Add([&] { ++interstitialReady; });

    helper->Initialize();
    EXPECT_FALSE(helper->activated);  // the id comes later, never inside the request
    EXPECT_TRUE(Plugin::Calls().empty());
    // The id's answer arrives in this frame, and the activation runs to its end within it.
    h.step();

    ASSERT_TRUE(helper->activated);
    EXPECT_EQ(helper->GetAdsId(), "ad-id-1234");
    const std::vector<std::string> fields = Split(Plugin::ActivationRecord());
    // Checked with ASSERT because the lines below index up to field 11, which would read past the
    // end of a shorter list.
    ASSERT_EQ(fields.size(), 15u);
    EXPECT_EQ(fields[0], "ad-id-1234");
    EXPECT_EQ(fields[1], platform::SystemInfo::ApplicationIdentifier());
    EXPECT_EQ(fields[4], kSecret);
    // Field 5 is the log flag as text; fields 8 and 11 are the device type and the local address.
    EXPECT_EQ(fields[5], "True");
    EXPECT_EQ(fields[8], "Desktop");
    EXPECT_EQ(fields[11], "10.1.2.3");  // the first address that is not the loopback one
    EXPECT_TRUE(Plugin::IsActivated());
    EXPECT_EQ(Plugin::AdsId(), "ad-id-1234");
    EXPECT_TRUE(Plugin::InitializedWithKey(kSecret));
    EXPECT_TRUE(helper->IsAdsProviderInitialized(InHouseCrossPromotionHelper::kCrossPromotionKey));
    EXPECT_FALSE(helper->IsAdsProviderInitialized("Other"));
    // The order matters as much as the calls: the record goes in first, then the id, and the ads
    // are started last.
    EXPECT_EQ(Plugin::Calls(), (std::vector<std::string>{"ActivatePlugin", "SetAdsId", "InitialAds"}));

    // InitialAds has been called, but its replies come one frame later, so the two ready events
    // cannot be expected any earlier.
    h.step();  // the plugin's "ready" messages
    EXPECT_EQ(rewardReady, 1);
    EXPECT_EQ(interstitialReady, 1);

    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[CrossPromotion] Activate ad-id-1234;"));
    // Shows that the record really was logged with its key replaced. Without this check, the
    // search for the key below would also pass if nothing had been logged.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, ";***;True;"));
    for (const std::string& line : log.All()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;

    // The iPhone player sends its own key.
    engine::Application::platform = engine::RuntimePlatform::IPhonePlayer;
    EXPECT_EQ(helper->GetSecretKey(), "ios-secret");
}

TEST_F(CrossPromotionTest, PluginMessagesFinishEachPendingShowOnce) {
    Harness h;
    InHouseCrossPromotionHelper* helper = MakeClient(h);
    // Sets the client up directly, without the advertising id or a frame, because the messages are
    // fed in by hand below.
    helper->ActiveCPro();

    struct Case {
        const char* what;
        bool reward;  // else the interstitial
        std::vector<std::string> messages;
        std::vector<bool> outcomes;
    };
    // Each row sends its messages to one pending completion and lists what that completion
    // receives. Error messages may carry text around the keyword, as in "[fullads_error] timeout".
    // Messages of another kind, or about loading and start-up, must leave the show pending, which
    // gives an empty list.
    const std::vector<Case> cases = {
        {"end then close", true, {"videoads_show", "videoads_end", "videoads_close"}, {true}},
        {"close alone", true, {"videoads_close"}, {true}},
        {"error by substring", true, {"Cpro_error", "videoads_error: no fill (code 3)"}, {false}},
        {"error then close", true, {"videoads_error", "videoads_close"}, {false}},
        {"other kind's messages", true, {"fullads_end", "fullads_close", "bannerads_close", "videoads_click"}, {}},
        {"interstitial end then close", false, {"fullads_end", "fullads_close"}, {true}},
        {"interstitial error by substring", false, {"[fullads_error] timeout"}, {false}},
        {"init failure is ignored", false, {"Cpro_init_fail", "Cpro_loaded", "Cpro_Request", "fullads_show"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both slots are emptied because some rows leave their completion pending, and it refers
        // to a vector that has since gone.
        helper->OnRewardVideoClosedEvent = {};
        helper->OnIntertitialClosedEvent = {};
        std::vector<bool> outcomes;
        auto done = [&](bool ok) { outcomes.push_back(ok); };
        (c.reward ? helper->OnRewardVideoClosedEvent : helper->OnIntertitialClosedEvent) = done;
        for (const std::string& m : c.messages) helper->LogEvent(m);
        // Comparing the full list also catches a second call: in "error then close" the error
        // finishes the show with false, and the later close must not add a true.
        EXPECT_EQ(outcomes, c.outcomes);
    }
}

TEST_F(CrossPromotionTest, ShowCallsCompleteThroughThePluginAndANewCallReplacesThePendingOne) {
    Harness h;
    InHouseCrossPromotionHelper* helper = MakeClient(h);
    helper->Initialize();
    h.step(2);

    std::vector<std::string> seen;
    helper->ShowRewardVideoAds([&](bool ok) { seen.push_back(std::string("first ") + (ok ? "true" : "false")); });
    // There is one pending slot for each kind of show, so this call overwrites the first
    // completion, which is then never called.
    helper->ShowRewardVideoAds([&](bool ok) { seen.push_back(std::string("second ") + (ok ? "true" : "false")); });
    EXPECT_TRUE(seen.empty());  // answers arrive in a later frame
    h.step();
    // Two shows were asked for, so the plugin ended two; only the second completion was pending.
    EXPECT_EQ(seen, (std::vector<std::string>{"second true"}));

    seen.clear();
    // Replaces the plugin's usual replies for this kind of show, so that it starts and then fails.
    Plugin::SetReplies(Plugin::ShowKind::Interstitial, {"fullads_show", "fullads_error: no fill"});
    helper->ShowIntertitialAds([&](bool ok) { seen.push_back(ok ? "inter true" : "inter false"); });
    h.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"inter false"}));

    // A completion may start the next show.
    seen.clear();
    helper->ShowRewardVideoAds([&](bool ok) {
        seen.push_back(ok ? "again true" : "again false");
        // For this to work, the slot has to be emptied before the completion is called. If it were
        // cleared afterwards, the show started here would lose its own completion and "next true"
        // would never appear.
        if (seen.size() == 1) helper->ShowRewardVideoAds([&](bool ok2) { seen.push_back(ok2 ? "next true" : "next false"); });
    });
    // Two frames are needed: the first finishes the outer show, and the one started inside it is
    // answered in the next.
    h.step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"again true", "next true"}));

    // The plugin reports no banner outcome: its completion stays pending.
    bool bannerDone = false;
    helper->ShowRewardBannerAds([&](bool) { bannerDone = true; });
    // Gives an answer the time to arrive, so that the completion still being there means none was
    // sent.
    h.step(2);
    EXPECT_FALSE(bannerDone);
    EXPECT_TRUE(static_cast<bool>(helper->OnBannerClosedEvent));
}

TEST_F(CrossPromotionTest, ShowsThatCannotReachAProviderCompleteWithFalseAtOnce) {
    Harness h;
    InHouseCrossPromotionHelper* helper = MakeClient(h);
    std::vector<bool> outcomes;
    auto done = [&](bool ok) { outcomes.push_back(ok); };

    helper->ShowRewardVideoAds(done);  // no provider built yet
    // With the provider list emptied, the calls after ActiveCPro have nothing to pass the show to.
    helper->adsProviders.clear();
    helper->ActiveCPro();
    helper->ShowIntertitialAds(done);
    helper->ShowRewardBannerAds(done);
    // No frame is stepped in this test, so three results mean that each completion ran inside its
    // own show call.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, false}));
    // A refused show must not stay in the slot, or a later plugin message could finish it a second
    // time.
    EXPECT_FALSE(helper->OnRewardVideoClosedEvent);
}

TEST_F(CrossPromotionTest, PluginCallFailuresAreContainedAndNeverShowTheKey) {
    Harness h;
    InHouseCrossPromotionHelper* helper = MakeClient(h);
    // The failure is scripted for the last of the three activation calls, so the record and the id
    // have already gone through.
    Plugin::FailNextCall("InitialAds", "java.lang.IllegalStateException");
    helper->Initialize();
    h.step(2);
    auto* provider = dynamic_cast<InHouseCrossPromotionAndroid*>(helper->GetAdsProvider("Crosspromotion"));
    ASSERT_NE(provider, nullptr);
    // The client's flag and the plugin's own state now differ: the provider counts as started
    // while the plugin never was. The second show below depends on this.
    EXPECT_TRUE(provider->initialized);  // start-up failures are ignored
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[CrossPromotion] InitialAds failed"));

    std::vector<bool> outcomes;
    Plugin::FailNextCall("ShowRewardAds", "bridge broke");
    helper->ShowRewardVideoAds([&](bool ok) { outcomes.push_back(ok); });
    // The call itself broke, so no plugin message will ever come. The completion has to get its
    // false at once, without a frame.
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    // Not initialised on the plugin side (the failed InitialAds): the plugin answers with an error.
    outcomes.clear();
    helper->ShowRewardVideoAds([&](bool ok) { outcomes.push_back(ok); });
    // This time the call gets through and the plugin answers with an error message, which takes a
    // frame like its other replies.
    h.step();
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    // The plugin class missing altogether.
    outcomes.clear();
    Plugin::SetInstalled(false);
    helper->ShowIntertitialAds([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    // The failed call also leaves the provider without its class handle.
    EXPECT_FALSE(provider->javaClass);
    // Failure texts are logged too, so the lines are searched for the key after all three kinds of
    // failure.
    for (const std::string& line : log.All()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
}

TEST_F(CrossPromotionTest, WithoutAnAdvertisingIdOrAnAddressTheClientStaysOff) {
    struct Case {
        const char* what;
        std::string id;
        std::vector<IPManager::Interface> interfaces;
        const char* logged;
        engine::LogType level;
    };
    // The first row has an address but no id, the other two an id but no usable address. The
    // missing id is logged as a warning, the missing address as an error.
    const std::vector<Case> cases = {
        {"no advertising id", "", {{"eth0", "10.0.0.1", true, false}}, "No advertising id", engine::LogType::Warning},
        {"no interface", "id-1", {}, IPManager::kNoAddressMessage, engine::LogType::Error},
        {"interfaces down or without IPv4", "id-1", {{"eth0", "10.0.0.1", false, false}, {"wlan0", "", true, false}},
         IPManager::kNoAddressMessage, engine::LogType::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each row has to clear the calls and answers of
        // the row before it.
        ResetCrossPromotion();
        // A log of its own for each row, so that a message from an earlier row cannot satisfy the
        // check.
        ServiceLog caseLog;
        platform::SetAdvertisingIdAnswer(c.id, !c.id.empty());
        IPManager::SetInterfacesForTesting(c.interfaces);
        Harness h;
        InHouseCrossPromotionHelper* helper = MakeClient(h);
        helper->Initialize();
        // More frames than the id's answer needs, so a late activation would still be noticed.
        h.step(3);
        EXPECT_FALSE(helper->activated);
        EXPECT_TRUE(Plugin::Calls().empty());
        EXPECT_FALSE(helper->IsAdsProviderInitialized("Crosspromotion"));
        EXPECT_TRUE(caseLog.Contains(c.level, c.logged));

        // Shows still finish: the plugin was never started and says so.
        std::vector<bool> outcomes;
        helper->ShowRewardVideoAds([&](bool ok) { outcomes.push_back(ok); });
        // A provider exists here, unlike in the test with an emptied list, so the false comes from
        // the plugin and takes a frame.
        h.step();
        EXPECT_EQ(outcomes, std::vector<bool>{false});
    }
}

TEST(IPManagerTest, PicksTheFirstUsableAddressAndTheLoopbackOnlyAsALastResort) {
    using I = IPManager::Interface;
    struct Case {
        std::vector<I> interfaces;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"lo", "127.0.0.1", true, true}, {"eth0", "10.0.0.2", true, false}, {"wlan0", "10.0.0.3", true, false}},
         "10.0.0.2"},
        {{{"eth0", "10.0.0.2", false, false}, {"wlan0", "192.168.1.4", true, false}}, "192.168.1.4"},
        {{{"lo", "127.0.0.1", true, true}}, "127.0.0.1"},
        {{{"eth0", "", true, false}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IPManager::PickAddress(c.interfaces), c.expected);
    // The real machine's list reads without trouble (whatever it holds).
    (void)IPManager::SystemInterfaces();
}

TEST(AdvertisingIdTest, TheDesktopAnswersAnEmptyIdInALaterFrame) {
    platform::ResetAdvertisingId();
    Harness h;
    int answers = 0;
    std::string id = "unset", error;
    bool tracking = true;
    // An empty callback is refused with false, since there would be nobody to answer.
    EXPECT_FALSE(platform::RequestAdvertisingIdentifierAsync({}));
    EXPECT_TRUE(platform::RequestAdvertisingIdentifierAsync([&](const std::string& i, bool t, const std::string& e) {
        ++answers;
        id = i;
        tracking = t;
        error = e;
    }));
    // The request was accepted, but the callback must not run inside it: callers can finish their
    // own set-up first.
    EXPECT_EQ(answers, 0);
    h.step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(id, "");
    EXPECT_FALSE(tracking);
    EXPECT_EQ(error, platform::kNoAdvertisingId);
    // A further frame shows that the request is used up and is not answered again.
    h.step();
    EXPECT_EQ(answers, 1);
    platform::ResetAdvertisingId();
}

TEST_F(CrossPromotionTest, DemoScreenLoadsForFiveSecondsAndPaysTenRubiesForAWatchedPromotion) {
    Harness h;
    // Stored before the screen is built, because the screen starts from the saved amount, as
    // "Ruby:30" shows.
    engine::PlayerPrefs::SetInt(CProSample::kRubyKey, 30);
    Melvaran::CrossPromotion::CrossPromotionSettings::SetSecretKey(kSecret);
    CProSample* sample = CProSample::Build();
    UiDriver ui(h);
    h.step();
    EXPECT_EQ(ui.TextAt("CProSample/RubyText"), "Ruby:30");
    EXPECT_TRUE(ui.IsVisible("CProSample/LoadingScreen"));
    EXPECT_EQ(ui.TextAt("CProSample/LoadingScreen/LoadingText"), "Loading");
    EXPECT_FALSE(ui.Click("CProSample/RewardVideo"));  // the loading screen covers the buttons
    // The loading text gains one dot a second, so five seconds turn "Loading" into "Loading....."
    // and end with the screen hidden. The text can still be read then.
    h.stepSeconds(5.0);
    EXPECT_EQ(ui.TextAt("CProSample/LoadingScreen/LoadingText"), "Loading.....");
    EXPECT_FALSE(ui.IsVisible("CProSample/LoadingScreen"));
    EXPECT_TRUE(Plugin::InitializedWithKey(kSecret));

    EXPECT_TRUE(ui.Click("CProSample/RewardVideo"));
    h.step(2);
    // 30 + 10 = 40. The field, the text on screen and the saved amount must all agree, so each one
    // is checked.
    EXPECT_EQ(sample->totalRuby, 40);
    EXPECT_EQ(ui.TextAt("CProSample/RubyText"), "Ruby:40");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CProSample::kRubyKey), 40);

    // A rewarded promotion that fails pays nothing; the other kinds never pay.
    Plugin::SetReplies(Plugin::ShowKind::Reward, {"videoads_error: closed early"});
    EXPECT_TRUE(ui.Click("CProSample/RewardVideo"));
    EXPECT_TRUE(ui.Click("CProSample/Interstitial"));
    EXPECT_TRUE(ui.Click("CProSample/Banner"));
    // All three shows are started before any frame runs. The amount staying at 40 shows that
    // neither the failed reward nor the other two kinds paid.
    h.step(2);
    EXPECT_EQ(sample->totalRuby, 40);
    // The setting is static and outlives this test, so the test's key is taken out again before
    // other tests run.
    Melvaran::CrossPromotion::CrossPromotionSettings::SetSecretKey("");
}

}  // namespace
