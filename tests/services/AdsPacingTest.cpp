// Ad pacing: the decisions at a lost run and at the result screen, the store's countdowns, the
// remote switch, and the milestones of interstitial opportunities and rewarded requests.
#include "tests/services/AdsTestKit.h"

#include "data/Data.h"
#include "data/database.h"
#include "engine/PlayerPrefs.h"
#include "services/AdPacing.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;

TEST(AdPacingDecisions, TimersAndRunLengthAtALossAndAtTheResult) {
    struct Case {
        const char* what;
        AdPacing::Timers timers;
        double runClock;
        bool atLose;
        bool atResult;
    };
    const Case cases[] = {
        {"all run out, 31 s", {-0.01f, -0.01f, -0.01f}, 31.0, true, true},
        {"run of exactly 30 s", {-0.01f, -0.01f, -0.01f}, 30.0, false, false},
        {"first delay exactly 0", {0.0f, -0.01f, -0.01f}, 31.0, true, false},
        {"first delay running", {5.0f, -0.01f, -0.01f}, 31.0, false, false},
        {"gap after an interstitial", {-0.01f, 12.0f, -0.01f}, 31.0, false, false},
        {"gap after a reward", {-0.01f, -0.01f, 7.5f}, 31.0, false, false},
        {"gap exactly 0", {-0.01f, -0.01f, 0.0f}, 31.0, false, false},
    };
    for (const Case& c : cases) {
        const bool timersAtLose = AdPacing::TimersAllowAtLose(c.timers);
        const bool timersAtResult = AdPacing::TimersAllowAtResult(c.timers);
        const bool longEnough = AdPacing::RunLongEnough(c.runClock, 30);
        EXPECT_EQ(timersAtLose && longEnough, c.atLose) << c.what;
        EXPECT_EQ(timersAtResult && longEnough, c.atResult) << c.what;
    }
    // The stored minimum counts as 0 while remote configuration has not written it.
    EXPECT_TRUE(AdPacing::RunLongEnough(0.1, 0));
    EXPECT_FALSE(AdPacing::RunLongEnough(0.0, 0));
}

class AdPacingTest : public AdsTest {
protected:
    // A new process with a started data store (and the front beside it).
    database* LaunchStore() {
        Launch([] { engine::GameObject::Create("database")->AddComponent<database>(); });
        harness->step();  // Start
        return database::Instance;
    }
};

TEST_F(AdPacingTest, WithTheSwitchAbsentOnlyTheRunLengthCounts) {
    database* store = LaunchStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->EnableBehaviourads());
    EXPECT_LT(store->timestartads, 0.0f);
    store->rsrwandfs();
    AdPacing::AfterInterstitial(*store);
    harness->step();
    EXPECT_LT(store->delaybwfs, 0.0f);
    EXPECT_LT(store->delayrwandfs, 0.0f);
    EXPECT_TRUE(AdPacing::ShouldShowAtLose(*store, 0.5, false));
    EXPECT_TRUE(AdPacing::ShouldShowAtResult(*store, 0.5));

    // Once remote configuration stored the switch and the minimum, the gaps apply from the next ad.
    PlayerPrefs::SetInt(Data::EnableBehaviourads, 1);
    PlayerPrefs::SetInt(Data::timeshowads, 30);
    EXPECT_FALSE(AdPacing::ShouldShowAtLose(*store, 30.0, false));
    EXPECT_TRUE(AdPacing::ShouldShowAtLose(*store, 30.0, true));  // endless: no run-length test
    EXPECT_TRUE(AdPacing::ShouldShowAtResult(*store, 31.0));
    store->rsrwandfs();
    EXPECT_NEAR(store->delayrwandfs, 15.0f, 0.05f);  // the countdown takes its first frame at once
    EXPECT_FALSE(AdPacing::ShouldShowAtLose(*store, 31.0, false));
    EXPECT_FALSE(AdPacing::ShouldShowAtResult(*store, 31.0));
}

TEST_F(AdPacingTest, TheCountdownsRunOnScaledTimeOneAtATime) {
    PlayerPrefs::SetInt(Data::EnableBehaviourads, 1);
    database* store = LaunchStore();
    ASSERT_NE(store, nullptr);
    EXPECT_GT(store->timestartads, 19.9f);
    harness->stepSeconds(19.9);
    EXPECT_GT(store->timestartads, 0.0f);
    harness->stepSeconds(0.2);
    EXPECT_LT(store->timestartads, 0.0f);
    EXPECT_GT(store->timestartads, -0.05f);  // it stops once below 0

    // Two rewards 5 s apart: the second replaces the first countdown, so the gap is 15 s again.
    store->rsrwandfs();
    harness->stepSeconds(5.0);
    store->rsrwandfs();
    harness->stepSeconds(14.9);
    EXPECT_GT(store->delayrwandfs, 0.0f);
    harness->stepSeconds(0.2);
    EXPECT_LT(store->delayrwandfs, 0.0f);

    // The gap after an interstitial, standing still while the game is frozen.
    AdPacing::AfterInterstitial(*store);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    harness->stepSeconds(10.0);
    engine::Time::timeScale = 0.0f;
    harness->stepSeconds(30.0);
    EXPECT_NEAR(store->delaybwfs, 10.0f, 0.05f);
    engine::Time::timeScale = 1.0f;
    AdPacing::AfterInterstitial(*store);  // the callback running twice for one request
    harness->stepSeconds(19.9);
    EXPECT_GT(store->delaybwfs, 0.0f);
    harness->stepSeconds(0.2);
    EXPECT_LT(store->delaybwfs, 0.0f);
}

TEST_F(AdPacingTest, MilestonesAtOneFiveAndTen) {
    Launch();
    for (int count = 0; count <= 11; ++count) AdPacing::LogInterstitialMilestone(count);
    EXPECT_EQ(Names(), (Words{"interstitial_ad_1", "interstitial_ad_5", "interstitial_ad_10"}));
    for (const LoggedEvent& e : events) {
        EXPECT_EQ(e.module, ANALYTIC_MODULE::ATTRIBUTION);
        EXPECT_EQ(e.Keys(), (Words{e.name}));
    }
    EXPECT_EQ(events[1].Text("interstitial_ad_5"), "5");

    // Rewarded requests count through "rewardadscount", absent at first.
    events.clear();
    AdHelper* front = LaunchReady();
    for (int request = 1; request <= 10; ++request) {
        front->ShowRewardVideo(Melvaran::Utils::RewardType::Ruby, {}, {});
        harness->stepSeconds(3.0);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(Data::rewardadscount), 10);
    EXPECT_EQ(Names("video_ad"), (Words{"video_ad_1", "video_ad_5", "video_ad_10"}));
    EXPECT_EQ(Last("video_ad_10")->Text("video_ad_10"), "10");
    EXPECT_EQ(Last("video_ad_10")->module, ANALYTIC_MODULE::ATTRIBUTION);
}

}  // namespace
