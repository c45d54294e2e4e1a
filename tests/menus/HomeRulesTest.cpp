// The home screen's rules as plain functions: the theme step and fallback, the big CD, the preview
// wait, the song event context, stamina offers, countdown and refill, and the stored time form.
#include <gtest/gtest.h>

#include "menus/HomeRules.h"

namespace {

using namespace homerules;

// The steps form one chain, 2 to 0 to 1 to 5, and end there. Style 3 is a valid theme but not part
// of the chain, so like -1 and 7 it has no next style.
TEST(HomeRules, StyleStepsFollowTheirTableAndOtherStylesStay) {
    struct Case {
        int stored;
        std::optional<int> next;
    };
    for (const Case& c : {Case{2, 0}, Case{0, 1}, Case{1, 5}, Case{5, std::nullopt}, Case{3, std::nullopt},
                          Case{-1, std::nullopt}, Case{7, std::nullopt}})
        EXPECT_EQ(NextStyle(c.stored), c.next) << c.stored;
}

// Themes 0 to 6 are accepted, both ends included; a missing value or any other number becomes 2.
TEST(HomeRules, AStoredThemeOutsideTheStylesFallsBackToNormal) {
    EXPECT_EQ(ThemeFromStored(std::nullopt), 2);
    EXPECT_EQ(ThemeFromStored(0), 0);
    EXPECT_EQ(ThemeFromStored(6), 6);
    EXPECT_EQ(ThemeFromStored(7), 2);
    EXPECT_EQ(ThemeFromStored(-1), 2);
    EXPECT_EQ(ThemeFromStored(1000000), 2);
}

// A stored theme wins only if it is in range and not 2. Otherwise the remote default is taken, and
// 2 if there is none. So -1 first counts as Normal and then gives way to the remote 3.
TEST(HomeRules, TheMenuStartsInTheChosenThemeElseInTheRemoteDefault) {
    EXPECT_EQ(StartTheme(5, std::nullopt), 5);  // bought and chosen in the shop
    EXPECT_EQ(StartTheme(0, 4), 0);             // a choice beats the remote default
    EXPECT_EQ(StartTheme(2, 4), 4);             // Normal, the first-run value: the remote default
    EXPECT_EQ(StartTheme(std::nullopt, 6), 6);
    EXPECT_EQ(StartTheme(9, std::nullopt), 2);  // out of range
    EXPECT_EQ(StartTheme(-1, 3), 3);
}

TEST(HomeRules, QualityIsLowOnlyFromOneUp) {
    EXPECT_EQ(QualityLevelFor(0), 3);
    EXPECT_EQ(QualityLevelFor(-5), 3);
    EXPECT_EQ(QualityLevelFor(1), 0);
    EXPECT_EQ(QualityLevelFor(2), 0);
}

// The arguments are the song, its theme and the number of pictures. A negative song is refused
// before theme 5 is looked at, and songs from 7 up keep the picture. CdIndex wraps around: 17
// becomes 1 and -1 becomes 15, where a plain remainder would stay -1; with no pictures it gives -1
// instead of dividing by zero.
TEST(HomeRules, TheBigCdPicksPictureFifteenForTheFirstSongAndThemeFiveSongs) {
    EXPECT_EQ(BigCdPicture(0, 2, 16), 15);
    EXPECT_EQ(BigCdPicture(3, 2, 16), 3);
    EXPECT_EQ(BigCdPicture(3, 5, 16), 15);
    EXPECT_EQ(BigCdPicture(6, 1, 16), 6);
    EXPECT_EQ(BigCdPicture(7, 1, 16), std::nullopt);  // unchanged
    EXPECT_EQ(BigCdPicture(-1, 5, 16), std::nullopt);
    EXPECT_EQ(BigCdPicture(4, 1, 0), std::nullopt);   // no pictures at all
    EXPECT_EQ(CdIndex(17, 16), 1);
    EXPECT_EQ(CdIndex(15, 16), 15);
    EXPECT_EQ(CdIndex(-1, 16), 15);
    EXPECT_EQ(CdIndex(3, 0), -1);
}

// Without the flag the clip's length does not matter. With it, 30 - 3.5 = 26.5, and 2 - 3.5 would
// be negative, so it is held at 0.
TEST(HomeRules, ThePreviewWaitsElevenAndAHalfSecondsOrItsClipLessThreeAndAHalf) {
    EXPECT_FLOAT_EQ(PreviewWait(false, 200.0f), 11.5f);
    EXPECT_FLOAT_EQ(PreviewWait(true, 30.0f), 26.5f);
    EXPECT_FLOAT_EQ(PreviewWait(true, 2.0f), 0.0f);  // a clip shorter than the fade lead fades at once
}

// The level is the zero-based index plus one, so song 2 is level "3"; own songs add an "a" to keep
// them apart from catalog levels. An empty unlock text is reported as "Default".
TEST(HomeRules, SongContextNamesTheSongItsLevelAndItsUnlock) {
    const SongContext catalog = CatalogSongContext(2, "Copper Sky", "ads");
    EXPECT_EQ(catalog.song_id, "Copper Sky");
    EXPECT_EQ(catalog.level, "3");
    EXPECT_EQ(catalog.unlock, "ads");
    EXPECT_EQ(CatalogSongContext(0, "First Steps", "").unlock, "Default");
    const SongContext own = OwnSongContext(2);
    EXPECT_EQ(own.song_id, "local_song");
    EXPECT_EQ(own.level, "3a");
    EXPECT_EQ(own.unlock, "Default");
}

// Offers count from 1, so 0 and 5 lie just outside the table and give nothing. The shop's purchase
// test relies on the prices of offers 2 and 3.
TEST(HomeRules, StaminaOffersAndTheirPrices) {
    struct Case {
        int index, price, stamina;
    };
    for (const Case& c : {Case{1, 5, 1}, Case{2, 10, 2}, Case{3, 25, 5}, Case{4, 50, 12}}) {
        const auto offer = StaminaOfferFor(c.index);
        ASSERT_TRUE(offer) << c.index;
        EXPECT_EQ(offer->price, c.price);
        EXPECT_EQ(offer->stamina, c.stamina);
    }
    EXPECT_FALSE(StaminaOfferFor(0));
    EXPECT_FALSE(StaminaOfferFor(5));
}

// 125 s are 2 * 60 + 5. Minutes and seconds are each padded to two digits, and the spaces around
// the colon are part of the text.
TEST(HomeRules, TheStaminaCountdownReadsMinutesAndSecondsWithLeadingZeros) {
    struct Case {
        int left;
        const char* text;
    };
    for (const Case& c : {Case{125, "02 : 05"}, Case{600, "10 : 00"}, Case{121, "02 : 01"}, Case{249, "04 : 09"},
                          Case{299, "04 : 59"}, Case{0, "00 : 00"}})
        EXPECT_EQ(StaminaCountdown(c.left), c.text) << c.left;
}

// Only whole waits of 300 s count, so 299 s give nothing and 1000 s give 3. The limit of 10 stops
// refills but never takes stamina away: 12 stays 12.
TEST(HomeRules, TimeAwayRefillsStaminaUpToTenAndNeverBelowWhatItWas) {
    EXPECT_EQ(StaminaAfterAway(8, 1000), 10);  // 8 + 3, capped
    EXPECT_EQ(StaminaAfterAway(2, 1000), 5);
    EXPECT_EQ(StaminaAfterAway(10, 100000), 10);
    EXPECT_EQ(StaminaAfterAway(12, 100000), 12);
    EXPECT_EQ(StaminaAfterAway(3, -5000), 3);  // a clock set back gives nothing
    EXPECT_EQ(StaminaAfterAway(3, 299), 3);
}

TEST(HomeRules, TheStoredTimeIsIsoUtcAndAnythingElseIsUnreadable) {
    EXPECT_EQ(IsoUtc(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(IsoUtc(951782400), "2000-02-29T00:00:00Z");
    EXPECT_EQ(IsoUtc(1709622489), "2024-03-05T07:08:09Z");
    // What is written must read back as the same second. The last value is the final second of
    // 2099, too large for a signed 32-bit number.
    for (long long t : {0LL, 951782400LL, 1709622489LL, 4102444799LL}) EXPECT_EQ(ParseIsoUtc(IsoUtc(t)), t);
    // Each text breaks one rule: a space for the T, no closing Z, 29 February in a common year,
    // month 13, hour 24, or a letter among the digits.
    for (const char* bad : {"", "garbage", "2024-03-05 07:08:09", "2024-03-05T07:08:09", "2023-02-29T00:00:00Z",
                            "2024-13-01T00:00:00Z", "2024-03-05T24:00:00Z", "3/5/2024 7:08:09 AM", "2024-03-05T07:08:0xZ"})
        EXPECT_FALSE(ParseIsoUtc(bad)) << bad;
}

}  // namespace
