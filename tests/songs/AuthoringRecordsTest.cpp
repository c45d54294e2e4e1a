/*
 * Checks the text forms the song authoring tools read and write. The two records, DataSong and
 * DataSongFinal, are saved to JSON, compared with the exact expected text, loaded again and saved
 * once more, so a changed field name, field order or number format shows up. Loading is also tried
 * with broken text, which must leave the record as it was. The last test covers the plain number
 * lists of AuthoringOutput, whose float format differs from the JSON one.
 */
#include "songs/authoring/AuthoringOutput.h"
#include "songs/authoring/DataSong.h"
#include "songs/authoring/DataSongFinal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Key values stand in the order time, type, duration, anim, road, so {1500.0f, 1, 0, 2, 3} is a
// key at 1500 with anim 2 on road 3. The second key has a fractional time and a negative road, to
// cover both in the text.
DataSong TwoSections() {
    DataSong song;
    song.startTime = 0.25f;
    song.endTime = 12.5f;
    song.section.push_back({0.0f, 1.5f, {{1500.0f, 1, 0, 2, 3}, {2000.1f, 0, 250, 0, -1}}});
    song.section.push_back({10.0f, 2.0f, {{10250.0f, 2, 0, 0, 1}}});
    return song;
}

TEST(AuthoringRecordsTest, DataSongKeepsItsJsonForm) {
    const DataSong song = TwoSections();
    const std::string text = song.SaveToJson();
    // Whole floats keep their ".0" here while integers have none, and 2000.1f is written in its
    // short form instead of with its full binary digits.
    EXPECT_EQ(text,
              R"({"startTime":0.25,"endTime":12.5,"section":[{"start":0.0,"speed":1.5,"keys":[)"
              R"({"time":1500.0,"type":1,"duration":0,"anim":2,"road":3},)"
              R"({"time":2000.1,"type":0,"duration":250,"anim":0,"road":-1}]},)"
              R"({"start":10.0,"speed":2.0,"keys":[{"time":10250.0,"type":2,"duration":0,"anim":0,"road":1}]}]})");
    const auto back = DataSong::CreateFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SaveToJson(), text);
    ASSERT_EQ(back->section.size(), 2u);
    // Exact equality is meant: the short text must read back to the very same float.
    EXPECT_EQ(back->section[0].keys[1].time, 2000.1f);
    EXPECT_EQ(back->section[0].keys[1].road, -1);
}

TEST(AuthoringRecordsTest, LoadingOverwritesAndABrokenTextChangesNothing) {
    DataSong song = TwoSections();
    // The text leaves out startTime as well as most section and key fields, and gives whole
    // numbers for floats. The section list is replaced, not merged: two sections become one.
    ASSERT_TRUE(song.LoadFormJson(R"({"endTime": 3, "section": [{"keys": [{"time": 40}]}]})"));
    EXPECT_EQ(song.endTime, 3.0f);
    EXPECT_EQ(song.startTime, 0.25f);  // not in the text: kept
    ASSERT_EQ(song.section.size(), 1u);
    ASSERT_EQ(song.section[0].keys.size(), 1u);
    EXPECT_EQ(song.section[0].keys[0].time, 40.0f);

    const std::string before = song.SaveToJson();
    std::string error;
    // Cut-off text, a root that is not an object, empty text and plain words. The first one
    // already holds a readable endTime of 4, so a loader that assigned values while parsing would
    // be caught by the comparison with the earlier text.
    for (const char* bad : {"{\"endTime\": 4", "[1, 2]", "", "not json"}) {
        EXPECT_FALSE(song.LoadFormJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(song.SaveToJson(), before) << bad;
        EXPECT_FALSE(DataSong::CreateFromJson(bad)) << bad;
    }
}

TEST(AuthoringRecordsTest, DataSongFinalRoundTrips) {
    DataSongFinal final;
    EXPECT_TRUE(final.QueBeats.empty());
    EXPECT_EQ(final.SaveToJson(), R"({"EndTime":0.0,"QueBeats":[]})");
    final.EndTime = 61.234f;
    // Values stand in the order StartTime, AngleZ, IsLeft, TypeState. IsLeft is a float used as a
    // sign, so it is written as -1.0 or 1.0 and not as true or false.
    final.QueBeats.push_back({1.5f, 180.0f, -1.0f, 1});
    final.QueBeats.push_back({2.0f, 126.0f, 1.0f, 0});
    const std::string text = final.SaveToJson();
    EXPECT_EQ(text, R"({"EndTime":61.234,"QueBeats":[{"StartTime":1.5,"AngleZ":180.0,"IsLeft":-1.0,"TypeState":1},)"
                    R"({"StartTime":2.0,"AngleZ":126.0,"IsLeft":1.0,"TypeState":0}]})");
    const auto back = DataSongFinal::CreatFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SaveToJson(), text);

    DataSongFinal other;
    ASSERT_TRUE(other.LoadFromJson(text));
    EXPECT_EQ(other.SaveToJson(), text);
    EXPECT_FALSE(other.LoadFromJson("{\"EndTime\":"));
    EXPECT_EQ(other.SaveToJson(), text);
}

TEST(AuthoringRecordsTest, FloatTextIsShortestAndJoinedBySingleBlanks) {
    // Unlike the JSON form, 2.0f gives "2" without a fraction. Small values stay plain down to
    // 0.0005, while 1e-05f switches to an upper-case E with a two-digit exponent; 100000 is still
    // plain and 1e15f becomes "1E+15".
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.5f, "0.5"},     {2.0f, "2"},         {0.0015f, "0.0015"}, {0.0005f, "0.0005"}, {1e-05f, "1E-05"},
        {1.5e-06f, "1.5E-06"}, {-3.25f, "-3.25"}, {0.1f, "0.1"},  {120.0f, "120"},     {123.456f, "123.456"},
        {0.0f, "0"},       {1e15f, "1E+15"},    {100000.0f, "100000"}};
    for (const auto& c : cases) EXPECT_EQ(AuthoringOutput::FloatText(c.value), c.text) << c.text;
    // An empty list gives empty text and a single value gets no blank around it, so blanks stand
    // only between values.
    EXPECT_EQ(AuthoringOutput::JoinFloats(std::vector<float>{}), "");
    EXPECT_EQ(AuthoringOutput::JoinFloats(std::vector<float>{1.5f}), "1.5");
    EXPECT_EQ(AuthoringOutput::JoinFloats(std::vector<float>{1.5f, 2.0f, 0.25f}), "1.5 2 0.25");
}

}  // namespace
