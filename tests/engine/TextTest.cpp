/*
 * Checks the text helpers (trim, split, lower-case and number parsing) on literal inputs with
 * exact expected results. The number parsers answer with an optional, empty when the text as a
 * whole is not a number of the allowed form or lies outside the type's range. What is allowed
 * comes with each call as a NumberForm: by default blanks and a leading plus are refused and an
 * exponent is accepted. The tests share no state, so they can run in any order.
 */
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace text = engine::text;

TEST(Text, TrimTakesTheAsciiBlanksAtBothEndsOnly) {
    EXPECT_EQ(text::Trim(" \t\r\n\v\fa b\f\v\n\r\t "), "a b");
    // When the text is blank throughout, the scans from both ends meet and the result is empty.
    EXPECT_EQ(text::Trim("   "), "");
    EXPECT_EQ(text::Trim(""), "");
    // A UTF-8 no-break space (C2 A0) is text, not a blank.
    EXPECT_EQ(text::Trim("\xC2\xA0x "), "\xC2\xA0x");
}

TEST(Text, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(text::Split("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(text::Split(",a,", ','), (Pieces{"", "a", ""}));
    // One piece more than there are separators: two commas in ",a," give three pieces, so an empty
    // text still gives one empty piece, not an empty list.
    EXPECT_EQ(text::Split("", ','), (Pieces{""}));
    EXPECT_EQ(text::Split("1-2-3", ','), (Pieces{"1-2-3"}));
}

TEST(Text, LowerChangesAsciiLettersOnly) {
    EXPECT_EQ(text::Lower("HTTPS://Ab-Z9"), "https://ab-z9");
    EXPECT_EQ(text::Lower("\xC3\x84X"), "\xC3\x84x");  // "ÄX": the UTF-8 bytes stay
}

TEST(Text, IntegersAreTheWholeTextInTheFormTheCallerAllows) {
    const text::NumberForm bare{};
    const text::NumberForm loose{.blanks = true, .plusSign = true};
    struct Case {
        const char* text;
        text::NumberForm form;
        std::optional<int> want;
    };
    // Allowing a plus must not let a second sign through: dropping the '+' of "+-5" and reading
    // the rest would give -5. Blanks count only at the outer ends, so "+ 5" fails even in the
    // loose form.
    const Case cases[] = {
        {"42", bare, 42},
        {"-7", bare, -7},
        {"0", bare, 0},
        {"2147483647", bare, INT_MAX},
        {"-2147483648", bare, INT_MIN},
        {"2147483648", bare, std::nullopt},  // out of range
        {"", bare, std::nullopt},
        {"12x", bare, std::nullopt},
        {"1.5", bare, std::nullopt},
        {" 5", bare, std::nullopt},
        {"+5", bare, std::nullopt},
        {" 5\t", {.blanks = true}, 5},
        {"+5", {.blanks = true}, std::nullopt},
        {" +5 ", loose, 5},
        {"+-5", loose, std::nullopt},
        {"++5", loose, std::nullopt},
        {"+", loose, std::nullopt},
        {"+ 5", loose, std::nullopt},
        {"   ", loose, std::nullopt},
        {"0x10", bare, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::ParseInt(c.text, c.form), c.want) << '"' << c.text << '"';
    }
    // The 64-bit form reads past the 32-bit range, up to its own, in the same forms.
    EXPECT_EQ(text::ParseInt64("2147483648"), std::int64_t{2147483648});
    EXPECT_EQ(text::ParseInt64("-9223372036854775808"), INT64_MIN);
    // One past the largest 64-bit value, so it is refused rather than wrapped or clamped.
    EXPECT_EQ(text::ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(text::ParseInt64(" +5 ", loose), 5);
    EXPECT_EQ(text::ParseInt64(" 5"), std::nullopt);
}

TEST(Text, FloatsAreFiniteWithAPointAsTheDecimalMark) {
    const text::NumberForm bare{};
    const text::NumberForm fixedOnly{.blanks = true, .plusSign = true, .exponent = false};
    struct Case {
        const char* text;
        text::NumberForm form;
        std::optional<double> want;
    };
    const Case cases[] = {
        {"1.5", bare, 1.5},
        {"-0.25", bare, -0.25},
        {".5", bare, 0.5},
        {"3", bare, 3.0},
        {"1e3", bare, 1000.0},
        {"1,5", bare, std::nullopt},  // a comma is never the decimal mark
        {"nan", bare, std::nullopt},
        {"inf", bare, std::nullopt},
        {"-inf", bare, std::nullopt},
        {"1e999", bare, std::nullopt},  // out of range
        {"", bare, std::nullopt},
        {" +2.5 ", fixedOnly, 2.5},
        {"1e3", fixedOnly, std::nullopt},
        {"+-1", fixedOnly, std::nullopt},
    };
    for (const Case& c : cases) {
        // Exact equality is fine here, as each expected value, such as 0.25 or 2.5, has an exact
        // binary form.
        EXPECT_EQ(text::ParseDouble(c.text, c.form), c.want) << '"' << c.text << '"';
        const std::optional<float> single = text::ParseFloat(c.text, c.form);
        // Stops the test on a mismatch, because the comparison below dereferences the expected
        // value.
        ASSERT_EQ(single.has_value(), c.want.has_value()) << '"' << c.text << '"';
        if (single) {
            EXPECT_FLOAT_EQ(*single, static_cast<float>(*c.want)) << '"' << c.text << '"';
        }
    }
    // Out of float range, inside double range.
    EXPECT_EQ(text::ParseFloat("1e60"), std::nullopt);
    // The same text reads as a double, so the float parser refuses it for its size, not its form.
    EXPECT_EQ(text::ParseDouble("1e60"), 1e60);
}
