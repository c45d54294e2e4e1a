// The unlocked-song counter and the achievements it feeds.
#include "play/UnlockedSongs.h"

#include <algorithm>

#include "data/CatalogParser.h"
#include "engine/Paths.h"

#include "tests/menus/ShopFixture.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;
using unlockedsongs::CountUnlockedSong;
using unlockedsongs::Reached;
using unlockedsongs::ReachedAt;

// The arguments are the running unlock count, the goal of achievement 6, the number of songs and
// the number of open songs. The result holds 6 first and 7 second. The two are independent: 6
// compares the count with its goal, 7 compares open songs with all songs.
TEST(UnlockedSongs, SixAtItsGoalAndSevenOnlyWithEverySongOpen) {
    EXPECT_EQ(ReachedAt(4, 5, 10, 7), (Reached{false, false}));
    EXPECT_EQ(ReachedAt(5, 5, 10, 8), (Reached{true, false}));
    EXPECT_EQ(ReachedAt(7, 5, 10, 9), (Reached{true, false}));  // one song still locked
    EXPECT_EQ(ReachedAt(7, 5, 10, 10), (Reached{true, true}));
    EXPECT_EQ(ReachedAt(1, 5, 4, 4), (Reached{false, true}));   // few songs to buy: 7 before 6
    // With no goal, 6 can't be reached whatever the count. With an empty catalog, 0 open of 0
    // songs must not pass as every song open.
    EXPECT_EQ(ReachedAt(9, std::nullopt, 0, 0), (Reached{false, false}));
}

class UnlockedSongsTest : public ShopTest {
protected:
    // The catalog the game ships, read by its own parser.
    static std::vector<BaseSong> ShippedCatalog() {
        const auto text = engine::Resources::LoadText("dataConfig");
        // An empty list stands for a missing or unparsable catalog. Callers assert that it isn't
        // empty, so their loops can't pass by running zero times.
        if (!text) return {};
        CatalogParseResult parsed = ParseCatalog(SplitCatalogLines(*text, CatalogLineBreaks::LfOnly), false);
        EXPECT_TRUE(parsed) << parsed.error;
        return parsed ? parsed.catalog->songs : std::vector<BaseSong>{};
    }

    // Opens catalog song `i` the way every unlock does, then counts it.
    int Unlock(int i) {
        // The flag has to be set before counting, because achievement 7 is judged from the open
        // songs. In the other order the last song would still look locked when it is counted. The
        // index isn't checked, so it must lie within the catalog.
        database::Instance->dataConfig.dataSong[static_cast<std::size_t>(i)].unlock = true;
        return CountUnlockedSong();
    }
};

TEST_F(UnlockedSongsTest, QueuesSixOnceAtFiveAndSevenWhenTheLastOfTenSongsOpens) {
    std::vector<BaseSong> catalog;
    // Songs 0 to 2 are free and open from the start, leaving 3 to 9 to unlock. That keeps the
    // running count three below the number of open songs.
    for (int i = 0; i < 10; ++i) catalog.push_back(CatalogSong(i, i < 3 ? "" : "ads"));
    Launch(catalog);
    auto& queued = achievements::RewardListGame();

    // Opens songs 3 to 6 and expects the counts 1 to 4. With the three free songs that makes 7
    // open, the progress of achievement 7 below.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Unlock(2 + n), n);
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("achiprocess6"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("achiprocess7"), 7);  // the open songs, the free ones included

    EXPECT_EQ(Unlock(7), 5);
    EXPECT_EQ(queued, (std::vector<int>{6}));
    EXPECT_EQ(PlayerPrefs::GetInt("achiunlock6"), 1);
    // The default of -1 tells a stored 0 from a missing key: queuing the achievement must write
    // the claim key, as that key stops it from being queued again.
    EXPECT_EQ(PlayerPrefs::GetInt("achiclaim6", -1), 0);

    EXPECT_EQ(Unlock(8), 6);
    EXPECT_EQ(queued, (std::vector<int>{6}));  // the claim key guards the second pass
    EXPECT_EQ(Unlock(9), 7);
    EXPECT_EQ(queued, (std::vector<int>{6, 7}));
    EXPECT_EQ(PlayerPrefs::GetInt("achiprocess7"), 10);
    // No song was opened before this call. The total still rises to 8, while only seven songs were
    // ever locked, so it is a running count of calls and not a count of flags.
    EXPECT_EQ(CountUnlockedSong(), 8);  // a song won again counts, and queues nothing more
    EXPECT_EQ(queued, (std::vector<int>{6, 7}));
    EXPECT_EQ(PlayerPrefs::GetInt(Data::total_unlocksong), 8);
}

TEST_F(UnlockedSongsTest, TheShippedCatalogNeedsEverySongForSeven) {
    const std::vector<BaseSong> shipped = ShippedCatalog();
    ASSERT_FALSE(shipped.empty());
    Launch(shipped);
    std::vector<int> locked;
    for (std::size_t i = 0; i < shipped.size(); ++i)
        if (!database::Instance->dataConfig.dataSong[i].unlock) locked.push_back(static_cast<int>(i));
    // At least two locked songs are needed, so that the loop covers an unlock that must not queue
    // 7 as well as the one that must.
    ASSERT_GE(locked.size(), 2u);
    auto& queued = achievements::RewardListGame();
    for (std::size_t k = 0; k < locked.size(); ++k) {
        Unlock(locked[k]);
        const bool last = k + 1 == locked.size();
        EXPECT_EQ(std::count(queued.begin(), queued.end(), 7), last ? 1 : 0) << "after unlocking song " << locked[k];
    }
}

// The catalog shipped with the game writes its tags as the rows show them.
TEST_F(UnlockedSongsTest, TheShippedCatalogsTagsShowOnTheirRows) {
    const std::vector<BaseSong> shipped = ShippedCatalog();
    ASSERT_FALSE(shipped.empty());
    LaunchHome(shipped);
    // Rows are found by name, with the song's position in the catalog at the end, so row i must
    // show song i.
    const std::string pool =
        "Vornell/Home/SongList/Scroll/Viewport/Content/SongListRect/AllSongs/CatalogRows/SongRow";
    int tagged = 0;
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        const std::string& tag = shipped[i].Tag;
        SCOPED_TRACE(shipped[i].Name_Song + " " + tag);
        if (!tag.empty()) ++tagged;
        EXPECT_EQ(Shown(pool + std::to_string(i) + "/Hot"), tag == "Hot");
        EXPECT_EQ(Shown(pool + std::to_string(i) + "/New"), tag == "New");
        EXPECT_TRUE(tag.empty() || tag == "Hot" || tag == "New");
    }
    // Without this minimum, a catalog that lost its tags would pass, since every row would
    // correctly show no badge.
    EXPECT_GE(tagged, 2);
}

TEST_F(UnlockedSongsTest, AClaimedAchievementIsNotQueuedAgainAfterARestart) {
    Launch({CatalogSong(0), CatalogSong(1, "ads")});
    // The next count is the fifth and reaches the goal of 6. Only the claim key then keeps it out
    // of the queue, and achiunlock6 must not be written either.
    PlayerPrefs::SetInt(Data::total_unlocksong, 4);
    PlayerPrefs::SetInt("achiclaim6", 1);
    PlayerPrefs::SetInt("achiclaim7", 1);
    EXPECT_EQ(CountUnlockedSong(), 5);
    EXPECT_TRUE(achievements::RewardListGame().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("achiunlock6"));
}

}  // namespace
