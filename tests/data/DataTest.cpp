/*
 * Pins down the constant data the game relies on: stored text keys, the content link, and the
 * ball, trail and theme definitions. The definition tests treat an entry's position as its id and
 * compare balls and trails by the same index, so inserting or reordering entries in one list can
 * fail checks on another. Nothing here needs a running engine or saved state.
 */
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/DefinitionAssets.h"

namespace {

TEST(Data, TextsThatAreEasyToGetWrong) {
    // The trailing space is part of the expected text; trimming it changes the key.
    EXPECT_STREQ(Data::unlock_themes, "unlock_themes ");
    EXPECT_STREQ(Data::song_Replay, "song_replay");
    EXPECT_STREQ(Data::Gift_Song, "song_gift");
    EXPECT_STREQ(Data::StyleGame, "stylegame");
    EXPECT_STREQ(Data::Bannercf, "BannerConfig");
    EXPECT_STREQ(Data::Star1, "StarResult 1");
    EXPECT_STREQ(Data::Showrank, "rankcheck");
    EXPECT_STREQ(Data::LockByads, "ads");
    EXPECT_STREQ(Data::LockByGem, "diamond");
    // All ten constants are expected to hold one and the same text, so giving any of them its own
    // event name fails here.
    for (const char* event : {Data::get_mp3_start, Data::get_mp3_fail, Data::get_mp3_success, Data::get_midi_start,
                              Data::get_midi_fail, Data::get_midi_success, Data::download_content_mp3_start,
                              Data::download_content_mp3_finish, Data::download_content_midi_start,
                              Data::download_content_midi_finish}) {
        EXPECT_STREQ(event, "get_mp3_start");
    }
}

TEST(Data, ContentLinkIsAnHttpBaseEndingInContent) {
    const std::string_view link = Data::Link;
    EXPECT_TRUE(link.starts_with("http://") || link.starts_with("https://")) << link;
    EXPECT_TRUE(link.ends_with("/content/")) << link;
    EXPECT_NE(Data::KeyQsm, nullptr);
}

TEST(DefinitionAssets, IndexesStartingItemsAndCounts) {
    const auto& balls = DefinitionAssets::Balls();
    const auto& trails = DefinitionAssets::Trails();
    const auto& themes = DefinitionAssets::Themes();
    ASSERT_FALSE(balls.empty());
    ASSERT_FALSE(trails.empty());
    // The trail loop below indexes balls with trail positions, so trails may not outnumber balls.
    EXPECT_LE(trails.size(), balls.size());
    EXPECT_EQ(themes.size(), 7u);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(balls[i].charIndex, static_cast<int>(i));
        EXPECT_FALSE(balls[i].nameCharacter.empty());
        EXPECT_FALSE(balls[i].Spcharacter.empty());
        // Exactly one ball, the first, is owned from the start.
        EXPECT_EQ(balls[i].lockType == baseCharacter::kOwned, i == 0) << i;
    }
    for (std::size_t i = 0; i < trails.size(); ++i) {
        EXPECT_EQ(trails[i].Id, static_cast<int>(i));
        // A locked trail is sold the way the ball at its index is.
        EXPECT_EQ(trails[i].Locktype, balls[i].lockType) << i;
    }
    for (std::size_t i = 0; i < themes.size(); ++i) {
        EXPECT_EQ(themes[i].themeId, static_cast<int>(i));
        EXPECT_EQ(themes[i].lockType == 0, i == static_cast<std::size_t>(Data::GameStyle::Normal)) << i;
    }
}

TEST(DefinitionAssets, EveryRarityIsPresentAndReachable) {
    // Buying a ball of a rarity needs that many other balls owned first (the shop's lock counts).
    constexpr int kLockCount[] = {0, 3, 5, 10, 15, 18};
    const auto& balls = DefinitionAssets::Balls();
    int perRarity[6] = {};
    std::set<baseCharacter::bonuseffect> effects;
    for (const baseCharacter& ball : balls) {
        ++perRarity[static_cast<int>(ball.Rarity)];
        effects.insert(ball.EffectSkin);
    }
    int cheaper = 0;  // balls of lower rarities that can be bought (the starting ball is free)
    // The purchasable balls of lower rarities must cover the lock count. With 4 balls at rarity 0,
    // cheaper is 3 when rarity 1 is checked, which just meets its 3.
    for (int r = 0; r < 6; ++r) {
        EXPECT_GT(perRarity[r], 0) << "rarity " << r;
        EXPECT_GE(cheaper, kLockCount[r]) << "rarity " << r << " cannot be reached";
        cheaper += perRarity[r] - (r == 0 ? 1 : 0);
    }
    EXPECT_GE(effects.size(), 6u);
}

}  // namespace
