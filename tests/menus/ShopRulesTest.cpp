// The shop's and the mode panel's rules as values: rarities and ability texts, the main button's
// state and view, the ball-count lock message, payments, saved indexes, rank icons, the song
// buttons and the suggested song.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "data/DefinitionAssets.h"
#include "menus/ShopRules.h"

namespace {

using namespace shoprules;

// Pins the shown text and the ball count each rarity asks for. The texts are compared letter by
// letter, so a changed spelling in the rules needs the same change here.
TEST(ShopRules, RarityTable) {
    const struct {
        Rarity rarity;
        const char* text;
        int lock;
    } cases[] = {
        {Rarity::common, "Common", 0},       {Rarity::uncommon, "Uncommon", 3},  {Rarity::rare, "Rare", 5},
        {Rarity::veryrare, "Very Rare", 10}, {Rarity::superrare, "Supper Rare", 15}, {Rarity::ultrarare, "Ultra Rare", 18},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(RarityOf(c.rarity).text, c.text);
        EXPECT_EQ(RarityOf(c.rarity).lockCount, c.lock) << c.text;
    }
    // Six colours, no two alike.
    for (std::size_t a = 0; a < kRarities.size(); ++a)
        for (std::size_t b = a + 1; b < kRarities.size(); ++b) EXPECT_NE(kRarities[a].color, kRarities[b].color);
    // 9 lies beyond the six rarities; the lookup falls back to the common entry instead of reading
    // past the table.
    EXPECT_STREQ(RarityOf(static_cast<Rarity>(9)).text, "Common");
}

TEST(ShopRules, AbilityTextOverEveryEffectAndRarity) {
    // Expected text per effect (rows in enum order) and rarity (common .. ultrarare); "" = none.
    const char* const table[12][6] = {
        {"No bonus effect", "No bonus effect", "No bonus effect", "No bonus effect", "No bonus effect", "No bonus effect"},
        {"Change Great to Perfect 3 times", "Change Great to Perfect 3 times", "Change Great to Perfect 5 times", "", "", ""},
        {"Increase 10% chance of perfect", "Increase 10% chance of perfect", "Increase 20% chance of perfect", "", "", ""},
        {"Increase 10% going thougt platform", "Increase 10% going thougt platform", "Increase 20% going thougt platform", "",
         "", ""},
        {"+10% diamond bonus", "+10% diamond bonus", "+20% diamond bonus", "", "", ""},
        {"", "", "Total Score +5%", "", "", "Total Score +15%"},
        {"", "", "Score +20% in fever", "Score +30% in fever", "", "Score +40% in fever"},
        {"", "", "Perfect Score +10%", "Perfect Score +15%", "Perfect Score +20%", "Perfect Score +25%"},
        {"", "", "Bonus 2 seconds and score +10% when active fever", "", "Bonus 3 seconds and score +15% when active fever", ""},
        {"", "", "", "Bonus 1 more revive", "", ""},
        {"", "", "", "Descrease 10 point to active fever",
         "Descrease 10 point to active fever and change time fever from 5s to 6s", ""},
        {"", "", "", "", "Free Revive 1 time", "Free Revive 2 time"},
    };
    // The loop numbers are cast straight to the enums, so the rows and columns must keep enum
    // order: effect 5 with rarity 5 expects "Total Score +15%". A new effect or rarity needs a
    // larger table and higher limits here, or it goes untested.
    for (int e = 0; e < 12; ++e) {
        for (int r = 0; r < 6; ++r) {
            const auto text = AbilityText(static_cast<Effect>(e), static_cast<Rarity>(r));
            const std::string expected = table[e][r];
            if (expected.empty()) {
                EXPECT_FALSE(text.has_value()) << e << "/" << r;
            } else {
                // Stops the test before the empty optional would be read on the next line.
                ASSERT_TRUE(text.has_value()) << e << "/" << r;
                EXPECT_EQ(*text, expected);
            }
        }
    }
}

// Ownership is decided first: an item that is not owned stays locked even when it is the selected
// one, as in the last case. Among lock types only 1 leads to an advertisement; 0, 2 and 7 all lead
// to gems.
TEST(ShopRules, ItemStateByOwnershipAndLockType) {
    EXPECT_EQ(ItemState(true, true, 1), State::Selected);
    EXPECT_EQ(ItemState(true, false, 1), State::Select);
    EXPECT_EQ(ItemState(false, false, 1), State::LockbyAds);
    EXPECT_EQ(ItemState(false, false, 2), State::LockbyGem);
    EXPECT_EQ(ItemState(false, false, 0), State::LockbyGem);  // not owned but "owned from the start": bought
    EXPECT_EQ(ItemState(false, true, 7), State::LockbyGem);
}

// The count g matters only for locked items. While g is below L, the lock with its "g/L" text
// replaces the main button for gems and ads alike: 4 of 5 is locked, 5 of 5 can be bought. An
// owned item ignores the count, so 0 of 18 still shows its button. The price appears only for an
// unlocked gem offer.
TEST(ShopRules, ButtonViewFollowsStateAndBallCount) {
    struct Case {
        State state;
        int g, L;
        bool main, price, lock, shadow;
        const char* log;
    };
    const Case cases[] = {
        {State::Selected, 0, 18, true, false, false, false, ""},
        {State::Select, 0, 18, true, false, false, true, ""},
        {State::LockbyGem, 2, 5, false, false, true, false, "2/5"},
        {State::LockbyGem, 4, 5, false, false, true, false, "4/5"},
        {State::LockbyGem, 5, 5, true, true, false, true, ""},
        {State::LockbyGem, 0, 0, true, true, false, true, ""},  // a common ball is never behind the count
        {State::LockbyAds, 0, 0, true, false, false, true, ""},
        {State::LockbyAds, 2, 3, false, false, true, false, "2/3"},
        {State::LockbyAds, 9, 3, true, false, false, true, ""},
    };
    for (const Case& c : cases) {
        const ButtonView v = ViewFor(c.state, c.g, c.L);
        const std::string what = std::to_string(static_cast<int>(c.state)) + " " + std::to_string(c.g) + "/" + std::to_string(c.L);
        EXPECT_EQ(v.mainShown, c.main) << what;
        EXPECT_EQ(v.priceShown, c.price) << what;
        EXPECT_EQ(v.rankLockShown, c.lock) << what;
        EXPECT_EQ(v.shadowShown, c.shadow) << what;
        EXPECT_EQ(v.rankLog, c.log) << what;
        EXPECT_EQ(v.look, c.state) << what;
    }
}

// The number shown is what is still missing: 5 - 2 = 3 and 18 - 4 = 14. The second form adds a
// size tag and a leading space, both part of the expected text.
TEST(ShopRules, RankLockMessageInBothForms) {
    EXPECT_EQ(RankLockMessage(2, 5, "Rare", false), "Buy 3 other balls to unlock Rare ball");
    EXPECT_EQ(RankLockMessage(4, 18, "Ultra Rare", true), " <size=75>Buy 14 other balls to unlock Ultra Rare ball</size>");
}

// An exact balance may be spent down to 0, while one gem too few gives no value instead of a
// negative balance.
TEST(ShopRules, PaymentsAtThePriceAndOneBelow) {
    EXPECT_EQ(BalanceAfter(500, 500), 0);
    EXPECT_EQ(BalanceAfter(499, 500), std::nullopt);
    EXPECT_EQ(BalanceAfter(10, 0), 10);
    EXPECT_EQ(BalanceAfter(100, -50), std::nullopt);  // a negative price never pays out
    // The plain sum would overflow int, so the addition stops at INT_MAX; the next line shows an
    // ordinary sum left alone.
    EXPECT_EQ(AddGems(INT_MAX - 10, 100), INT_MAX);
    EXPECT_EQ(AddGems(20, 100), 120);
}

// Index 0 is the fallback for ordinary lists, even an empty one, where 0 is still no valid
// position and the caller must not use it to read. Art styles fall back to 2 instead.
TEST(ShopRules, SavedIndexesOutOfRangeAreRepaired) {
    EXPECT_EQ(RepairIndex(3, 4), 3);
    EXPECT_EQ(RepairIndex(4, 4), 0);
    EXPECT_EQ(RepairIndex(-1, 4), 0);
    EXPECT_EQ(RepairIndex(0, 0), 0);
    EXPECT_EQ(ArtStyleFor(std::nullopt, 7), 2);
    EXPECT_EQ(ArtStyleFor(6, 7), 6);
    EXPECT_EQ(ArtStyleFor(7, 7), 2);
    EXPECT_EQ(ArtStyleFor(-3, 7), 2);
    // With two styles, 5 is out of range and so is the usual fallback 2, which leaves 0.
    EXPECT_EQ(ArtStyleFor(5, 2), 0);
}

TEST(ShopRules, RankIconBoundaries) {
    // Each icon starts at its lower bound, so both sides of each step are listed: 29 gives icon 0
    // and 30 gives icon 1, 97 gives 5 and 98 gives 6. Rank 0 has its own icon, 7, apart from the
    // rising sequence.
    const std::pair<int, int> cases[] = {{0, 7},  {1, 0},  {29, 0}, {30, 1}, {59, 1}, {60, 2}, {79, 2}, {80, 3},
                                         {89, 3}, {90, 4}, {94, 4}, {95, 5}, {97, 5}, {98, 6}, {100, 6}, {-1, 6}};
    for (const auto& [rank, icon] : cases) EXPECT_EQ(RankIconIndex(rank), icon) << rank;
}

// Endless needs both conditions: 2 fails even with the flag set, and 3 fails without it. For the
// song button, being unlocked wins over the unlock type, and an unknown type gives no button
// instead of a default one.
TEST(ShopRules, EndlessAndSongButtons) {
    EXPECT_FALSE(EndlessOpen(2, true));
    EXPECT_FALSE(EndlessOpen(3, false));
    EXPECT_TRUE(EndlessOpen(3, true));
    EXPECT_EQ(SongButtonFor(true, "diamond"), SongButton::Play);
    EXPECT_EQ(SongButtonFor(false, "diamond"), SongButton::Gem);
    EXPECT_EQ(SongButtonFor(false, "ads"), SongButton::Ads);
    EXPECT_EQ(SongButtonFor(false, "vip"), std::nullopt);
}

// The result is a position in the catalog, with progress matched to songs by position. The locked
// "diamond" song at 1 is passed over, so the answer is 2, then 3 once 2 is unlocked, then none.
TEST(ShopRules, SuggestedSongIsTheFirstLockedAdsSong) {
    auto song = [](const char* unlock) {
        BaseSong s;
        s.Type_Unlock = unlock;
        return s;
    };
    auto progress = [](bool unlocked) {
        DataSongBase p;
        p.unlock = unlocked;
        return p;
    };
    const std::vector<BaseSong> catalog{song(""), song("diamond"), song("ads"), song("ads")};
    EXPECT_EQ(SuggestedSong(catalog, {progress(true), progress(false), progress(false), progress(false)}), 2);
    EXPECT_EQ(SuggestedSong(catalog, {progress(true), progress(false), progress(true), progress(false)}), 3);
    EXPECT_EQ(SuggestedSong(catalog, {progress(true), progress(false), progress(true), progress(true)}), std::nullopt);
    // Progress shorter than the catalog: only songs with progress count.
    EXPECT_EQ(SuggestedSong(catalog, {progress(true), progress(false), progress(true)}), std::nullopt);
}

// Ties the ball definitions to the ability table: a ball whose effect and rarity meet in an empty
// cell would have no text to show, and the failure prints its name.
TEST(ShopRules, BuiltInBallsAllHaveAbilityTexts) {
    for (const baseCharacter& ball : DefinitionAssets::Balls())
        EXPECT_TRUE(AbilityText(ball.EffectSkin, ball.Rarity).has_value()) << ball.nameCharacter;
}

}  // namespace
