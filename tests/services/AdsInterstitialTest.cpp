// Interstitials through the front and the mediation provider: the one-second wait, load failures
// and retries, the frozen time scale, late shows, and the provider's set-up and preload.
#include "tests/services/AdsTestKit.h"

#include "platform/ads/AdNetwork.h"
#include "services/AdsMediationProvider.h"

namespace {

using namespace gatebeat::test;
using Melvaran::Utils::ClickShowAdsType;
using platform::ads::AdNetwork;
using platform::ads::InterstitialOutcome;
using platform::ads::LoadOutcome;

constexpr auto kType = ClickShowAdsType::IntertitialAds;

AdsMediationProvider* Mediation(Melvaran::Utils::AdHelper* front) {
    return static_cast<AdsMediationProvider*>(front->GetAdsProvider("Mediation"));
}

TEST_F(AdsTest, TheProviderSetUpFillsTheListsAtOnceAndPreloadsASecondLater) {
    AdHelper* front = Launch();
    front->Initialize("app-key", nullptr);
    EXPECT_EQ(front->interstitialProviders.size(), 1u);
    EXPECT_EQ(front->rewardVideoProviders.size(), 1u);
    EXPECT_EQ(NetworkCalls("LoadInterstitial"), 0);
    harness->stepSeconds(1.1);
    EXPECT_EQ(NetworkCalls("LoadInterstitial"), 1);
    EXPECT_TRUE(Mediation(front)->requestingInterstitial);
    EXPECT_FALSE(Mediation(front)->showingInterstitial);
    harness->stepSeconds(0.5);
    EXPECT_TRUE(AdNetwork::IsInterstitialReady());
    EXPECT_FALSE(Mediation(front)->requestingInterstitial);
    EXPECT_EQ(Count("FullAds_Request_Success"), 1);

    // A second Initialize changes nothing.
    AdsProvider* provider = front->GetAdsProvider("Mediation");
    front->Initialize("other", nullptr);
    EXPECT_EQ(front->GetAdsProvider("Mediation"), provider);
    EXPECT_EQ(front->APP_KEY, "app-key");
}

TEST_F(AdsTest, AShownInterstitialFreezesTheGameAndCloseRestoresIt) {
    AdHelper* front = LaunchReady();
    harness->stepSeconds(1.0);  // the preload is held
    events.clear();
    engine::Time::timeScale = 0.5f;
    Outcome outcome;
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    EXPECT_EQ(Names(), (Words{"FullAds_Show_Ready", "FullAds_Click", "FullAds_Request", "FullAds_Click",
                              "fullads_user_all_show"}));
    harness->stepSeconds(0.2);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(Count("FullAds_Show"), 1);
    EXPECT_EQ(Last("FullAds_Show")->Keys(), (Words{"clickType", "song_id", "screen", "level"}));
    EXPECT_EQ(Last("FullAds_Show")->Text("clickType"), "Intertitial");
    EXPECT_EQ(Last("FullAds_Show")->Text("screen"), "result_game");
    harness->stepSeconds(5.0);  // on screen for 2 s of real time, then closed
    EXPECT_EQ(outcome.watched, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    EXPECT_EQ(Count("FullAds_Finish"), 1);
    EXPECT_EQ(Count("FullAds_Show_NotReady"), 0);
    EXPECT_EQ(Last("fullads_user_all_show")->module, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
}

TEST_F(AdsTest, TheWaitAsksAgainAtOneTwoThreeAndFourSecondsThenFails) {
    AdNetwork::QueueInterstitialLoads({LoadOutcome::Hang});
    AdHelper* front = LaunchReady();
    Outcome outcome;
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    for (int tick = 1; tick <= 3; ++tick) {
        harness->stepSeconds(1.0);
        EXPECT_EQ(front->indexIntertitialAdsRetry, tick);
        EXPECT_EQ(outcome.failed, 0);
    }
    harness->stepSeconds(1.0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(Count("FullAds_Show_NotReady"), 1);
    EXPECT_EQ(front->indexIntertitialAdsRetry, 0);
    harness->stepSeconds(10.0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.watched, 0);
}

TEST_F(AdsTest, TheWaitStandsStillAtTimeScaleZero) {
    AdNetwork::QueueInterstitialLoads({LoadOutcome::Hang});
    AdHelper* front = LaunchReady();
    Outcome outcome;
    engine::Time::timeScale = 0.0f;
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    harness->stepSeconds(10.0);
    EXPECT_EQ(front->indexIntertitialAdsRetry, 0);
    EXPECT_EQ(outcome.failed, 0);
    engine::Time::timeScale = 1.0f;
    harness->stepSeconds(4.1);
    EXPECT_EQ(outcome.failed, 1);
}

// The set-up's preload a second after Initialize gives up after three failed loads at 2.5 s.
constexpr double kPreloadGivenUp = 3.0;
const std::vector<LoadOutcome> kFailedPreload{LoadOutcome::NoFill, LoadOutcome::NoFill, LoadOutcome::NoFill};

TEST_F(AdsTest, ALoadFailureFailsAtOnceAndTheProviderLoadsThreeTimesInAll) {
    AdNetwork::QueueInterstitialLoads(kFailedPreload);
    AdNetwork::QueueInterstitialLoads({LoadOutcome::NoFill, LoadOutcome::NoFill, LoadOutcome::NoFill});
    AdHelper* front = Launch();
    front->Initialize("app-key", nullptr);
    harness->stepSeconds(kPreloadGivenUp);
    AdsMediationProvider* provider = Mediation(front);
    EXPECT_FALSE(provider->requestingInterstitial);
    events.clear();
    const int loadsBefore = NetworkCalls("LoadInterstitial");

    Outcome outcome;
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    harness->stepSeconds(0.6);  // the first load failed: the request fails now, the provider retries
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(Count("FullAds_Show_NotReady"), 1);
    EXPECT_EQ(front->indexIntertitialAdsRetry, 0);  // the wait ended with it
    EXPECT_TRUE(provider->showingInterstitial);
    harness->stepSeconds(2.0);
    EXPECT_EQ(NetworkCalls("LoadInterstitial") - loadsBefore, 3);
    EXPECT_EQ(provider->nInterstitialAttempts, 3);
    EXPECT_FALSE(provider->showingInterstitial);
    EXPECT_FALSE(provider->requestingInterstitial);
    harness->stepSeconds(5.0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.watched, 0);
    EXPECT_EQ(Count("FullAds_Show_NotReady"), 1);
}

TEST_F(AdsTest, AShowAfterTheFailureStillSucceedsAndRestoresTheTimeScale) {
    AdNetwork::QueueInterstitialLoads(kFailedPreload);
    AdNetwork::QueueInterstitialLoads({LoadOutcome::NoFill, LoadOutcome::Fill});
    AdHelper* front = Launch();
    front->Initialize("app-key", nullptr);
    harness->stepSeconds(kPreloadGivenUp);
    engine::Time::timeScale = 0.7f;
    Outcome outcome;
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    harness->stepSeconds(0.6);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.watched, 0);
    harness->stepSeconds(0.6);  // the provider's second load of the request fills and shows
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    harness->stepSeconds(2.5);
    EXPECT_EQ(engine::Time::timeScale, 0.7f);
    EXPECT_EQ(outcome.watched, 1);
    EXPECT_EQ(outcome.failed, 1);
}

TEST_F(AdsTest, AFailureToShowALoadedInterstitialFailsTheRequestOnce) {
    AdNetwork::QueueInterstitialShows({{InterstitialOutcome::ShowFail}});
    AdHelper* front = LaunchReady();
    harness->stepSeconds(1.0);
    Outcome outcome;
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    harness->stepSeconds(0.2);
    EXPECT_EQ(Count("FullAds_Show_Failed"), 1);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(Mediation(front)->requestingInterstitial);  // the next one is being preloaded
    harness->stepSeconds(6.0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.watched, 0);
}

TEST_F(AdsTest, ACallbackThatLoadsAgainOnEveryFailureRunsOnce) {
    platform::ads::Settings settings = AdNetwork::CurrentSettings();
    settings.fillRate = 0.0;  // the network cannot load interstitials at all
    AdNetwork::SetSettings(settings);
    AdHelper* front = Launch();
    front->Initialize("app-key", nullptr);
    harness->stepSeconds(kPreloadGivenUp);
    int calls = 0;
    // Like the play controller's pacing callback: it asks the network for the next interstitial.
    auto pacing = [&calls] {
        ++calls;
        AdNetwork::LoadInterstitial();
    };
    front->ShowInterstitial(pacing, pacing, kType);
    harness->stepSeconds(10.0);
    EXPECT_EQ(calls, 1);
    const int loads = NetworkCalls("LoadInterstitial");
    harness->stepSeconds(30.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(NetworkCalls("LoadInterstitial"), loads);  // nothing keeps loading
}

TEST_F(AdsTest, WithoutAProviderTheInterstitialFailsAtTheFirstTick) {
    AdHelper* front = Launch();
    Outcome outcome;
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    front->ShowInterstitial({}, {}, ClickShowAdsType::NoRewardCallIntertitial);  // the console passes none
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    harness->stepSeconds(0.9);
    EXPECT_EQ(outcome.failed, 0);
    harness->stepSeconds(0.2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(Count("FullAds_Show_NotReady"), 0);
    EXPECT_EQ(Count("FullAds_Request"), 0);
}

// A request made before the front has its providers keeps waiting through Initialize: its next
// tick asks the new provider, and the interstitial it gets closes the request with success.
TEST_F(AdsTest, AWaitStartedBeforeInitializeRunsOnAndAsksTheNewProvider) {
    AdHelper* front = Launch();
    Outcome outcome;
    front->ShowInterstitial(outcome.Watched(), outcome.Failed(), kType);
    harness->stepSeconds(0.5);
    front->Initialize("app-key", nullptr);
    harness->stepSeconds(0.6);  // the first tick, 1 s after the request
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_GE(NetworkCalls("LoadInterstitial"), 1);
    harness->stepSeconds(6.0);
    EXPECT_EQ(outcome.watched, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(Count("FullAds_Finish"), 1);
}

// The start-up preload goes through the mediation provider: asked before Initialize, it waits for
// the provider and then loads with the provider's flags up, so a show asked meanwhile is not a
// second load.
TEST_F(AdsTest, AStartUpPreloadWaitsForTheProviderAndLoadsThroughIt) {
    AdHelper* front = Launch();
    front->PreloadInterstitial();
    harness->step();
    EXPECT_EQ(NetworkCalls("LoadInterstitial"), 0);
    front->Initialize("app-key", nullptr);
    EXPECT_EQ(NetworkCalls("LoadInterstitial"), 1);
    auto* provider = dynamic_cast<AdsMediationProvider*>(front->GetAdsProvider(AdHelper::kMediation));
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->requestingInterstitial);
    EXPECT_FALSE(provider->showingInterstitial);
    front->PreloadInterstitial();  // one is loading: nothing more
    EXPECT_EQ(NetworkCalls("LoadInterstitial"), 1);
    harness->stepSeconds(0.6);
    EXPECT_FALSE(provider->requestingInterstitial);
    EXPECT_TRUE(AdNetwork::IsInterstitialReady());
}

}  // namespace
