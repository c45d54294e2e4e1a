// Rewarded videos through the front and the mediation provider, on a stepped clock with scripted
// network outcomes.
#include "tests/services/AdsTestKit.h"

#include "data/database.h"
#include "engine/PlayerPrefs.h"

namespace {

using namespace gatebeat::test;
using Melvaran::Utils::RewardType;
using platform::ads::AdNetwork;
using platform::ads::LoadOutcome;
using platform::ads::RewardedOutcome;
using platform::ads::RewardedShow;

// LaunchReady has stepped 0.6 s, past the 0.5 s load delay, so a video is ready before the request
// and no loading falls into the timings below.
TEST_F(AdsTest, RewardedVideoInTheNormalOrderRewardsOnce) {
    AdHelper* front = LaunchReady();
    Outcome outcome;
    // Starts at -1 so that the later check for 0 proves two things: the callback ran at all, and
    // no VideoAds_Finish had been logged when it did.
    int finishedBeforeTheGrant = -1;
    const auto watched = [&] {
        ++outcome.watched;
        finishedBeforeTheGrant = Count("VideoAds_Finish");
    };
    front->ShowRewardVideo(RewardType::Continue, watched, outcome.Failed());
    // Checked before any step, so these events are logged inside ShowRewardVideo itself. The
    // counter was absent, the request raises it to 1, and 1 is a milestone, hence video_ad_1.
    EXPECT_EQ(Names(), (Words{"VideoAds_Show_Ready", "VideoAds_Request", "VideoAds_Click", "video_ad_1"}));
    EXPECT_TRUE(front->openingRewardVideo);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rewardadscount"), 1);

    harness->stepSeconds(2.5);  // opens at 0.1 s, rewards 2 s later, closes the frame after
    EXPECT_EQ(outcome.watched, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(finishedBeforeTheGrant, 0);  // "VideoAds_Finish" follows the reward's callback
    EXPECT_FALSE(front->openingRewardVideo);
    // The prefix match is case-sensitive, which keeps video_ad_1 out of this list. VideoAds_Show
    // is expected twice for the one video.
    EXPECT_EQ(Names("VideoAds"), (Words{"VideoAds_Show_Ready", "VideoAds_Request", "VideoAds_Click", "VideoAds_Show",
                                        "VideoAds_Show", "VideoAds_End", "VideoAds_Finish"}));

    // The pointer leads into the events vector, so it holds only until another event is logged or
    // the list is cleared. Read it before stepping the clock again.
    const LoggedEvent* finish = Last("VideoAds_Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->module, ANALYTIC_MODULE::CLOUD);
    EXPECT_EQ(finish->Keys(), (Words{"reward", "clickType", "song_id", "screen", "level", "type"}));
    EXPECT_EQ(finish->Text("reward"), "Continue");
    EXPECT_EQ(finish->Text("clickType"), "RewardAds");
    EXPECT_EQ(Last("VideoAds_End")->Keys(), (Words{"song_id", "screen", "level", "type"}));

    // Nothing more comes of this request, however long the game runs.
    harness->stepSeconds(10.0);
    EXPECT_EQ(outcome.watched, 1);
    EXPECT_EQ(outcome.failed, 0);
}

TEST_F(AdsTest, RewardedVideoClosedBeforeItsRewardFailsOnce) {
    AdHelper* front = LaunchReady();
    // Shows are scripted after LaunchReady, which is early enough because an outcome is used up by
    // a show. Scripted loads have to be queued before Initialize instead.
    AdNetwork::QueueRewardedShows({{RewardedOutcome::ClosedEarly, -1.0, 1.0}});
    Outcome outcome;
    front->ShowRewardVideo(RewardType::Ruby, outcome.Watched(), outcome.Failed());
    harness->stepSeconds(5.0);
    EXPECT_EQ(outcome.watched, 0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(Count("VideoAds_Finish"), 0);
    EXPECT_EQ(Count("VideoAds_Request_Failed"), 0);  // the time-out was stopped when it opened
    EXPECT_FALSE(front->openingRewardVideo);
}

TEST_F(AdsTest, NoVideoAvailableTimesOutAfterThreeSeconds) {
    // Queued before LaunchReady because Initialize starts the first load. The hanging load gives
    // neither a video nor a failure, so only the front's time-out can end the request.
    AdNetwork::QueueRewardedLoads({LoadOutcome::Hang});
    AdHelper* front = LaunchReady();
    Outcome outcome;
    front->ShowRewardVideo(RewardType::Ruby, outcome.Watched(), outcome.Failed());
    EXPECT_EQ(Count("VideoAds_Show_NotReady"), 1);
    // The steps of 2.9 s and then 0.2 s bracket the three-second time-out: still open at 2.9 s,
    // failed by 3.1 s.
    harness->stepSeconds(2.9);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_TRUE(front->openingRewardVideo);
    harness->stepSeconds(0.2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(Count("VideoAds_Request_Failed"), 1);
    EXPECT_FALSE(front->openingRewardVideo);
    harness->stepSeconds(5.0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.watched, 0);
}

// One request runs both callbacks here, first the failure and later the reward. Code that passes
// callbacks must cope with a watched call after a failed one.
TEST_F(AdsTest, AVideoOpeningAfterTheTimeOutFailsThenStillRewards) {
    AdHelper* front = LaunchReady();
    // Opening at 3.5 s falls after the time-out at 3 s. The steps reach 3.2 s (failed, not open),
    // 3.7 s (open) and 5.2 s (rewarded).
    AdNetwork::QueueRewardedShows({{RewardedOutcome::Complete, 3.5, 1.0}});
    Outcome outcome;
    front->ShowRewardVideo(RewardType::Continue, outcome.Watched(), outcome.Failed());
    harness->stepSeconds(3.2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.watched, 0);
    harness->stepSeconds(0.5);  // opened at 3.5 s: the request is open again
    EXPECT_TRUE(front->openingRewardVideo);
    harness->stepSeconds(1.5);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.watched, 1);
    EXPECT_EQ(Count("VideoAds_Finish"), 1);
}

TEST_F(AdsTest, ASecondRequestWhileOneIsOpenIsDroppedSilently) {
    AdHelper* front = LaunchReady();
    Outcome first;
    Outcome second;
    front->ShowRewardVideo(RewardType::Ruby, first.Watched(), first.Failed());
    // Drops the first request's events, so the list below holds just what the second request logs.
    events.clear();
    front->ShowRewardVideo(RewardType::Custom, second.Watched(), second.Failed());
    // The readiness event is logged before the open request is noticed; the request, click and
    // milestone events come after that point and are missing.
    EXPECT_EQ(Names(), (Words{"VideoAds_Show_Ready"}));
    harness->stepSeconds(10.0);
    EXPECT_EQ(first.watched, 1);
    // Neither callback of the dropped request runs, so a caller that waits for one of them would
    // wait forever. The counter below does not count the dropped request either.
    EXPECT_EQ(second.watched + second.failed, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rewardadscount"), 1);
}

TEST_F(AdsTest, ShowFailureFailsTheRequestOnce) {
    AdHelper* front = LaunchReady();
    AdNetwork::QueueRewardedShows({{RewardedOutcome::ShowFail}});
    Outcome outcome;
    front->ShowRewardVideo(RewardType::Ruby, outcome.Watched(), outcome.Failed());
    // The failure comes with the opening at 0.1 s, so 0.2 s is enough to see it, long before the
    // time-out could be the cause.
    harness->stepSeconds(0.2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(Count("VideoAds_Show_Failed"), 1);
    EXPECT_FALSE(front->openingRewardVideo);
    harness->stepSeconds(5.0);  // the time-out is still running but has nothing left to fail
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(Count("VideoAds_Request_Failed"), 0);
}

TEST_F(AdsTest, WithoutAProviderARewardedRequestFailsAtOnce) {
    // Not initialised yet, and then a provider whose set-up failed.
    for (bool initialise : {false, true}) {
        AdNetwork::Reset();
        // The exception hits the provider's set-up during Initialize. It must not escape, and both
        // provider lists must stay empty, as they are in the pass without Initialize.
        AdNetwork::ThrowOnNext("AdvertiserId", "bridge not ready");
        AdHelper* front = Launch();
        if (initialise) front->Initialize("app-key", nullptr);
        EXPECT_EQ(front->rewardVideoProviders.size(), 0u);
        EXPECT_EQ(front->interstitialProviders.size(), 0u);
        Outcome outcome;
        front->ShowRewardVideo(RewardType::Ruby, outcome.Watched(), outcome.Failed());
        // No step has run since the request, so the failure is delivered inside ShowRewardVideo.
        // The callback must be ready to run before that call returns.
        EXPECT_EQ(outcome.failed, 1) << initialise;
        EXPECT_FALSE(front->openingRewardVideo);
        // Four seconds go past the three-second time-out, which must not fail the request a second
        // time.
        harness->stepSeconds(4.0);
        EXPECT_EQ(outcome.failed, 1);
    }
}

TEST_F(AdsTest, RewardedEventsCarryTheSongAndTheRewardContext) {
    // LaunchReady takes no extra scene objects, so its steps are repeated here by hand after a
    // Launch that adds the store.
    AdHelper* front = Launch([] {
        // The store's creation only: no start, no catalog load.
        engine::GameObject* go = engine::GameObject::Create("database");
        // The object stays inactive while the component is added and disabled. Activating it then
        // sets database::Instance without the disabled component being started.
        go->SetActive(false);
        go->AddComponent<database>()->SetEnabled(false);
        go->SetActive(true);
    });
    front->Initialize("app-key", nullptr);
    harness->stepSeconds(0.6);
    database* store = database::Instance;
    ASSERT_NE(store, nullptr);
    // Three entries make 2 the last valid index, so 7 lies beyond the list and -1 before it.
    store->dataBaseSong.data.resize(3);
    store->dataBaseSong.data[2].Name_Song = "Lantern";
    store->SourceRewardads = "continue_game";
    store->TypeReward = "continue";

    struct Case {
        int lastSongPlay;
        bool own;
        const char* songId;
        const char* level;
    };
    // The level is the index plus one, even outside the list: 2 gives 3, 7 gives 8 and -1 gives 0.
    // An index without a song gives an empty song_id. For the player's own song the id is
    // local_song and the level gets an a: 1 gives 2a.
    for (const Case& c : {Case{2, false, "Lantern", "3"}, Case{7, false, "", "8"}, Case{-1, false, "", "0"},
                          Case{1, true, "local_song", "2a"}}) {
        store->dataConfig.lastSongPlay = c.lastSongPlay;
        store->dataConfig.IsSelectMySong = c.own;
        events.clear();
        // Empty callbacks are accepted; this test reads just the events.
        front->ShowRewardVideo(RewardType::Custom, {}, {});
        const LoggedEvent* ready = Last("VideoAds_Show_Ready");
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(ready->Keys(), (Words{"song_id", "screen", "level", "type"}));
        EXPECT_EQ(ready->Text("song_id"), c.songId) << c.lastSongPlay;
        EXPECT_EQ(ready->Text("level"), c.level) << c.lastSongPlay;
        EXPECT_EQ(ready->Text("screen"), "continue_game");
        EXPECT_EQ(ready->Text("type"), "continue");
        EXPECT_EQ(Last("VideoAds_Click")->Text("reward"), "Custom");
        // The video ends about 2.1 s after the request. Without this wait the next pass would find
        // it open and be dropped, leaving no VideoAds_Click to read.
        harness->stepSeconds(3.0);
    }
}

}  // namespace
