// Rewarded advertisements that unlock things: a song from the mode panel, a ball, a trail, the
// suggested song and the suggested card's gem gift — offline, failed, watched, and failed (the
// front's time-out) then watched after all.
#include "menus/ShopScene.h"
#include "menus/SuggestItem.h"
#include "tests/menus/ShopFixture.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;
using platform::ads::AdNetwork;
using platform::ads::RewardedOutcome;

// Watched queues no show of its own, so it runs on the ad network's default show. The two failing
// cases queue one before the click, and Offline never gets as far as a request.
enum class Outcome { Offline, Failed, Watched, FailedThenWatched };

const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Offline: return "offline";
        case Outcome::Failed: return "failed";
        case Outcome::Watched: return "watched";
        case Outcome::FailedThenWatched: return "failed then watched";
    }
    return "";
}

// Stands in for the result screen: the hooks only write down what the card asked for, and the
// tests read it back. A new fixture object is made for each test, so the counters start at zero
// there, but they carry over between runs inside one test.
class RewardedUnlockTest : public ShopTest {
public:
    // The suggested card on the home canvas, its result-screen hooks recorded.
    SuggestItem* Suggest() {
        // The hooks capture this fixture by pointer, so the card must not call them after the test
        // object is gone.
        SuggestItem::ResultScreen hooks;
        hooks.SetMessage = [this](const std::string& text) { toasts.push_back(text); };
        hooks.PlaySong = [this](int song) { played.push_back(song); };
        hooks.ShowGiftGem = [this] { ++gemBadges; };
        hooks.faderankimg = [this] { ++rankFades; };
        // The card hangs under the menu's transform, so LaunchHome has to run before Suggest.
        SuggestItem* card = shopscene::BuildSuggestCard(menu->transform(), hooks);
        harness->step();
        return card;
    }
    // The message the player saw last: the result screen's toast or the menu's pop-up.
    std::string LastMessage() const {
        // Once a toast is recorded the menu's pop-up is no longer looked at, so a test that loops
        // over several runs has to empty toasts between them.
        if (!toasts.empty()) return toasts.back();
        return Popup();
    }

    std::vector<std::string> toasts;
    std::vector<int> played;
    int gemBadges = 0;
    int rankFades = 0;
};

// One row per thing to win. ask performs the clicks up to the advertisement request, and unlocked
// reads the saved state, so the loop below needs no knowledge of the kind of item.
struct Target {
    const char* what;
    std::function<void(RewardedUnlockTest&)> ask;
    std::function<bool(const database&)> unlocked;
    const char* buttonClick;   // the "button_click" name logged with the request
    const char* itemBuyName;   // "item_buy" name once won ("" = none logged)
    // Just the ball row expects 1. The zeros prove that winning a song or a trail leaves the ball
    // counter alone.
    int ballUnlockAfterWin;    // "BallUnlock" once won
};

