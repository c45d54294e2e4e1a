// The game's one road to a rewarded video: the connection check, the reward context the front's
// events carry, and the pacing gap that follows a watched video.
#include "tests/services/AdsTestKit.h"

#include "data/Data.h"
#include "data/database.h"
#include "engine/PlayerPrefs.h"
#include "platform/device/Reachability.h"
#include "services/RewardedVideo.h"

namespace {

using namespace gatebeat::test;
using Melvaran::Utils::RewardedVideo;
using Melvaran::Utils::RewardType;
using platform::ads::AdNetwork;
using platform::ads::RewardedOutcome;

// Each launched test goes through one helper, so it begins with the same store and a front that
// already holds a video.
class RewardedVideoTest : public AdsTest {
protected:
    // The front, ready with a rewarded video, beside a started data store whose gaps are on.
    database* LaunchReadyWithStore() {
        // Written before the launch, so the switch is already in the preferences when the store is
        // created.
        engine::PlayerPrefs::SetInt(Data::EnableBehaviourads, 1);
        Launch([] { engine::GameObject::Create("database")->AddComponent<database>(); });
        harness->step();
        AdHelper::instance->Initialize("app-key", nullptr);
        harness->stepSeconds(0.6);
        // Start-up events are dropped here, so a later look at the log finds only what the test
        // itself caused.
        events.clear();
        return database::Instance;
    }
};

TEST_F(RewardedVideoTest, OfflineOnlyTheOfflineActionRunsAndNothingIsAsked) {
    database* store = LaunchReadyWithStore();
    ASSERT_NE(store, nullptr);
    platform::SetOffline(true);
    Outcome outcome;
    int offline = 0;
    EXPECT_FALSE(RewardedVideo::Show({RewardType::Ruby, "home", "getdiamond", outcome.Watched(), outcome.Failed()},
                                     [&] { ++offline; }));
    // The frames that follow give a late callback time to show up, so the counts below also rule
    // out a delayed answer.
    harness->stepSeconds(3.0);
    EXPECT_EQ(offline, 1);
    // Neither count can go below zero, so a zero sum proves that both callbacks stayed silent.
    EXPECT_EQ(outcome.watched + outcome.failed, 0);
    EXPECT_TRUE(Names("VideoAds").empty());
    EXPECT_EQ(store->SourceRewardads, "");  // the context stays as it was
    EXPECT_EQ(NetworkCalls("ShowRewardedVideo"), 0);
}

TEST_F(RewardedVideoTest, AWatchedVideoCarriesItsContextAndStartsTheGapAfterTheCallersAction) {
    database* store = LaunchReadyWithStore();
    ASSERT_NE(store, nullptr);
    // A negative value means that no gap is running. Without this start the later rise above 14
    // would prove nothing.
    ASSERT_LT(store->delayrwandfs, 0.0f);
    float gapWhenTheCallerRan = 0.0f;
    int watched = 0;
    EXPECT_TRUE(RewardedVideo::Show({RewardType::Custom, "shop", "unlockball",
                                     [&] {
                                         ++watched;
                                         // The gap is sampled inside the callback because the
                                         // order would be lost afterwards: once the show has
                                         // ended, the gap is set either way.
                                         gapWhenTheCallerRan = store->delayrwandfs;
                                     },
                                     [] { ADD_FAILURE() << "the video was watched"; }},
                                    [] { ADD_FAILURE() << "the device is online"; }));
    // Read before any frame is stepped, so the event must have been logged during the Show call
    // itself.
    const LoggedEvent* ready = Last("VideoAds_Show_Ready");
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->Text("screen"), "shop");
    EXPECT_EQ(ready->Text("type"), "unlockball");
    harness->stepSeconds(2.5);
    EXPECT_EQ(watched, 1);
    EXPECT_LT(gapWhenTheCallerRan, 0.0f);
    // The gap was negative before the show, so it was set within these 2.5 seconds. A lower bound
    // is used instead of an exact value.
    EXPECT_GT(store->delayrwandfs, 14.0f);
}

TEST_F(RewardedVideoTest, AVideoClosedEarlyFailsWithoutTheGap) {
    database* store = LaunchReadyWithStore();
    ASSERT_NE(store, nullptr);
    // The outcome has to be queued before Show, so that the request below meets it.
    AdNetwork::QueueRewardedShows({{RewardedOutcome::ClosedEarly, -1.0, 1.0}});
    Outcome outcome;
    RewardedVideo::Show({RewardType::Ruby, "result_game", "x5diamond", outcome.Watched(), outcome.Failed()}, {});
    harness->stepSeconds(5.0);
    EXPECT_EQ(outcome.watched, 0);
    EXPECT_EQ(outcome.failed, 1);
    // The reward context is stored when the video is requested, so it is there even though the
    // video failed. Only the gap depends on a full watch.
    EXPECT_EQ(store->TypeReward, "x5diamond");
    EXPECT_LT(store->delayrwandfs, 0.0f);
}

TEST_F(RewardedVideoTest, WithoutAFrontTheRequestFailsAtOnce) {
    // This harness builds the store alone, which leaves AdHelper::instance null.
    harness = std::make_unique<Harness>([] { engine::GameObject::Create("database")->AddComponent<database>(); });
    ASSERT_EQ(AdHelper::instance, nullptr);
    Outcome outcome;
    // The result is true although the request fails: it tells that the device was online, not that
    // a video was shown. No frame is stepped before the checks, so the failure callback must run
    // inside Show.
    EXPECT_TRUE(RewardedVideo::Show({RewardType::Continue, "continue_game", "continue", outcome.Watched(),
                                     outcome.Failed()},
                                    {}));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.watched, 0);
    EXPECT_EQ(database::Instance->SourceRewardads, "continue_game");
}

}  // namespace
