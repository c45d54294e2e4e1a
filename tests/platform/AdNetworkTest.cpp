// The ad-mediation network stand-in: answers on the main thread a frame later at the earliest,
// loads and shows on real time, one interstitial held, rewarded reloads, scripts and settings.
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Time.h"
#include "platform/device/Reachability.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

using namespace platform::ads;
using gatebeat::test::Harness;

// The network is static state shared by the whole process, so it is reset on both sides of each
// test. The short delays set here are what the step lengths in the tests are measured against: a
// load takes 0.5 s, so tests look shortly before and after that.
class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        AdNetwork::Reset();
        harness = std::make_unique<Harness>();
        Settings settings;
        settings.loadDelay = 0.5;
        settings.openDelay = 0.1;
        settings.interstitialLength = 2.0;
        settings.rewardedLength = 3.0;
        settings.rewardedRetryDelay = 1.0;
        AdNetwork::SetSettings(settings);
        // Handlers are added after the reset because a reset drops them; a test that resets midway
        // has to call Listen again.
        Listen();
    }
    void TearDown() override {
        // The handlers capture this fixture, so they must be gone before it is destroyed.
        AdNetwork::Reset();
        harness.reset();
        // The offline switch is also shared by the process and would make loads fail in later
        // tests.
        platform::SetOffline(false);
        engine::Debug::SetEcho(true);
    }

    // Every callback, in order, as a word.
    void Listen() {
        // Both ad units write into one list, so a check covers the order between them as well as
        // within each. The number after a failure word is the error code.
        auto& i = AdNetwork::Interstitial();
        i.onReady.Add([this] { heard.push_back("ready"); });
        i.onLoadFailed.Add([this](const AdError& e) { heard.push_back("loadFailed " + std::to_string(e.code)); });
        i.onShowSucceeded.Add([this] { heard.push_back("shown"); });
        i.onShowFailed.Add([this](const AdError& e) { heard.push_back("showFailed " + std::to_string(e.code)); });
        i.onOpened.Add([this] { heard.push_back("opened"); });
        i.onClosed.Add([this] { heard.push_back("closed"); });
        i.onClicked.Add([this] { heard.push_back("clicked"); });
        auto& r = AdNetwork::Rewarded();
        r.onAvailabilityChanged.Add([this](bool a) { heard.push_back(a ? "available" : "unavailable"); });
        r.onOpened.Add([this] { heard.push_back("r.opened"); });
        r.onStarted.Add([this] { heard.push_back("r.started"); });
        r.onEnded.Add([this] { heard.push_back("r.ended"); });
        r.onRewarded.Add([this](const Reward&) { heard.push_back("r.rewarded"); });
        r.onClosed.Add([this] { heard.push_back("r.closed"); });
        r.onShowFailed.Add([this](const AdError& e) { heard.push_back("r.showFailed " + std::to_string(e.code)); });
    }
    // Swapping empties the list, so each check sees only the words heard since the previous Take,
    // and a leftover or repeated callback shows up in the next one.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
    using Words = std::vector<std::string>;

    gatebeat::test::TempDataDir data;
    std::unique_ptr<Harness> harness;
    std::vector<std::string> heard;
};

TEST_F(AdNetworkTest, AnswersComeWithALaterFrameNeverInsideTheCall) {
    AdNetwork::LoadInterstitial();  // before the unit started
    EXPECT_TRUE(heard.empty());
    harness->step();
    EXPECT_EQ(Take(), (Words{"loadFailed 508"}));

    // A handler that asks again on every failure cannot spin inside one frame.
    int failures = 0;
    // This handler runs beside the one from Listen. A load requested inside a callback is answered
    // in the next frame, so each step adds exactly one failure: 1 after the first step, 4 after
    // three more.
    AdNetwork::Interstitial().onLoadFailed.Add([&](const AdError&) {
        ++failures;
        AdNetwork::LoadInterstitial();
    });
    AdNetwork::LoadInterstitial();
    harness->step();
    EXPECT_EQ(failures, 1);
    harness->step(3);
    EXPECT_EQ(failures, 4);
}

