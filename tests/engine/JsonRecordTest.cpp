/*
 * Checks the JSON reading and writing that GB_JSON_RECORD gives a struct, using small records
 * whose defaults are mostly unlike zero, so that a kept default can be told from a cleared field.
 * ToJson writes the listed fields in order; FromJson starts from the defaults and overwrites the
 * fields it can read. Two kinds of bad input are kept apart: a value of the wrong type leaves a
 * default and the read succeeds, while broken syntax, a root that is not an object or too deep
 * nesting fails the whole read.
 */
#include "engine/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace jsontest {

enum class Colour : std::int32_t { Red = 0, Green = 1, Blue = 2 };

struct Inner {
    int a = 1;
    std::string b = "bee";
};
GB_JSON_RECORD(Inner, a, b)

struct Sample {
    int count = 7;
    bool flag = true;
    std::string name;
    float speed = 1.5f;
    double exact = 0.25;
    std::int64_t big = 5;
    Colour colour = Colour::Green;
    Inner inner;
    std::vector<Inner> items;
    std::vector<std::string> tags;
    std::vector<int> numbers;
};
// The names are listed again because a macro sees just its arguments; their order is the order of
// the keys in the output.
GB_JSON_RECORD(Sample, count, flag, name, speed, exact, big, colour, inner, items, tags, numbers)

struct Empty {};
GB_JSON_RECORD(Empty)

}  // namespace jsontest

namespace {

using jsontest::Colour;
using jsontest::Inner;
using jsontest::Sample;

TEST(JsonRecord, WritesKeysInDeclaredOrderWithEnumsAsIntegers) {
    Sample s;
    s.items = {Inner{2, "x"}, Inner{}};
    s.tags = {"one", ""};
    s.numbers = {-1, 2};
    EXPECT_EQ(engine::ToJson(s),
              R"({"count":7,"flag":true,"name":"","speed":1.5,"exact":0.25,"big":5,"colour":1,)"
              R"("inner":{"a":1,"b":"bee"},"items":[{"a":2,"b":"x"},{"a":1,"b":"bee"}],)"
              R"("tags":["one",""],"numbers":[-1,2]})");
    EXPECT_EQ(engine::ToJson(jsontest::Empty{}), "{}");
}

TEST(JsonRecord, FloatsAreWrittenShortestAndNonFiniteAsNull) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.1f must come out as 0.1 and not as the longer digits of its double value, and a whole
    // number keeps a decimal point.
    const Case cases[] = {{0.1f, "0.1"}, {100.0f, "100.0"}, {-2.75f, "-2.75"}, {1e-7f, "1e-07"},
                          {3.4028235e38f, "3.4028235e+38"}};
    for (const Case& c : cases) {
        Sample s;
        s.speed = c.value;
        const std::string text = engine::ToJson(s);
        // The closing comma pins the end of the number, so 0.1 can't match the start of
        // 0.10000000149.
        EXPECT_NE(text.find(std::string("\"speed\":") + c.text + ","), std::string::npos) << text;
        const auto back = engine::FromJson<Sample>(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->speed, c.value);
    }
    Sample s;
    // JSON has no way to write NaN, so this value is lost in a round trip.
    s.speed = std::numeric_limits<float>::quiet_NaN();
    const std::string text = engine::ToJson(s);
    EXPECT_NE(text.find("\"speed\":null"), std::string::npos);
    EXPECT_EQ(engine::FromJson<Sample>(text)->speed, 1.5f);  // null keeps the default
}

TEST(JsonRecord, RoundTripKeepsEveryField) {
    Sample s;
    // Spelled as a subtraction because 2147483648 alone does not fit in an int.
    s.count = -2147483647 - 1;
    s.flag = false;
    s.name = "Lune \xC3\xA9t\xC3\xA9 \"quoted\" \\ \n";
    s.speed = 123.456f;
    s.exact = 1.0 / 3.0;
    // This is 2^53 + 1, which a double cannot hold, so it survives only if the number is read as
    // an integer.
    s.big = 9007199254740993;
    s.colour = Colour::Blue;
    s.inner = Inner{42, "in"};
    s.items = {Inner{3, "c"}};
    s.tags = {"t"};
    s.numbers = {2147483647};
    const auto back = engine::FromJson<Sample>(engine::ToJson(s));
    ASSERT_TRUE(back);
    // Sample has no operator==, so the two records are compared through their JSON text.
    EXPECT_EQ(engine::ToJson(*back), engine::ToJson(s));
    EXPECT_EQ(back->name, s.name);
    EXPECT_EQ(back->big, s.big);
}

