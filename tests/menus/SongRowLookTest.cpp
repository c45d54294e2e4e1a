// The look tables of the song rows: lock looks, the endless button, the marquee, rank icons, BPM
// texts and the bar pictures.
#include "menus/SongRowLook.h"

#include <gtest/gtest.h>

#include <string>

using namespace songrow;

// Compares the complete LockLook for each case. The buttons, hint and stars are optionals, so an
// empty one is an expected answer of its own, distinct from false: a locked row whose type is
// neither gem nor ads must return no value for the four buttons and the stars.
TEST(SongRowLook, LockLooks) {
    struct Case {
        const char* what;
        bool unlocked;
        const char* type;
        int star;
        bool endless;
        std::array<std::optional<bool>, 4> buttons;  // play, ads, gem, endless
        std::optional<std::string> hint;
        std::optional<bool> stars;
        bool price;
    };
    const std::optional<bool> on = true, off = false, keep = std::nullopt;
    // The type counts only while the row is locked. The 3-star unlocked case has type diamond and
    // still gets the endless button, and the ads case has 3 stars with endless on, yet gets the
    // ads button alone.
    const Case cases[] = {
        {"free, unlocked", true, "", 0, true, {on, off, off, off}, std::nullopt, on, false},
        {"unlocked, 2 stars", true, "", 2, true, {on, off, off, off}, std::nullopt, on, false},
        {"unlocked, 3 stars", true, "diamond", 3, true, {off, off, off, on}, std::nullopt, on, false},
        {"3 stars, endless off", true, "", 3, false, {on, off, off, off}, std::nullopt, on, false},
        {"gem lock", false, "diamond", 0, true, {off, off, on, off}, std::string(kHintGem), off, true},
        {"ads lock", false, "ads", 3, true, {off, on, off, off}, std::string(kHintAds), off, false},
        {"locked, other type", false, "", 1, true, {keep, keep, keep, keep}, std::nullopt, keep, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LockLook look = CatalogLockLook(c.unlocked, c.type, c.star, c.endless);
        EXPECT_EQ(look.buttons, c.buttons);
        EXPECT_EQ(look.hint, c.hint);
        EXPECT_EQ(look.starsShown, c.stars);
        EXPECT_EQ(look.priceShown, c.price);
        // This follows the lock alone and not the hint text: the last case has no text but still
        // expects hintShown to be true.
        EXPECT_EQ(look.hintShown, !c.unlocked);
        EXPECT_EQ(look.likeShown, c.unlocked);
        EXPECT_EQ(look.cdColour, c.unlocked ? engine::Color::white : kLockedCd);
        EXPECT_FLOAT_EQ(look.playAlpha, c.unlocked ? 1.0f : 0.6f);
    }
    EXPECT_TRUE(EndlessOpen(3, true));
    EXPECT_FALSE(EndlessOpen(2, true));
    EXPECT_FALSE(EndlessOpen(3, false));
}

TEST(SongRowLook, NameMarqueeBoundaries) {
    // The lengths bracket both limits: 20 characters fit and 21 scroll when the flag is true, 25
    // fit and 26 scroll when it is false.
    const std::string n20(20, 'a'), n21(21, 'a'), n25(25, 'a'), n26(26, 'a');
    EXPECT_FALSE(NameScrolls(n20, true));
    EXPECT_TRUE(NameScrolls(n21, true));
    EXPECT_FALSE(NameScrolls(n25, false));
    EXPECT_TRUE(NameScrolls(n26, false));
    // Characters, not bytes: twenty accented letters are still twenty.
    std::string accented;
    // Each letter is two bytes in UTF-8, so the string is 40 bytes long. A count by size() would
    // pass the limit of 20 and start the marquee.
    for (int i = 0; i < 20; ++i) accented += "\xC3\xA9";
    EXPECT_EQ(CharacterCount(accented), 20u);
    EXPECT_FALSE(NameScrolls(accented, true));
}

TEST(SongRowLook, RankIconsAndBpmTexts) {
    // The pairs sit on both sides of each step, at 30, 60, 80, 90, 95 and 98. A rank below zero
    // falls back to icon 0.
    const std::pair<int, int> ranks[] = {{0, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}, {79, 2}, {80, 3},
                                         {89, 3}, {90, 4}, {94, 4}, {95, 5}, {97, 5}, {98, 6}, {100, 6},
                                         {-3, 0}};
    for (auto [rank, icon] : ranks) EXPECT_EQ(RankIcon(rank), icon) << "rank " << rank;

    EXPECT_EQ(BpmText(97.5f), "97.5 BPM");
    EXPECT_EQ(BpmText(128.0f), "128 BPM");
    EXPECT_EQ(BpmText(100.25f), "100.25 BPM");
    EXPECT_EQ(BpmText(0.0f), "0 BPM");
}

TEST(SongRowLook, BarPicturesByTheme) {
    struct Case {
        std::optional<int> theme;
        std::optional<UnlockedBars> unlocked;
        std::optional<int> themeBar;
    };
    // Theme 6 shows why the two lookups are separate: its first unlocked bar is 0 but its theme
    // bar is 2. An absent theme looks like theme 1, while numbers outside 0 to 6 give no value
    // from either function.
    const Case cases[] = {
        {std::nullopt, UnlockedBars{0, 4}, 0},
        {0, UnlockedBars{3, 5}, 3},
        {1, UnlockedBars{0, 4}, 0},
        {2, UnlockedBars{0, 4}, 0},
        {3, UnlockedBars{6, 4}, 6},
        {4, UnlockedBars{6, 4}, 6},
        {5, UnlockedBars{0, 4}, 0},
        {6, UnlockedBars{0, 4}, 2},
        {7, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme ? std::to_string(*c.theme) : "absent");
        EXPECT_EQ(UnlockedRowBars(c.theme), c.unlocked);
        EXPECT_EQ(ThemeBar(c.theme), c.themeBar);
    }
}
