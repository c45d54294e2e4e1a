/*
 * Pins the JSON text that records are saved as and how that text is read back. Each test passes
 * plain records through engine::ToJson or engine::FromJson and compares whole strings or single
 * fields, so key names, key order and number format are all checked. One rule runs through the
 * reads: a value that is missing, null or of the wrong type leaves its field at the default, while
 * broken syntax fails the whole read.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/BaseMySong.h"
#include "data/BaseSong.h"
#include "data/CategorySong.h"
#include "data/DataBaseSong.h"
#include "data/DataConfig.h"
#include "data/DataMySong.h"
#include "data/EnlessModeCfx.h"
#include "data/QsmRemote.h"
#include "data/SongFavourite.h"
#include "engine/JsonRecord.h"

namespace {

// Only a few fields are set; the rest of the expected text is defaults, such as diamond 10 and
// themecurrent 2. Changing a default therefore changes this string. The enum GiftState is written
// as a number, 1 for Unlock.
TEST(RecordJson, SmallDataConfigHasExactKeysInOrder) {
    DataConfig config;
    DataSongBase song;
    song.id = 12;
    song.sortBy = 1;
    song.unlock = true;
    config.dataSong.push_back(song);
    config.dataNV.push_back(DataNV{"Pebble", 0, true});
    config.dataTrail.push_back(DataTrail{0, true});
    config.dataTheme.push_back(DataTheme{2, true, "Normal"});
    EXPECT_EQ(engine::ToJson(config),
              R"({"dataSong":[{"id":12,"sortBy":1,"nameSong":"","star":0,"normalsscore":0,"score":0,)"
              R"("like":false,"unlock":true,"rank":0,"theme":0,"GiftState":1}],)"
              R"("dataNV":[{"nameCharacter":"Pebble","charIndex":0,"Unlock":true}],)"
              R"("dataTrail":[{"Id":0,"IsUnlock":true}],)"
              R"("dataTheme":[{"id":2,"IsUnlock":true,"nametheme":"Normal"}],)"
              R"("diamond":10,"stamina":10,"allstar":0,"lastSongPlay":0,"CharacterCurrent":0,)"
              R"("TrailCurrent":0,"themecurrent":2,"IsSelectMySong":false})");
}

TEST(RecordJson, UnknownKeyIsDroppedAtTheNextSave) {
    const std::string saved =
        R"({"diamond":55,"legacyCoins":900,"dataSong":[{"id":3,"oldField":"x","star":2}],"IsSelectMySong":true})";
    const auto config = engine::FromJson<DataConfig>(saved);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->diamond, 55);
    EXPECT_TRUE(config->IsSelectMySong);
    ASSERT_EQ(config->dataSong.size(), 1u);
    EXPECT_EQ(config->dataSong[0].star, 2);
    // A record has no place for keys it does not know, so one load and save loses them, both at
    // the top level and inside list elements. Renaming a field would drop its saved value the same
    // way.
    const std::string resaved = engine::ToJson(*config);
    EXPECT_EQ(resaved.find("legacyCoins"), std::string::npos);
    EXPECT_EQ(resaved.find("oldField"), std::string::npos);
    EXPECT_NE(resaved.find(R"("diamond":55)"), std::string::npos);
}

TEST(RecordJson, MissingGiftStateReadsAsUnlockAndLockIsKept) {
    EXPECT_EQ(DataSongBase{}.GiftState, Data::StateGiftSong::Unlock);
    // The plain unlock flag has no say in GiftState: song 1 has it false and still reads as
    // Unlock. The explicit 0 of song 2 must stay Lock and not count as missing.
    const auto config = engine::FromJson<DataConfig>(
        R"({"dataSong":[{"id":1,"unlock":false},{"id":2,"GiftState":0},{"id":3,"GiftState":3}]})");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->dataSong.size(), 3u);
    EXPECT_EQ(config->dataSong[0].GiftState, Data::StateGiftSong::Unlock);
    EXPECT_EQ(config->dataSong[1].GiftState, Data::StateGiftSong::Lock);
    EXPECT_EQ(config->dataSong[2].GiftState, Data::StateGiftSong::OpenedGift);
}

TEST(RecordJson, NullTextIsWrittenAsEmptyAndReadNullKeepsDefault) {
    const auto song = engine::FromJson<DataSongBase>(R"({"nameSong":null,"id":4})");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->nameSong, "");
    EXPECT_NE(engine::ToJson(*song).find(R"("nameSong":"")"), std::string::npos);

    // nameSong defaults to empty, so the case above cannot tell a kept default from a null turned
    // into empty text. The default of Link is not empty, which separates the two.
    const auto remote = engine::FromJson<QsmRemote>(R"({"EnableQsm":true,"Link":null})");
    ASSERT_TRUE(remote);
    EXPECT_TRUE(remote->EnableQsm);
    EXPECT_EQ(remote->Link, QsmRemote::DefaultLink);
}

TEST(RecordJson, WrongTypesOutOfRangeAndSyntaxErrorsOnTheSavedState) {
    // Each bad value is passed over by itself. 4294967296 is 2 to the 32nd and would become 0 if
    // cut to 32 bits, yet stamina stays 10; 2147483648 is one above the largest int. 4.0 is
    // refused for an integer field although it is whole, and 1 does not count as true.
    const auto config = engine::FromJson<DataConfig>(
        R"({"diamond":"999","stamina":4294967296,"allstar":-3000000000,"themecurrent":4.0,)"
        R"("IsSelectMySong":1,"dataNV":{"Unlock":true},"lastSongPlay":6,)"
        R"("dataSong":[{"star":"3","GiftState":"OpenGift","like":"yes","rank":2147483648}]})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->diamond, 10);
    EXPECT_EQ(config->stamina, 10);
    EXPECT_EQ(config->allstar, 0);
    EXPECT_EQ(config->themecurrent, 2);
    EXPECT_FALSE(config->IsSelectMySong);
    EXPECT_TRUE(config->dataNV.empty());
    // A good value that follows bad ones is still read, so one damaged field does not cost the
    // rest.
    EXPECT_EQ(config->lastSongPlay, 6);
    ASSERT_EQ(config->dataSong.size(), 1u);
    EXPECT_EQ(config->dataSong[0].star, 0);
    EXPECT_EQ(config->dataSong[0].GiftState, Data::StateGiftSong::Unlock);
    EXPECT_FALSE(config->dataSong[0].like);
    EXPECT_EQ(config->dataSong[0].rank, 0);

    // A save cut short by a crash or edited by hand is not half-read: the read fails as a whole.
    std::string error;
    // diamond stands complete before the cut, yet no record is returned, only the error text.
    EXPECT_FALSE(engine::FromJson<DataConfig>(R"({"diamond":500,"dataSong":[{"id":1},)", &error));
    EXPECT_FALSE(error.empty());
}

TEST(RecordJson, CatalogSongCarriesChartEnumsAsIntegers) {
    BaseSong song;
    song.id = 7;
    song.File_name = "tune";
    song.Type_Unlock = Data::LockByGem;
    song.Price = 300;
    song.End_Time = 95.5f;
    song.Line = Melvaran::ContentReader::NoteLine::LineTwo;
    song.Tab = Melvaran::ContentReader::NoteTab::Hard;
    song.GridSnap = Melvaran::ContentReader::GridSnap::OneBySixTeen;
    song.Category = Data::TypeCategory::Rock;
    song.bpm = 128;
    const std::string text = engine::ToJson(song);
    // The four enums go out as numbers, while Type_Unlock is text, "diamond" for LockByGem.
    // Searching for neighbouring keys in one piece checks their order too.
    EXPECT_NE(text.find(R"("End_Time":95.5,"Line":2,"Tab":3,"GridSnap":3,"Category":4,)"), std::string::npos)
        << text;
    EXPECT_TRUE(text.starts_with(R"({"id":7,"Sort_By":0,"File_name":"tune","Name_Song":"","Name_Band":"",)"
                                 R"("Type_Unlock":"diamond","Price":300,)"))
        << text;

    DataBaseSong catalog;
    catalog.data.push_back(song);
    const auto back = engine::FromJson<DataBaseSong>(engine::ToJson(catalog));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->data.size(), 1u);
    EXPECT_EQ(back->data[0].GridSnap, Melvaran::ContentReader::GridSnap::OneBySixTeen);
    EXPECT_EQ(back->data[0].bpm, 128.0f);
}

TEST(RecordJson, OwnSongsAndSmallRecords) {
    // The constructor takes the like flag before the bpm, unlike the field order.
    DataMySong mine;
    // Swapping the last two arguments would still compile, because bool and int convert to each
    // other, and would give a Bpm of 1 with IsLike true.
    mine.dataMySong.emplace_back(0, 2, "Demo", "/music/Demo.mp3", 1500, 2400, 80, true, 104);
    const BaseMySong& song = mine.dataMySong[0];
    EXPECT_TRUE(song.IsLike);
    EXPECT_EQ(song.Bpm, 104);
    EXPECT_EQ(engine::ToJson(mine),
              R"({"dataMySong":[{"id":0,"MyStar":2,"Name_Song":"Demo","Link_mp3":"/music/Demo.mp3",)"
              R"("Normalscore":1500,"HightScore":2400,"rank":80,"Bpm":104,"IsLike":true}]})");

    EXPECT_EQ(engine::ToJson(QsmRemote{}),
              R"({"EnableQsm":false,"Link":"https://storage.gatebeat.invalid/Tindralux/config/dataConfig_qsm.csv"})");
    EXPECT_EQ(engine::ToJson(EnlessModeCfx{}), R"({"EnableEnlessMode":true,"ReviveLimit":4,"DelayTime":1.0})");
    EXPECT_EQ(engine::ToJson(CategorySong{}), R"({"EnableTab":true,"Tabs":["ALL","MY SONGS","FAVORITES"]})");

    const SongFavourite favourite(5, true);
    EXPECT_EQ(favourite.GetIndex(), 5);
    EXPECT_TRUE(favourite.GetIsSong());
}

}  // namespace