TEST(JsonRecord, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
    const auto s = engine::FromJson<Sample>(R"({"zzz":1,"count":3,"inner":{"b":"q","extra":[1,2]},"more":{}})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 3);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->speed, 1.5f);
    EXPECT_EQ(s->inner.a, 1);
    EXPECT_EQ(s->inner.b, "q");
    EXPECT_EQ(engine::ToJson(*s).find("zzz"), std::string::npos);
    EXPECT_EQ(engine::ToJson(*s).find("extra"), std::string::npos);
}

TEST(JsonRecord, WrongTypesAndOutOfRangeNumbersKeepDefaults) {
    // Each text sets one field to something it cannot hold; the whole record must read as default.
    const char* cases[] = {
        R"({"count":"3"})",
        R"({"count":3.0})",
        R"({"count":true})",
        R"({"count":null})",
        R"({"count":2147483648})",
        R"({"count":-2147483649})",
        R"({"count":18446744073709551615})",
        R"({"count":1e30})",
        R"({"flag":0})",
        R"({"flag":"false"})",
        R"({"name":5})",
        R"({"name":null})",
        R"({"name":["x"]})",
        R"({"speed":"fast"})",
        R"({"speed":1e39})",
        R"({"speed":-1e39})",
        R"({"big":1e19})",
        R"({"big":"5"})",
        R"({"colour":"Blue"})",
        R"({"colour":4294967296})",
        R"({"colour":1.0})",
        R"({"inner":5})",
        R"({"inner":[{"a":2}]})",
        R"({"items":{"a":2}})",
        R"({"tags":"one"})",
        R"({"numbers":null})",
    };
    // Comparing the whole text also catches a bad value that spills into another field. The colour
    // 4294967296 is 2^32: cut to 32 bits it would read as 0, Red, instead of the default Green.
    // And 3.0 is refused for an int field although its value is whole.
    const std::string defaults = engine::ToJson(Sample{});
    for (const char* text : cases) {
        std::string error;
        const auto s = engine::FromJson<Sample>(text, &error);
        ASSERT_TRUE(s) << text << ": " << error;
        EXPECT_EQ(engine::ToJson(*s), defaults) << text;
    }
}

TEST(JsonRecord, NumbersThatFitAreRead) {
    const auto s = engine::FromJson<Sample>(
        R"({"count":-2147483648,"speed":2,"exact":7,"big":-9223372036854775808,"colour":2,"numbers":[2147483647,0]})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, -2147483647 - 1);
    // An integer is accepted for a float or double field, though a number with a decimal point is
    // not accepted for an int one.
    EXPECT_EQ(s->speed, 2.0f);
    EXPECT_EQ(s->exact, 7.0);
    EXPECT_EQ(s->big, INT64_MIN);
    EXPECT_EQ(s->colour, Colour::Blue);
    EXPECT_EQ(s->numbers, (std::vector<int>{2147483647, 0}));
}

TEST(JsonRecord, ListElementsOfTheWrongTypeBecomeDefaultsInPlace) {
    const auto s = engine::FromJson<Sample>(
        R"({"items":[{"a":5},7,null,{"b":"z"}],"tags":["a",1,"c"],"numbers":[1,"2",3.5,4,99999999999]})");
    ASSERT_TRUE(s);
    // A bad element keeps its place so that later indexes don't shift. It takes the default of its
    // element type: a = 1 for Inner, an empty string for tags, and 0 for the numbers "2", 3.5 and
    // 99999999999.
    ASSERT_EQ(s->items.size(), 4u);
    EXPECT_EQ(s->items[0].a, 5);
    EXPECT_EQ(s->items[1].a, 1);
    EXPECT_EQ(s->items[2].b, "bee");
    EXPECT_EQ(s->items[3].b, "z");
    EXPECT_EQ(s->tags, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(s->numbers, (std::vector<int>{1, 0, 0, 4, 0}));
}

TEST(JsonRecord, SyntaxErrorsAndNonObjectsFailTheWholeRead) {
    const char* cases[] = {"", "   ", "{", R"({"count":})", R"({"count":3,})", R"({"count":3} x)",
                           R"({count:3})", "{'count':3}", "[1,2]", "null", "3", R"("text")",
                           R"({"count":1e400})", "{\"name\":\"a\x01\"}"};
    // Some of these are valid JSON but not objects, such as [1,2] and null. 1e400 is beyond a
    // double and fails the read, unlike the 1e39 above, which parses and is just too large for a
    // float.
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(engine::FromJson<Sample>(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonRecord, NestingBeyondTheLimitIsRefusedBeforeParsing) {
    const auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    // At the limit it parses; one more level, or a remote text 70,000 levels deep, is refused.
    EXPECT_TRUE(engine::ParseJson(nested(engine::kMaxJsonDepth, "[", "]")));
    std::string error;
    EXPECT_FALSE(engine::ParseJson(nested(engine::kMaxJsonDepth + 1, "[", "]"), &error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
    EXPECT_FALSE(engine::ParseJson("{\"a\":" + nested(70000, "[", "]") + "}"));
    EXPECT_FALSE(engine::ParseJson(nested(70000, "[", "")));  // never closed
    EXPECT_FALSE(engine::FromJson<Sample>("{\"tags\":" + nested(100, "[", "]") + "}"));
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const std::string inString = "{\"name\":\"\\\"" + nested(200, "[", "") + "\"}";
    const auto s = engine::FromJson<Sample>(inString);
    ASSERT_TRUE(s) << inString;
    // One escaped quote plus 200 brackets make 201 characters. A depth count that took the escaped
    // quote for the end of the string would see 200 levels and refuse the text.
    EXPECT_EQ(s->name.size(), 201u);
}

TEST(JsonRecord, InvalidUtf8IsReplacedNeverThrown) {
    // Reading: a lone continuation byte, a truncated sequence, an overlong '/', a surrogate.
    const auto s = engine::FromJson<Sample>("{\"name\":\"a\x80" "b\xE2\x82" "c\xC0\xAF" "d\xED\xA0\x80\",\"count\":4}");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 4);
    // Here each bad byte becomes its own U+FFFD (EF BF BD): one for 80, two for E2 82, two for C0
    // AF, three for ED A0 80. The literals are split because a hex escape would swallow a
    // following b, c or d.
    EXPECT_EQ(s->name, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD"
                       "d\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");

    // Writing: a text that came from outside (a device file name) with a latin-1 byte.
    Sample bad;
    bad.name = "caf\xE9";
    bad.tags = {"\xFF"};
    std::string text;
    EXPECT_NO_THROW(text = engine::ToJson(bad));
    EXPECT_NE(text.find("\"name\":\"caf\xEF\xBF\xBD\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"tags\":[\"\xEF\xBF\xBD\"]"), std::string::npos) << text;

    // Valid multi-byte text is kept as it is.
    const auto good = engine::FromJson<Sample>("{\"name\":\"\xF0\x9F\x8E\xB5 \xE6\xAD\x8C\"}");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->name, "\xF0\x9F\x8E\xB5 \xE6\xAD\x8C");
}

TEST(JsonRecord, ReadJsonValueFillsAnExistingRecordOrLeavesItAlone) {
    Sample s;
    s.count = 11;
    s.name = "kept";
    // Unlike FromJson, this reads into a record that already has values, so missing keys keep 11
    // and "kept", not the defaults.
    ASSERT_TRUE(engine::ReadJsonValue(engine::Json::parse(R"({"flag":false})"), s));
    EXPECT_EQ(s.count, 11);
    EXPECT_EQ(s.name, "kept");
    EXPECT_FALSE(s.flag);
    EXPECT_FALSE(engine::ReadJsonValue(engine::Json::parse("[1]"), s));
    EXPECT_EQ(s.count, 11);
}

}  // namespace