// Four targets times four outcomes give 16 runs, each on a fresh game. A run is checked three
// times: right after the click, at 3.2 s when a failure must have been reported, and at 6.2 s when
// the final state must stand.
TEST_F(RewardedUnlockTest, EveryUnlockByAdvertisementOverEveryOutcome) {
    const Target targets[] = {
        {"mode panel song",
         [](RewardedUnlockTest& t) {
             t.OpenMode(2);
             t.ui->Click(At(kMode, "AdsButton"));
         },
         [](const database& d) { return d.dataConfig.dataSong[2].unlock; }, "Unlock song by ads", "Song 2", 0},
        {"ball",
         [](RewardedUnlockTest& t) {
             t.OpenBallShop();
             // The object name and the save index count from zero while the logged name counts
             // from one: Ball2 is dataNV[2] and is logged as "ball 3". The trail row follows the
             // same pattern.
             t.ui->Click(At(kBalls, "Ball2"));
             t.ui->Click(At(kShop, "MainButton"));
         },
         [](const database& d) { return d.dataConfig.dataNV[2].Unlock; }, "Watch ads to receive ball", "ball 3", 1},
        {"trail",
         [](RewardedUnlockTest& t) {
             t.OpenBallShop(1);
             t.ui->Click(At(kTrails, "Trail2"));
             t.ui->Click(At(kShop, "MainButton"));
         },
         [](const database& d) { return d.dataConfig.dataTrail[2].IsUnlock; }, "Watch ads to receive Tail", "Tail 3", 0},
        {"suggested song",
         [](RewardedUnlockTest& t) {
             SuggestItem* card = t.Suggest();
             // A fatal assertion returns from this lambda only, so the checks that follow ask in
             // the loop would still run.
             ASSERT_EQ(card->ShowForResult(), 2);
             t.ui->Click("Vornell/Home/SuggestItem/Song/UnlockCtn/AdsButton");
         },
         [](const database& d) { return d.dataConfig.dataSong[2].unlock; }, "Unlock song by ads", "Song 2", 0},
    };
    for (const Target& target : targets) {
        for (const Outcome outcome : {Outcome::Offline, Outcome::Failed, Outcome::Watched, Outcome::FailedThenWatched}) {
            SCOPED_TRACE(std::string(target.what) + ", " + Name(outcome));
            Fresh();
            // The suggested-song runs leave toasts behind. Without this, LastMessage could answer
            // with an older run's text, and the choice between toast and pop-up further down would
            // go wrong.
            toasts.clear();
            played.clear();
            database* data = LaunchHome(BuiltInSongs());
            // The loop never switches the connection back on, so the following run relies on Fresh
            // and LaunchHome to start online again.
            if (outcome == Outcome::Offline) platform::SetOffline(true);
            // The show has to be queued before ask, because the click requests it at once.
            if (outcome == Outcome::Failed) AdNetwork::QueueRewardedShows({{RewardedOutcome::ClosedEarly, -1.0, 0.5}});
            if (outcome == Outcome::FailedThenWatched) AdNetwork::QueueRewardedShows({{RewardedOutcome::Complete, 3.5, 1.0}});
            target.ask(*this);

            const bool asked = outcome != Outcome::Offline;
            EXPECT_EQ(Last("VideoAds_Request") != nullptr, asked);
            // The source of the reward is noted only when a request really goes out; offline it
            // must stay empty so that no later reward is booked to this click.
            EXPECT_EQ(data->SourceRewardads.empty(), !asked);
            ASSERT_NE(Last(Data::button_click), nullptr);
            // The click is logged before the connection matters, so this holds for the offline
            // runs too.
            EXPECT_EQ(Last(Data::button_click)->Text("name"), target.buttonClick);
            if (outcome == Outcome::Offline) {
                EXPECT_EQ(LastMessage(), "Internet connection error!");
            }

            harness->stepSeconds(3.2);  // past the front's time-out of 3 s
            if (outcome == Outcome::Failed || outcome == Outcome::FailedThenWatched) {
                EXPECT_EQ(LastMessage(), "Watch ads Failed!");
                EXPECT_FALSE(target.unlocked(*data));
                // Only the menu's pop-up needs closing. For the suggested card the failure arrived
                // as a toast, and there is no pop-up to press.
                if (toasts.empty()) ClosePopup();
            }
            // By now 6.2 s have passed since the click. In the failed-then-watched run the item
            // was still locked at 3.2 s and must be open here: a reported time-out does not cancel
            // a reward that comes late.
            harness->stepSeconds(3.0);
            const bool won = outcome == Outcome::Watched || outcome == Outcome::FailedThenWatched;
            EXPECT_EQ(target.unlocked(*data), won);
            const LoggedEvent* bought = Last(Data::item_buy);
            EXPECT_EQ(bought != nullptr, won);
            if (bought) {
                EXPECT_EQ(bought->Text("name"), target.itemBuyName);
                // An advertisement costs nothing, so the value is "0" with type "rw"; a gem
                // purchase logs its negative price with type "gem".
                EXPECT_EQ(bought->Text("value"), "0");
                EXPECT_EQ(bought->Text("get_type"), "rw");
            }
            // The default of 0 makes a key that was never written count the same as no ball won.
            EXPECT_EQ(PlayerPrefs::GetInt(Data::totalballunlock, 0), won ? target.ballUnlockAfterWin : 0);
        }
    }
}

TEST_F(RewardedUnlockTest, AWonSongStartsAndCountsAsUnlocked) {
    database* data = LaunchHome(BuiltInSongs());
    OpenMode(2);
    ASSERT_TRUE(ui->Click(At(kMode, "AdsButton")));
    harness->stepSeconds(2.0);
    EXPECT_TRUE(data->dataConfig.dataSong[2].unlock);
    EXPECT_EQ(data->dataConfig.dataSong[2].GiftState, Data::StateGiftSong::Unlock);
    EXPECT_EQ(data->dataConfig.lastSongPlay, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::total_unlocksong), 1);
    // The order matters: the song starts first and the purchase is logged after it. With gems it
    // is the other way round, item_buy coming first.
    EXPECT_EQ(Names(), (Words{"button_click", "song_click", "song_start", "item_buy"}));
    EXPECT_EQ(Last("song_start")->Text("item_source"), "Songlist");
    EXPECT_FALSE(Shown("Vornell/Home/SelectModePanel"));
}

