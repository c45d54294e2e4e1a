// Argument conversion: which texts each parameter type takes, groups for arrays and Vector2, and
// which types a method may use.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "console/ConsoleTypeConversion.h"

namespace {

using namespace Tarq::GMConsole;

// Feeds tokens to the argument converter and checks both the verdict and the converted value,
// which comes back in a std::any and so must hold exactly the type that any_cast names.
// Conversions go through the Converts helper, except one call made straight to a routine in the
// methods() table. CanConvertTo is asked separately, with types alone and no text. The shared
// constants have the array flag off; array cases build their own ParamType.
const ParamType kInt{ConsoleTypeKind::Int32, false, {}};
const ParamType kSingle{ConsoleTypeKind::Single, false, {}};
const ParamType kBool{ConsoleTypeKind::Boolean, false, {}};
const ParamType kString{ConsoleTypeKind::String, false, {}};
const ParamType kVector2{ConsoleTypeKind::Vector2, false, {}};
const ParamType kOther{ConsoleTypeKind::Other, false, "GameObject"};

// Also checks the cursor rule on each call: index moves past the one token on success and stays at
// 0 on failure. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value.
bool Converts(const Token& token, const ParamType& type, std::any* value = nullptr) {
    TokenList tokens{token};
    std::size_t index = 0;
    std::any out;
    const bool ok = ConsoleTypeConversion::ConvertToType(tokens, index, type, out);
    EXPECT_EQ(index, ok ? 1u : 0u);
    if (value) *value = out;
    return ok;
}

TEST(ConsoleConversion, TextsEachTypeTakes) {
    struct Case {
        ParamType type;
        const char* text;
        bool ok;
    };
    // 2147483647 is the largest Int32, so 2147483648 must be refused rather than wrap to a
    // negative number. Blanks around a Boolean are accepted, and a comma is no decimal separator.
    const std::vector<Case> cases{
        {kBool, "true", true},      {kBool, "FALSE", true},    {kBool, "True", true},     {kBool, " false ", true},
        {kBool, "yes", false},      {kBool, "1", false},       {kBool, "on", false},      {kBool, "", false},
        {kInt, "42", true},         {kInt, "-7", true},        {kInt, "+3", true},        {kInt, "2147483647", true},
        {kInt, "2147483648", false}, {kInt, "3.5", false},     {kInt, "0x10", false},     {kInt, "+-3", false},
        {kInt, "", false},          {kSingle, "1.5", true},    {kSingle, "-2", true},     {kSingle, "1e3", true},
        {kSingle, ".5", true},      {kSingle, "1,5", false},   {kSingle, "abc", false},   {kString, "", true},
        {kString, "any text", true}, {kVector2, "1", false},   {kOther, "x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Converts(Token(c.text), c.type), c.ok) << c.type.Name() << " \"" << c.text << "\"";

    std::any value;
    ASSERT_TRUE(Converts(Token("TrUe"), kBool, &value));
    EXPECT_TRUE(std::any_cast<bool>(value));
    ASSERT_TRUE(Converts(Token("-7"), kInt, &value));
    EXPECT_EQ(std::any_cast<std::int32_t>(value), -7);
    ASSERT_TRUE(Converts(Token("1e3"), kSingle, &value));
    EXPECT_EQ(std::any_cast<float>(value), 1000.0f);
}

TEST(ConsoleConversion, GroupsFillArraysAndVectors) {
    std::any value;
    ASSERT_TRUE(Converts(Token(TokenList{"1", "2"}), kVector2, &value));
    EXPECT_EQ(std::any_cast<engine::Vector2>(value).x, 1.0f);
    EXPECT_EQ(std::any_cast<engine::Vector2>(value).y, 2.0f);
    // A Vector2 takes a group of exactly two numbers: a third element fails the conversion instead
    // of being ignored.
    EXPECT_FALSE(Converts(Token(TokenList{"1", "2", "3"}), kVector2));
    EXPECT_FALSE(Converts(Token(TokenList{"1", "x"}), kVector2));

    const ParamType ints{ConsoleTypeKind::Int32, true, {}};
    ASSERT_TRUE(Converts(Token(TokenList{"4", "5", "6"}), ints, &value));
    EXPECT_EQ(std::any_cast<std::vector<std::int32_t>>(value), (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_FALSE(Converts(Token(TokenList{"4", "five"}), ints));
    // A lone text is not promoted to an array of one element; an array parameter needs a group.
    EXPECT_FALSE(Converts(Token("4"), ints));
    // A group is no single value.
    EXPECT_FALSE(Converts(Token(TokenList{"4"}), kInt));
    EXPECT_FALSE(Converts(Token(TokenList{"a"}), kString));

    // The Boolean routine itself knows more words, but text tokens never reach it.
    TokenList words{"yes"};
    std::size_t index = 0;
    // Calling the routine from the table skips the token check in front of it, so "yes" gives true
    // here although the same word fails through Converts above.
    ASSERT_TRUE(ConsoleTypeConversion::methods().at(ConsoleTypeKind::Boolean)(words, index, value));
    EXPECT_TRUE(std::any_cast<bool>(value));
}

TEST(ConsoleConversion, WhichTypesAMethodMayTake) {
    EXPECT_TRUE(ConsoleTypeConversion::CanConvertTo(kInt));
    EXPECT_TRUE(ConsoleTypeConversion::CanConvertTo(kVector2));
    EXPECT_TRUE(ConsoleTypeConversion::CanConvertTo({ConsoleTypeKind::String, true, {}}));
    EXPECT_TRUE(ConsoleTypeConversion::CanConvertTo({ConsoleTypeKind::Vector2, true, {}}));
    EXPECT_FALSE(ConsoleTypeConversion::CanConvertTo(kOther));
    // The array flag does not rescue an element type that cannot be converted itself.
    EXPECT_FALSE(ConsoleTypeConversion::CanConvertTo({ConsoleTypeKind::Other, true, "GameObject"}));
    EXPECT_EQ(ParamType({ConsoleTypeKind::Single, true, {}}).Name(), "Single[]");
}

}  // namespace