TEST_F(AdNetworkTest, InterstitialLoadsOnRealTimeAndOneIsHeldAtATime) {
    AdNetwork::Init("key", AdUnit::Interstitial);
    engine::Time::timeScale = 0.0f;  // a frozen game does not stop the network
    AdNetwork::LoadInterstitial();
    AdNetwork::LoadInterstitial();  // ignored while loading
    // The load takes 0.5 s, so there is silence at 0.4 s and the ad is ready by 0.6 s. The second
    // request must not lead to a second "ready".
    harness->stepSeconds(0.4);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(AdNetwork::IsInterstitialReady());
    harness->stepSeconds(0.2);
    EXPECT_EQ(Take(), (Words{"ready"}));
    EXPECT_TRUE(AdNetwork::IsInterstitialReady());

    AdNetwork::LoadInterstitial();  // already held: ready again, nothing new loaded
    harness->step();
    EXPECT_EQ(Take(), (Words{"ready"}));

    // The held ad is used up inside the call, before any frame runs, which is why
    // IsInterstitialReady is already false on the next line.
    AdNetwork::ShowInterstitial();
    EXPECT_FALSE(AdNetwork::IsInterstitialReady());
    AdNetwork::ShowInterstitial();  // the held one is used up
    harness->stepSeconds(0.2);
    // The failure of the second show comes first in the list: it needs only the next frame, while
    // the first show waits 0.1 s to open.
    EXPECT_EQ(Take(), (Words{"showFailed 524", "opened", "shown"}));
    ASSERT_TRUE(AdNetwork::Showing().has_value());
    EXPECT_EQ(AdNetwork::Showing()->unit, AdUnit::Interstitial);
    // The ad opened at 0.1 s and runs for 2 s, so it closes at about 2.1 s, inside the 2.2 s
    // stepped so far.
    harness->stepSeconds(2.0);
    EXPECT_EQ(Take(), (Words{"closed"}));
    EXPECT_FALSE(AdNetwork::Showing().has_value());
}

TEST_F(AdNetworkTest, ScriptedAndOfflineLoads) {
    AdNetwork::Init("key", AdUnit::Interstitial);
    // Scripted outcomes are used up in order, one per load: the first load gets NoFill, the second
    // hangs.
    AdNetwork::QueueInterstitialLoads({LoadOutcome::NoFill, LoadOutcome::Hang});
    AdNetwork::LoadInterstitial();
    harness->stepSeconds(0.6);
    EXPECT_EQ(Take(), (Words{"loadFailed 509"}));
    AdNetwork::LoadInterstitial();
    harness->stepSeconds(30.0);
    EXPECT_TRUE(heard.empty());  // a hanging load never answers...
    AdNetwork::LoadInterstitial();
    harness->stepSeconds(1.0);
    EXPECT_TRUE(heard.empty());  // ...and keeps later loads waiting behind it

    // The reset clears the hanging load, which would otherwise block the offline load below, and
    // removes the handlers, so Listen doesn't double every word.
    AdNetwork::Reset();
    Listen();
    AdNetwork::Init("key", AdUnit::Interstitial);
    platform::SetOffline(true);
    AdNetwork::LoadInterstitial();
    harness->stepSeconds(0.6);
    // Being offline has its own code, different from the 509 of a load that found no ad.
    EXPECT_EQ(Take(), (Words{"loadFailed 520"}));
}

TEST_F(AdNetworkTest, RewardedVideosAreAvailableAfterStartAndReloadAfterEachShow) {
    // The script must be in place before Init, because starting the rewarded unit begins loading
    // by itself; no test asks for a rewarded load.
    AdNetwork::QueueRewardedLoads({LoadOutcome::NoFill});  // the first load does not fill; retried
    AdNetwork::Init("key", AdUnit::RewardedVideo);
    harness->stepSeconds(1.9);  // no fill at 0.5 s, retried 1 s later, filled 0.5 s after that
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable());
    harness->stepSeconds(0.2);
    // The failed first load is silent: availability never changed, so the only word is the one for
    // the successful retry.
    EXPECT_EQ(Take(), (Words{"available"}));

    AdNetwork::ShowRewardedVideo();
    harness->stepSeconds(0.2);
    EXPECT_EQ(Take(), (Words{"unavailable", "r.opened", "r.started"}));
    harness->stepSeconds(3.0);
    // The next video isn't available yet at this point. Had the reload begun with the show, it
    // would have finished after 0.5 s and "available" would be in this list.
    EXPECT_EQ(Take(), (Words{"r.ended", "r.rewarded", "r.closed"}));
    harness->stepSeconds(0.6);
    EXPECT_EQ(Take(), (Words{"available"}));

    // Shows are scripted in order as loads are. The first closes before its end and skips both
    // "r.ended" and "r.rewarded". The second fails to open, yet the video still becomes
    // unavailable, so a failed show uses it up.
    AdNetwork::QueueRewardedShows({{RewardedOutcome::ClosedEarly, -1.0, 1.0}, {RewardedOutcome::ShowFail}});
    AdNetwork::ShowRewardedVideo();
    harness->stepSeconds(1.2);
    EXPECT_EQ(Take(), (Words{"unavailable", "r.opened", "r.started", "r.closed"}));
    harness->stepSeconds(0.6);
    EXPECT_EQ(Take(), (Words{"available"}));
    AdNetwork::ShowRewardedVideo();
    harness->stepSeconds(0.2);
    EXPECT_EQ(Take(), (Words{"unavailable", "r.showFailed 1023"}));
}

