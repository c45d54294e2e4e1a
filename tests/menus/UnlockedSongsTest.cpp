// The unlocked-song counter and the achievements it feeds.
#include "menus/UnlockedSongs.h"

#include "tests/menus/ShopFixture.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;
using unlockedsongs::CountUnlockedSong;
using unlockedsongs::Reached;
using unlockedsongs::ReachedAt;

TEST(UnlockedSongs, ReachedAtTheGoalAndAfter) {
    EXPECT_EQ(ReachedAt(4, 5, 10), (Reached{false, false}));
    EXPECT_EQ(ReachedAt(5, 5, 10), (Reached{true, false}));
    EXPECT_EQ(ReachedAt(7, 5, 10), (Reached{true, true}));
    EXPECT_EQ(ReachedAt(9, 5, 10), (Reached{true, true}));
    EXPECT_EQ(ReachedAt(9, std::nullopt, 0), (Reached{false, false}));
}

class UnlockedSongsTest : public ShopTest {};

TEST_F(UnlockedSongsTest, QueuesSixOnceAtFiveAndSevenAtSevenWithTenSongs) {
    std::vector<BaseSong> catalog;
    for (int i = 0; i < 10; ++i) catalog.push_back(CatalogSong(i, i < 3 ? "" : "ads"));
    Launch(catalog);
    auto& queued = achievements::RewardListGame();

    for (int n = 1; n <= 4; ++n) EXPECT_EQ(CountUnlockedSong(), n);
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("achiprocess6"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("achiprocess7"), 4);

    EXPECT_EQ(CountUnlockedSong(), 5);
    EXPECT_EQ(queued, (std::vector<int>{6}));
    EXPECT_EQ(PlayerPrefs::GetInt("achiunlock6"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiclaim6", -1), 0);

    EXPECT_EQ(CountUnlockedSong(), 6);
    EXPECT_EQ(queued, (std::vector<int>{6}));  // the claim key guards the second pass
    EXPECT_EQ(CountUnlockedSong(), 7);
    EXPECT_EQ(queued, (std::vector<int>{6, 7}));
    EXPECT_EQ(CountUnlockedSong(), 8);
    EXPECT_EQ(queued, (std::vector<int>{6, 7}));
    EXPECT_EQ(PlayerPrefs::GetInt(Data::total_unlocksong), 8);
}

TEST_F(UnlockedSongsTest, AClaimedAchievementIsNotQueuedAgainAfterARestart) {
    Launch({CatalogSong(0), CatalogSong(1, "ads")});
    PlayerPrefs::SetInt(Data::total_unlocksong, 4);
    PlayerPrefs::SetInt("achiclaim6", 1);
    PlayerPrefs::SetInt("achiclaim7", 1);
    EXPECT_EQ(CountUnlockedSong(), 5);
    EXPECT_TRUE(achievements::RewardListGame().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("achiunlock6"));
}

}  // namespace