TEST_F(RewardedUnlockTest, SuggestedSongStartsFromTheResultScreenAndTheGiftPaysOnce) {
    // Starting from 7 gems rather than zero shows that the gift is added to the balance: 7 + 100 =
    // 107.
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 7; });
    SuggestItem* card = Suggest();
    ASSERT_EQ(card->ShowForResult(), 2);
    EXPECT_TRUE(Shown("Vornell/Home/SuggestItem/Song/UnlockCtn/AdsButton"));
    EXPECT_FALSE(Shown("Vornell/Home/SuggestItem/Song/UnlockCtn/GemButton"));
    EXPECT_EQ(Text("Vornell/Home/SuggestItem/Song/UnlockCtn/Hint"), "Watch ads to unlock");
    EXPECT_EQ(Text("Vornell/Home/SuggestItem/Song/Name"), "Song 2");
    const LoggedEvent* show = Last(Data::song_suggest_show);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->Keys(), (Words{"song_id", "level", "item_source", "unlock"}));
    // The logged level is the song index plus one, so song 2 gives "3".
    EXPECT_EQ(show->Text("level"), "3");
    // Text turns the value into a string, so only this check notices if the level were stored as
    // another type.
    EXPECT_TRUE(std::holds_alternative<int32_t>(*show->params->Find("level")));

    ASSERT_TRUE(ui->Click("Vornell/Home/SuggestItem/Song/UnlockCtn/AdsButton"));
    harness->stepSeconds(2.0);
    // The card hands the song index to the result screen through PlaySong, and exactly once for
    // one advertisement.
    EXPECT_EQ(played, (std::vector<int>{2}));
    EXPECT_EQ(rankFades, 1);
    EXPECT_TRUE(Shown("Vornell/Home/SuggestItem/Song/PlayButton"));
    EXPECT_FALSE(Shown("Vornell/Home/SuggestItem/Song/UnlockCtn/AdsButton"));
    EXPECT_EQ(PlayerPrefs::GetInt(Data::total_unlocksong), 1);

    // The gem gift: 100 gems once, then the finished look.
    ASSERT_TRUE(ui->Click("Vornell/Home/SuggestItem/Gift/AdsGem"));
    harness->stepSeconds(2.0);
    EXPECT_EQ(data->dataConfig.diamond, 107);
    EXPECT_EQ(gemBadges, 1);
    EXPECT_FALSE(Shown("Vornell/Home/SuggestItem/Gift/AdsGem"));
    EXPECT_TRUE(Shown("Vornell/Home/SuggestItem/Gift/Finish"));
    // Calling the completion directly plays the part of a second reward for the same gift. If it
    // paid again the balance would be 207.
    card->PlusGemcomplete();  // a late second answer pays nothing
    EXPECT_EQ(data->dataConfig.diamond, 107);

    // Nothing left to suggest: the song part stays hidden.
    EXPECT_EQ(card->ShowForResult(), std::nullopt);
    EXPECT_FALSE(Shown("Vornell/Home/SuggestItem/Song"));
    // ShowForResult also renews the gift part: its button is back although the finished look was
    // showing just before.
    EXPECT_TRUE(Shown("Vornell/Home/SuggestItem/Gift/AdsGem"));
}

// The list starts with a player's own song at index 2 and catalog song 1. Liking catalog song 2
// must not be confused with the own song that shares its index.
TEST_F(RewardedUnlockTest, SuggestedLikeRemovesOnlyTheCatalogFavourite) {
    database* data = LaunchHome(BuiltInSongs(), [](database& d) {
        d.listFavorite = {SongFavourite(2, true), SongFavourite(1, false)};
    });
    SuggestItem* card = Suggest();
    card->SetUpSong(2);
    card->ClickLike();
    EXPECT_TRUE(data->dataConfig.dataSong[2].like);
    // Two entries become three: the own song with index 2 does not count as catalog song 2 being
    // liked already.
    EXPECT_EQ(data->listFavorite.size(), 3u);
    card->ClickLike();
    ASSERT_EQ(data->listFavorite.size(), 2u);
    EXPECT_TRUE(data->listFavorite[0].IsSongCustom);  // the own song of the same index stays
    EXPECT_EQ(data->listFavorite[1].Index, 1);
}

}  // namespace