TEST_F(AdNetworkTest, AFrontEndDrivesTheAdOnScreen) {
    // Starts from the current settings, so the fixture's delays stay in force and only the
    // automatic finish is switched off.
    Settings settings = AdNetwork::CurrentSettings();
    settings.finishShowsOnTheirOwn = false;
    AdNetwork::SetSettings(settings);
    AdNetwork::Init("key", AdUnit::RewardedVideo);
    harness->stepSeconds(0.6);
    Take();

    // Closed before its end: no reward.
    AdNetwork::ShowRewardedVideo();
    harness->stepSeconds(1.0);
    ASSERT_TRUE(AdNetwork::Showing().has_value());
    EXPECT_FALSE(AdNetwork::Showing()->rewardEarned);
    EXPECT_NEAR(AdNetwork::Showing()->length, 3.0, 1e-9);
    // Close ends the showing state at once, but its callback waits for the next frame like every
    // other answer.
    AdNetwork::Close();
    EXPECT_FALSE(AdNetwork::Showing().has_value());
    EXPECT_EQ(Take(), (Words{"unavailable", "r.opened", "r.started"}));  // the close comes next frame
    harness->step();
    EXPECT_EQ(Take(), (Words{"r.closed"}));

    // Played to its end: the reward comes then, the close when the viewer closes it.
    harness->stepSeconds(0.6);
    Take();
    AdNetwork::ShowRewardedVideo();
    // Ten seconds go well past the 3 s length. The reward arrives by itself, but without Close the
    // ad stays on screen and no "r.closed" is heard.
    harness->stepSeconds(10.0);
    EXPECT_EQ(Take(), (Words{"unavailable", "r.opened", "r.started", "r.ended", "r.rewarded"}));
    ASSERT_TRUE(AdNetwork::Showing().has_value());
    EXPECT_TRUE(AdNetwork::Showing()->rewardEarned);
    AdNetwork::Close();
    harness->step();
    EXPECT_EQ(Take(), (Words{"r.closed"}));
}

TEST_F(AdNetworkTest, SettingsFileAndTheSecretKey) {
    const std::string path = data.path() + "/ads_settings.json";
    ASSERT_TRUE(engine::Files::WriteFileAtomic(path, R"({"fill_rate": 0, "load_delay": 2, "open_delay": -1, "seed": "x"})"));
    // The file mixes good and bad values. Bad ones are skipped one by one, so loading still
    // succeeds and the good ones apply.
    EXPECT_TRUE(AdNetwork::LoadSettingsFile(path));
    const Settings read = AdNetwork::CurrentSettings();
    EXPECT_EQ(read.fillRate, 0.0);
    EXPECT_EQ(read.loadDelay, 2.0);
    // The value kept is the fixture's 0.1, not the built-in default, so reading a file changes the
    // settings in force instead of starting from defaults.
    EXPECT_EQ(read.openDelay, 0.1);  // out of range: kept
    EXPECT_EQ(read.seed, 1u);        // wrong type: kept

    ASSERT_TRUE(engine::Files::WriteFileAtomic(path, "{not json"));
    EXPECT_FALSE(AdNetwork::LoadSettingsFile(path));
    // A file that can't be parsed changes nothing: the 2 s from the earlier file is still there.
    EXPECT_EQ(AdNetwork::CurrentSettings().loadDelay, 2.0);

    // A fill rate of 0: every load fails.
    AdNetwork::Init("s3cr3t-key", AdUnit::Interstitial);
    AdNetwork::LoadInterstitial();
    // The file raised the load delay to 2 s, so the usual 0.6 s would be too short here.
    harness->stepSeconds(2.1);
    EXPECT_EQ(Take(), (Words{"loadFailed 509"}));
    EXPECT_TRUE(AdNetwork::StartedWithKey());
    // The recorded calls may show that a key was given, but not its text.
    for (const std::string& call : AdNetwork::Calls()) EXPECT_EQ(call.find("s3cr3t"), std::string::npos) << call;
}

TEST_F(AdNetworkTest, ANewEngineDropsTheAnswersOfTheOldOne) {
    AdNetwork::Init("key", AdUnit::Interstitial);
    AdNetwork::LoadInterstitial();
    // The old engine has to be destroyed before the new one is built. Assigning the new one
    // directly would construct it while the old one still existed.
    harness.reset();
    harness = std::make_unique<Harness>();
    // A full second passes the 0.5 s load time, so silence means the answer was dropped and not
    // merely late.
    harness->stepSeconds(1.0);
    EXPECT_TRUE(heard.empty());
    // Init and Listen aren't repeated: the started unit, the settings and the handlers belong to
    // the network and outlive the engine. Only the pending load goes with it.
    AdNetwork::LoadInterstitial();  // not stuck behind the dropped load
    harness->stepSeconds(0.6);
    EXPECT_EQ(Take(), (Words{"ready"}));
}

}  // namespace
