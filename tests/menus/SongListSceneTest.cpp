// The song list on the home screen as the game builds it: the recycling pool under flings, the
// wheel and filter changes; the tabs, filters and favourites; impressions; the rows' buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/AudioSource.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "menus/LoopScrollVertical.h"
#include "menus/SongItem.h"
#include "menus/SongListRules.h"
#include "menus/SongListScene.h"
#include "menus/thanhSong.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdHelper.h"
#include "tests/menus/HomeFixture.h"

namespace {

using home_test::HomeFixture;

const std::string kScroll = "Vornell/Home/SongList/Scroll";
const std::string kViewport = kScroll + "/Viewport";
const std::string kPool = kViewport + "/Content/SongListRect/AllSongs/CatalogRows/SongRow";
const std::string kOwn = kViewport + "/Content/SongListRect/AllSongs/OwnSongs/OwnSong";
const std::string kFavourites = kViewport + "/Content/SongListRect/Favorites";
const std::string kTab = "Vornell/Home/MenuBar/Tab";  // where the default scroll layout puts the tabs

// A catalog of n songs: every fifth locked by an advertisement, every seventh by 50 gems.
void FillCatalog(database& db, int n) {
    db.dataBaseSong.data.clear();
    db.dataConfig.dataSong.clear();
    for (int i = 0; i < n; ++i) {
        const std::string unlock = i % 5 == 4 ? Data::LockByads : (i % 7 == 6 ? Data::LockByGem : "");
        // The built-in archive's files, so the menu music finds its audio.
        static const char* const kFiles[] = {"first_steps", "neon_drift", "copper_sky", "night_circuit"};
        BaseSong song = home_test::Row(i + 1, kFiles[i % 4], "Song " + std::to_string(i), unlock,
                                       unlock == Data::LockByGem ? 50 : 0, 1, 100.0f + static_cast<float>(i));
        song.Category = i % 2 == 0 ? Data::TypeCategory::Pop : Data::TypeCategory::Rock;
        db.dataBaseSong.data.push_back(song);
        DataSongBase progress;
        progress.id = song.id;
        progress.sortBy = song.Sort_By;
        progress.nameSong = song.Name_Song;
        progress.unlock = unlock.empty();
        progress.GiftState = progress.unlock ? Data::StateGiftSong::Unlock : Data::StateGiftSong::Lock;
        db.dataConfig.dataSong.push_back(progress);
    }
}

BaseMySong OwnSong(int id, const std::string& name, int stars = 0, bool liked = false) {
    return BaseMySong(id, stars, name, "/music/" + name + ".mp3", 0, 0, 0, liked, 100);
}

LoopScrollVertical& Pool(HomeFixture& f) { return *f.menu->LoopScroll; }
engine::ScrollRect& View(HomeFixture& f) { return *Pool(f).Rect; }
engine::RectTransform& Content(HomeFixture& f) { return *f.menu->ScrollView; }

thanhSong* PoolRowShowing(HomeFixture& f, int song) {
    for (const auto& row : Pool(f).LstSong)
        if (row && row->gameObject()->activeSelf && row->indexSong == song) return row.get();
    return nullptr;
}

// Every shown row stands at the place of the id it shows, no id is shown twice, and the rows
// cover the viewport without a gap.
void ExpectPoolConsistent(HomeFixture& f) {
    LoopScrollVertical& pool = Pool(f);
    const float pitch = pool.Pitch();
    std::set<int> slots;
    for (const auto& row : pool.LstSong) {
        if (!row || !row->gameObject()->activeSelf) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(row->transform());
        const float place = -rt->anchoredPosition.y / pitch;
        const int slot = static_cast<int>(std::lround(place));
        EXPECT_NEAR(place, static_cast<float>(slot), 1e-3f);
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, pool.GetCountList());
        EXPECT_EQ(row->indexSong, pool.LstID[static_cast<std::size_t>(slot)]) << "row at slot " << slot;
        EXPECT_TRUE(slots.insert(slot).second) << "slot " << slot << " shown twice";
    }
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(*slots.rbegin() - *slots.begin() + 1, static_cast<int>(slots.size())) << "a gap in the pool";
    // The view's top and bottom edge lie on shown slots (or past the list's ends).
    const engine::Rect view = f.ui->RectAt(kViewport);
    const engine::Rect first = engine::ui::CanvasRect(f.menu->SongDefaulttranf.get());
    for (float y : {view.yMax() - 1.0f, view.yMin() + 1.0f}) {
        const int slot = static_cast<int>(std::floor((first.yMax() - y) / pitch));
        if (slot >= 0 && slot < pool.GetCountList()) {
            EXPECT_TRUE(slots.count(slot)) << "slot " << slot << " not shown";
        }
    }
}

void Settle(HomeFixture& f) {
    f.RunUntil([&] { return View(f).velocity == engine::Vector2{}; }, 20.0);
    f.h->step(5);
}

int Impressions(const HomeFixture& f) {
    int n = 0;
    for (const auto& e : f.events) n += e.name == Data::song_impression;
    return n;
}

}  // namespace

TEST(SongListPool, TheRowsThatFitPlusFourAndFewerIdsHideTheRest) {
    HomeFixture f;  // the four built-in songs
    LoopScrollVertical& pool = Pool(f);
    EXPECT_FLOAT_EQ(pool.Pitch(), songlistscene::kRowHeight + songlistscene::kRowSpacing);
    // The scroll view's frame is the screen: 1920 / 212 = 9 rows, and 4 more.
    EXPECT_EQ(pool.LstSong.size(), 13u);
    int shown = 0;
    for (const auto& row : pool.LstSong) shown += row->gameObject()->activeSelf;
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(pool.LstSong[3]->indexSong, 3);
    EXPECT_TRUE(f.ui->IsVisible(kPool + "0/Bar"));
    EXPECT_EQ(f.Text(kPool + "0/NameFrame/Name"), "First Steps");
    // Scrolling a short list wraps nothing.
    f.ui->Drag(kViewport, {0, -200}, {0, 300}, 3);
    Settle(f);
    EXPECT_EQ((songlist::PoolWindow{pool.indexMin, pool.indexMax}), (songlist::PoolWindow{0, 4}));
    ExpectPoolConsistent(f);
}

TEST(SongListPool, FlingsAndTheWheelKeepEveryRowOnTheIdOfItsPlace) {
    HomeFixture f([](database& db) { FillCatalog(db, 300); });
    ExpectPoolConsistent(f);
    // Hard flings up, then down past the top, with the wheel between.
    f.ui->Drag(kViewport, {0, -400}, {0, 400}, 2);
    f.h->step(20);
    ExpectPoolConsistent(f);
    Settle(f);
    ExpectPoolConsistent(f);
    EXPECT_GT(Pool(f).indexMin, 10);
    for (int i = 0; i < 6; ++i) {
        f.ui->Wheel(kViewport, -3);
        f.h->step();
    }
    Settle(f);
    ExpectPoolConsistent(f);
    f.ui->Drag(kViewport, {0, 400}, {0, -400}, 2);
    f.ui->Drag(kViewport, {0, 400}, {0, -400}, 2);
    f.h->step(10);
    ExpectPoolConsistent(f);
    Settle(f);
    ExpectPoolConsistent(f);
    EXPECT_EQ(Pool(f).indexMin, 0);
    EXPECT_EQ(PoolRowShowing(f, 0)->gameObject()->name, "SongRow0");
}

TEST(SongListPool, AFilterChangeRefillsFromTheTopAtRest) {
    HomeFixture f([](database& db) { FillCatalog(db, 300); });
    f.ui->Drag(kViewport, {0, -400}, {0, 400}, 2, false);  // still moving when the tab is tapped
    f.ui->Release();
    f.h->step(2);
    ASSERT_NE(View(f).velocity.y, 0.0f);
    ASSERT_TRUE(f.ui->Click(kTab + "8"));  // my songs: the unlocked ones
    EXPECT_EQ(View(f).velocity, engine::Vector2{});
    EXPECT_FLOAT_EQ(Content(f).anchoredPosition.y, 0.0f);
    f.h->step(30);
    EXPECT_FLOAT_EQ(Content(f).anchoredPosition.y, 0.0f);
    const auto& ids = Pool(f).LstID;
    std::size_t unlocked = 0;
    for (const DataSongBase& p : f.store->dataConfig.dataSong) unlocked += p.unlock;
    ASSERT_EQ(ids.size(), unlocked);
    ASSERT_LT(unlocked, 300u);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[4], 5);  // song 4 is locked by an advertisement
    EXPECT_EQ(Pool(f).LstSong[4]->indexSong, 5);
    ExpectPoolConsistent(f);
}

TEST(SongListTabs, FiltersTabsAndFavourites) {
    HomeFixture f([](database& db) {
        FillCatalog(db, 20);
        db.MyDataCustom.dataMySong = {OwnSong(0, "mine", 0, true), OwnSong(1, "other")};
        db.listFavorite = {{0, true}};  // the data store adds the liked own songs at start
        db.dataConfig.dataSong[3].like = true;
        db.dataConfig.dataSong[0].like = true;
    });
    // Without the content SDK only All, Favorite and My Songs show.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(f.Shown(kTab + std::to_string(i)), i == 0 || i == 7 || i == 8) << "tab " << i;
    // The newest own song stands first.
    EXPECT_EQ(f.Text(kOwn + "1/Name"), "other");
    EXPECT_EQ(f.menu->SongCustomtranf->GetChild(0)->gameObject()->name, "OwnSong1");

    // Tapping the tab that is shown changes nothing: no refill, no scroll reset.
    f.ui->Wheel(kViewport, -2);
    f.h->step(3);
    const float scrolled = Content(f).anchoredPosition.y;
    ASSERT_GT(scrolled, 0.0f);
    EXPECT_TRUE(f.ui->Click(kTab + "0"));
    EXPECT_FLOAT_EQ(Content(f).anchoredPosition.y, scrolled);
    EXPECT_FALSE(f.menu->IsInvoking("setsize"));  // no filter ran

    // Liking song 7 then song 5 shows 5 first, then 7, then the saved likes (catalog order
    // reversed) above the liked own song.
    thanhSong* row7 = PoolRowShowing(f, 7);
    thanhSong* row5 = PoolRowShowing(f, 5);
    ASSERT_TRUE(row7 && row5);
    row7->clickLike();
    row5->clickLike();
    ASSERT_TRUE(f.ui->Click(kTab + "7"));
    f.h->step();
    EXPECT_FALSE(f.menu->IsContent);
    struct Expect {
        const char* name;
        int index;
        bool own;
    };
    const Expect order[] = {{"Favorite0", 5, false}, {"Favorite1", 7, false}, {"Favorite2", 3, false},
                            {"Favorite3", 0, false}, {"Favorite4", 0, true}};
    ASSERT_EQ(f.menu->contentFavorite->childCount(), 6);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* child = f.menu->contentFavorite->GetChild(i)->gameObject();
        EXPECT_EQ(child->name, order[i].name);
        if (order[i].own) {
            ASSERT_NE(child->GetComponent<SongItem>(), nullptr);
            EXPECT_EQ(child->GetComponent<SongItem>()->id, order[i].index);
        } else {
            ASSERT_NE(child->GetComponent<thanhSong>(), nullptr);
            EXPECT_EQ(child->GetComponent<thanhSong>()->indexSong, order[i].index);
        }
    }
    EXPECT_EQ(f.menu->contentFavorite->GetChild(5), f.menu->TipObj.get());
    // Under favourites the hint row stays as the view's last row, but says nothing.
    const engine::Text* hint = f.menu->TipObj->gameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->enabled);

    // Unliking catalog song 0 in the view removes its entry, not the own song 0's.
    f.menu->contentFavorite->GetChild(3)->gameObject()->GetComponent<thanhSong>()->clickLike();
    ASSERT_EQ(f.store->listFavorite.size(), 4u);
    EXPECT_TRUE(f.store->listFavorite[0].IsSongCustom);
    EXPECT_FALSE(f.store->dataConfig.dataSong[0].like);
    // The next visit rebuilds the view without it.
    ASSERT_TRUE(f.ui->Click(kTab + "0"));
    ASSERT_TRUE(f.ui->Click(kTab + "7"));
    f.h->step();
    EXPECT_EQ(f.menu->contentFavorite->childCount(), 5);
    // With no favourites left the hint is all the view shows.
    const std::vector<SongFavourite> kept = f.store->listFavorite;
    f.store->listFavorite.clear();
    ASSERT_TRUE(f.ui->Click(kTab + "0"));
    ASSERT_TRUE(f.ui->Click(kTab + "7"));
    f.h->step();
    EXPECT_EQ(f.menu->contentFavorite->childCount(), 1);
    EXPECT_TRUE(hint->enabled);
    f.store->listFavorite = kept;

    // One category: only its songs, without the own rows.
    f.menu->HandStateCate(Data::TypeCategory::Rock);
    EXPECT_TRUE(f.menu->IsContent);
    EXPECT_FALSE(f.Shown(kOwn + "0"));
    EXPECT_EQ(Pool(f).LstID, (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
    // The frame: its base height plus a pitch per song and one more.
    EXPECT_FLOAT_EQ(engine::ui::RectSize(&Content(f)).y, f.menu->WidthSizeDefault + Pool(f).Pitch() * 11.0f);
}

TEST(SongListTabs, WithTheContentSdkTheCatalogsCategoriesShow) {
    HomeFixture f([](database& db) {
        db.UsingQsm = true;
        db.HavPop = true;
        db.HavOther = true;
    });
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.Shown(kTab + std::to_string(i)), i == 0 || i == 3 || i == 6 || i == 7 || i == 8) << "tab " << i;
}

TEST(SongListTabs, ASecondEnableAddsNoRowsAndRefreshesThemInPlace) {
    HomeFixture f([](database& db) {
        db.MyDataCustom.dataMySong = {OwnSong(0, "mine")};
        db.dataConfig.dataSong[1].like = true;
    });
    const std::size_t favourites = f.store->listFavorite.size();
    engine::GameObject* home = f.Find("Vornell/Home");
    f.store->dataConfig.dataSong[0].star = 2;
    home->SetActive(false);
    home->SetActive(true);
    f.h->step();
    EXPECT_EQ(f.menu->SongCustomtranf->childCount(), 1);
    EXPECT_EQ(Pool(f).LstSong.size(), 13u);
    EXPECT_EQ(Pool(f).GetCountList(), 4);
    EXPECT_EQ(f.store->listFavorite.size(), favourites);
    EXPECT_EQ(f.ui->SpriteAt(kPool + "0/Info/Stars/Star1"), f.menu->GetStarsp(true));
    EXPECT_EQ(f.ui->SpriteAt(kPool + "0/Info/Stars/Star2"), f.menu->GetStarsp(false));
}

TEST(SongListImpressions, TwoRealSecondsAfterASlowLastMovement) {
    HomeFixture f([](database& db) { db.MyDataCustom.dataMySong = {OwnSong(0, "mine")}; });
    struct Case {
        const char* what;
        float timeScale;
    };
    for (const Case c : {Case{"running", 1.0f}, Case{"paused", 0.0f}}) {
        SCOPED_TRACE(c.what);
        engine::Time::timeScale = c.timeScale;
        f.events.clear();
        f.ui->Wheel(kViewport, -1);  // the wheel moves the list without any velocity
        f.RunUntil([&] { return View(f).velocity == engine::Vector2{} && !f.menu->IsInvoking(); }, 3.0);
        f.h->stepSeconds(1.9);
        EXPECT_EQ(Impressions(f), 0);
        f.h->stepSeconds(0.2);
        // The four catalog rows in pool order, then the own row.
        ASSERT_EQ(Impressions(f), 5);
        std::vector<const home_test::LoggedEvent*> shown;
        for (const auto& e : f.events)
            if (e.name == Data::song_impression) shown.push_back(&e);
        EXPECT_EQ(shown[0]->Text("song_id"), "First Steps");
        EXPECT_TRUE(std::holds_alternative<int32_t>(*shown[0]->params->Find("level")));
        EXPECT_EQ(shown[2]->Text("level"), "3");
        EXPECT_EQ(shown[2]->Text("unlock"), "ads");
        EXPECT_EQ(shown[3]->Text("unlock"), "diamond");
        EXPECT_EQ(shown[0]->Text("unlock"), "Default");
        EXPECT_EQ(shown[4]->Text("song_id"), "local_song");
        EXPECT_EQ(shown[4]->Text("level"), "1a");
        EXPECT_EQ(shown[0]->module, ANALYTIC_MODULE::CLOUD);
        f.h->stepSeconds(3.0);
        EXPECT_EQ(Impressions(f), 5);  // once per rest
    }
    engine::Time::timeScale = 1.0f;

    // A new movement cancels the count that was running.
    f.events.clear();
    f.menu->OnChangedMenu({});
    f.h->stepSeconds(1.5);
    f.menu->OnChangedMenu({});
    f.h->stepSeconds(1.0);
    EXPECT_EQ(Impressions(f), 0);
    f.h->stepSeconds(1.1);
    EXPECT_EQ(Impressions(f), 5);

    // A last movement faster than 1.1 starts nothing; 1.1 itself does.
    for (const auto& [speed, expected] : {std::pair{1.2f, 0}, std::pair{-1.1f, 5}}) {
        f.events.clear();
        View(f).velocity = {0, speed};
        f.menu->OnChangedMenu({});
        View(f).velocity = {};
        f.h->stepSeconds(2.2);
        EXPECT_EQ(Impressions(f), expected) << "speed " << speed;
    }

    // Rows out of the hierarchy are not reported (the pool's spare rows, the favourites view).
    f.events.clear();
    f.menu->ObjAllSongs->SetActive(false);
    f.menu->OnChangedMenu({});
    f.h->stepSeconds(2.2);
    EXPECT_EQ(Impressions(f), 0);
}

TEST(SongRow, LooksByLockState) {
    HomeFixture f([](database& db) {
        db.dataBaseSong.data[0].bpm = 97.5f;
        db.dataBaseSong.data[0].author = "";
        db.dataBaseSong.data[1].Tag = "Hot";
        db.dataConfig.dataSong[1].star = 3;
        db.dataConfig.dataSong[1].rank = 96;
        db.dataConfig.dataSong[1].GiftState = Data::StateGiftSong::OpenedGift;
    });
    EXPECT_EQ(f.Text(kPool + "0/Bpm"), "97.5 BPM");
    EXPECT_FALSE(f.Shown(kPool + "0/Author"));
    EXPECT_EQ(f.menu->LoopScroll->LstSong[0]->liketrans->anchoredPosition, (engine::Vector2{211.4f, -20.0f}));
    // Endless mode is off without the ad front's settings: three stars still show the play button.
    EXPECT_TRUE(f.Shown(kPool + "1/Buttons/Play"));
    EXPECT_FALSE(f.Shown(kPool + "1/Buttons/Endless"));
    EXPECT_TRUE(f.Shown(kPool + "1/Hot"));
    EXPECT_FALSE(f.Shown(kPool + "1/New"));
    EXPECT_EQ(f.ui->SpriteAt(kPool + "1/Info/Rank"), "rank_5");
    EXPECT_TRUE(f.Shown(kPool + "1/Info/Rank"));
    EXPECT_FALSE(f.Shown(kPool + "0/Info/Rank"));  // its gift stands there
    // Locked: an advertisement, then gems at their price; grey CD, no heart, no stars.
    EXPECT_EQ(f.Text(kPool + "2/Hint"), "Watch ads to unlock");
    EXPECT_TRUE(f.Shown(kPool + "2/Buttons/Ads"));
    EXPECT_FALSE(f.Shown(kPool + "2/Buttons/Play"));
    EXPECT_EQ(f.Text(kPool + "3/Hint"), "Unlock by Gem");
    EXPECT_EQ(f.Text(kPool + "3/Buttons/Gem/Price"), "150");
    EXPECT_FALSE(f.Shown(kPool + "3/Info/Stars"));
    EXPECT_FALSE(f.Shown(kPool + "3/Info/Like"));
    EXPECT_EQ(f.ui->ColorAt(kPool + "3/Cd"), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(f.ui->SpriteAt(kPool + "3/Bar"), f.menu->GetBarsp(1));
}

TEST(SongRow, GemUnlockAtItsPriceAndOneBelow) {
    for (const int gems : {149, 150}) {
        SCOPED_TRACE(gems);
        HomeFixture f([gems](database& db) { db.dataConfig.diamond = gems; });
        f.events.clear();
        EXPECT_TRUE(f.ui->Click(kPool + "3/Buttons/Gem"));
        const bool enough = gems >= 150;
        EXPECT_EQ(f.store->dataConfig.dataSong[3].unlock, enough);
        EXPECT_EQ(f.store->dataConfig.diamond, enough ? 0 : gems);
        EXPECT_EQ(f.Shown("Vornell/Loading/LoadingGame"), enough);
        if (!enough) {
            EXPECT_EQ(f.Popup(), "Out of gems");
            EXPECT_EQ(f.Names(), (std::vector<std::string>{Data::button_click}));
            continue;
        }
        EXPECT_EQ(f.store->dataConfig.dataSong[3].GiftState, Data::StateGiftSong::Unlock);
        EXPECT_EQ(f.store->dataConfig.lastSongPlay, 3);
        EXPECT_EQ(f.Names(), (std::vector<std::string>{Data::item_buy, Data::song_click, Data::song_start,
                                                       Data::button_click}));
        EXPECT_EQ(f.events[0].Text("value"), "-150");
        EXPECT_EQ(f.events[0].Text("get_type"), "gem");
        EXPECT_EQ(f.events[1].Text("item_source"), "Songlist");
        EXPECT_TRUE(f.Shown(kPool + "3/Buttons/Play"));
        EXPECT_FALSE(f.Shown(kPool + "3/Buttons/Gem"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::total_unlocksong, 0), 1);
    }
}

TEST(SongRow, PlayOpensTheModePanelOrStartsAnOpenSong) {
    HomeFixture f([](database& db) { db.dataConfig.dataSong[1].star = 1; });
    std::vector<std::pair<int, bool>> opened;
    bool panel = true;
    f.menu->OpenSongMode = [&](int index, bool endless) {
        opened.emplace_back(index, endless);
        return panel;
    };
    // The saved song: the panel, the music untouched.
    const int musicBefore = f.menu->lastMusic;
    EXPECT_TRUE(f.ui->Click(kPool + "0/Buttons/Play"));
    EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_EQ(f.menu->lastMusic, musicBefore);
    // A song with a star: its full song becomes the menu music and the saved song.
    EXPECT_TRUE(f.ui->Click(kPool + "1/Bar"));
    EXPECT_EQ(f.menu->lastMusic, 1);
    EXPECT_EQ(f.store->dataConfig.lastSongPlay, 1);
    EXPECT_TRUE(f.Shown(kPool + "1/Frame"));
    EXPECT_FALSE(f.Shown(kPool + "0/Frame"));
    EXPECT_FALSE(f.Shown("Vornell/Loading/LoadingGame"));
    // Without a mode panel an open song starts at once; a locked one waits for its unlock.
    panel = false;
    EXPECT_TRUE(f.ui->Click(kPool + "2/Bar"));
    EXPECT_FALSE(f.Shown("Vornell/Loading/LoadingGame"));
    EXPECT_EQ(f.store->dataConfig.lastSongPlay, 2);  // no stars: its preview became current
    f.events.clear();
    EXPECT_TRUE(f.ui->Click(kPool + "1/Bar"));
    EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
    EXPECT_FALSE(f.menu->_enlessmode);
    EXPECT_FLOAT_EQ(f.store->BmpScaleSpeed(), 1.1f);
    EXPECT_EQ(f.store->Source, "Songlist");
    EXPECT_EQ(f.Last(Data::song_start)->Text("level"), "2");
}

TEST(SongRow, AnAdRewardAfterRecyclingUnlocksTheSongItWasFor) {
    using Melvaran::Utils::AdHelper;
    platform::ads::AdNetwork::Reset();
    platform::ads::Settings settings;
    settings.loadDelay = 0.1;
    settings.openDelay = 0.1;
    settings.rewardedLength = 8.0;  // long enough for the list to come to rest meanwhile
    platform::ads::AdNetwork::SetSettings(settings);
    {
    HomeFixture f([](database& db) {
        FillCatalog(db, 200);
        engine::GameObject::Create("AdHelper")->AddComponent<AdHelper>();
    });
    AdHelper::instance->Initialize("app-key", nullptr);
    f.h->stepSeconds(0.5);
    thanhSong* row = PoolRowShowing(f, 4);  // locked by an advertisement
    ASSERT_NE(row, nullptr);
    const std::string path = kPool + row->gameObject()->name.substr(7);
    EXPECT_TRUE(f.ui->Click(path + "/Buttons/Ads"));
    EXPECT_EQ(f.store->SourceRewardads, "home");
    EXPECT_EQ(f.store->TypeReward, "unlocksong");
    // While the video runs the list is flung on: the row now shows a later song.
    f.ui->Drag(kViewport, {0, -400}, {0, 400}, 2);
    Settle(f);
    ASSERT_FALSE(f.store->dataConfig.dataSong[4].unlock);
    ASSERT_NE(row->indexSong, 4);
    const int shown = row->indexSong;
    const bool shownAdsButton = f.Shown(path + "/Buttons/Ads");
    f.events.clear();
    ASSERT_TRUE(f.RunUntil([&] { return f.store->dataConfig.dataSong[4].unlock; }, 5.0));
    EXPECT_EQ(f.store->dataConfig.dataSong[4].GiftState, Data::StateGiftSong::Unlock);
    EXPECT_EQ(f.store->dataConfig.lastSongPlay, 4);
    EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
    // The recycled row keeps the look of the song it shows now.
    EXPECT_EQ(row->indexSong, shown);
    EXPECT_EQ(f.Shown(path + "/Buttons/Ads"), shownAdsButton);
    EXPECT_FALSE(f.store->dataConfig.dataSong[static_cast<std::size_t>(shown)].unlock &&
                 f.store->dataBaseSong.data[static_cast<std::size_t>(shown)].Type_Unlock == Data::LockByads);
    const auto* buy = f.Last(Data::item_buy);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->Text("name"), "Song 4");
    EXPECT_EQ(buy->Text("value"), "0");
    EXPECT_EQ(buy->Text("get_type"), "rw");
    }
    platform::ads::AdNetwork::Reset();
}

TEST(SongRow, OfflineAdUnlockAndAFailedVideo) {
    HomeFixture f;
    platform::SetOffline(true);
    f.events.clear();
    EXPECT_TRUE(f.ui->Click(kPool + "2/Buttons/Ads"));
    EXPECT_EQ(f.Popup(), "Internet connection error!");
    EXPECT_EQ(f.Names(), (std::vector<std::string>{Data::button_click}));
    f.menu->panelOutOF->SetActive(false);
    platform::SetOffline(false);
    // No advertisement front at all: the request fails at once.
    EXPECT_TRUE(f.ui->Click(kPool + "2/Buttons/Ads"));
    EXPECT_EQ(f.Popup(), "Watch ads Failed!");
    EXPECT_FALSE(f.store->dataConfig.dataSong[2].unlock);
}

TEST(OwnSongRow, StartsAndLikes) {
    HomeFixture f([](database& db) {
        db.MyDataCustom.dataMySong = {OwnSong(0, "zero", 3), OwnSong(1, "one", 2)};
        db.listFavorite = {};
        db.dataConfig.dataSong[0].like = true;  // a catalog favourite with the same index
    });
    // Endless mode is off: both show the locked endless button.
    EXPECT_TRUE(f.Shown(kOwn + "0/EndlessLocked"));
    EXPECT_FALSE(f.Shown(kOwn + "0/Endless"));
    const std::string bpm = f.Text(kOwn + "1/Bpm");
    const int value = std::stoi(bpm);
    EXPECT_TRUE(value >= 90 && value < 120) << bpm;
    EXPECT_EQ(bpm.substr(bpm.size() - 4), " BPM");

    f.events.clear();
    EXPECT_TRUE(f.ui->Click(kOwn + "0/Play"));
    EXPECT_TRUE(f.store->dataConfig.IsSelectMySong);
    EXPECT_EQ(f.store->dataConfig.lastSongPlay, 0);
    EXPECT_TRUE(f.Shown(kOwn + "0/Select"));
    EXPECT_FALSE(f.Shown(kPool + "0/Frame"));  // the catalog rows follow the choice
    EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
    ASSERT_EQ(f.Names(), (std::vector<std::string>{Data::song_click, Data::song_start}));
    EXPECT_EQ(f.events[0].Text("level"), "1a");
    EXPECT_EQ(f.events[0].Text("song_id"), "local_song");
    EXPECT_EQ(f.events[1].Keys(), (std::vector<std::string>{"song_id", "level", "item_source", "unlock"}));

    // Liking and unliking own song 0 leaves the catalog favourite of index 0 alone.
    f.menu->SongCustomtranf->GetChild(1)->gameObject()->GetComponent<SongItem>()->clickLike();
    ASSERT_EQ(f.store->listFavorite.size(), 2u);
    f.menu->SongCustomtranf->GetChild(1)->gameObject()->GetComponent<SongItem>()->clickLike();
    ASSERT_EQ(f.store->listFavorite.size(), 1u);
    EXPECT_FALSE(f.store->listFavorite[0].IsSongCustom);
}

TEST(SongListLayout, TheFirstScrollLayoutPinsTheMenuBarAtTheTop) {
    HomeFixture f([](database& db) {
        FillCatalog(db, 50);
        db.ScrollConfig = 0;
    });
    // The remote configuration's answer (offline: its defaults) lands after the layout was made.
    f.h->stepSeconds(1.0);
    f.store->ScrollConfig = 0;
    const std::string bar = kViewport + "/Content/MenuHolder/MenuBar";
    ASSERT_TRUE(f.Shown(bar));  // the bar rides in the list
    EXPECT_FALSE(f.menu->mask->enabled);
    const float pinnedY = engine::ui::CanvasPivot(f.menu->PosMenu.get()).y;
    EXPECT_FALSE(f.menu->IMenuOnTop());
    // Scrolled up far enough, the bar stays at its pinned place over the rows.
    for (int i = 0; i < 4; ++i) {
        f.ui->Wheel(kViewport, -3);
        f.h->step();
    }
    Settle(f);
    EXPECT_TRUE(f.menu->IMenuOnTop());
    EXPECT_NEAR(f.ui->RectAt(bar).center().y, pinnedY, 0.01f);
    EXPECT_TRUE(f.ui->IsVisible(bar + "/GroundMenu"));
    // A filter change while pinned puts the list's first row under the pinned bar.
    ASSERT_TRUE(f.ui->Click(bar + "/Tab8"));
    EXPECT_FLOAT_EQ(f.menu->ScrollView->anchoredPosition.y, f.menu->PosYScrollV + 0.2f);
    EXPECT_TRUE(f.menu->IMenuOnTop());
    f.h->step(2);
    const engine::Rect firstRow = engine::ui::CanvasRect(Pool(f).LstSong[0]->transform());
    EXPECT_NEAR(firstRow.yMax(), f.ui->RectAt(bar).yMin(), songlistscene::kRowSpacing + 1.0f);
    // Back down, the bar rides in its place again.
    for (int i = 0; i < 8; ++i) {
        f.ui->Wheel(kViewport, 3);
        f.h->step();
    }
    Settle(f);
    EXPECT_FALSE(f.menu->IMenuOnTop());
    EXPECT_FALSE(f.ui->IsVisible(bar + "/GroundMenu"));
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(f.menu->MenuBt.get())->anchoredPosition,
              dynamic_cast<engine::RectTransform*>(f.menu->PosDefault.get())->anchoredPosition);
}

TEST(SongListLayout, TheSecondScrollLayoutKeepsTheBarAboveTheList) {
    HomeFixture f;  // "ScrollConfig" 1, the default
    EXPECT_EQ(f.Find("Vornell/Home/MenuBar")->transform()->GetSiblingIndex(), 3);
    EXPECT_EQ(f.Find("Vornell/Home/TopPanel")->transform()->GetSiblingIndex(), 4);
    EXPECT_TRUE(f.menu->mask->enabled);
    const engine::Rect view = f.ui->RectAt(kViewport);
    const engine::Rect bar = f.ui->RectAt("Vornell/Home/MenuBar");
    EXPECT_FLOAT_EQ(view.yMin(), 0.0f);
    EXPECT_FLOAT_EQ(view.yMax(), 1920.0f - 930.0f);
    EXPECT_FLOAT_EQ(bar.yMin(), view.yMax());  // the bar stayed where it stood, right above the list
    EXPECT_FLOAT_EQ(bar.yMax(), homescene::kSongListTop);
    EXPECT_FLOAT_EQ(f.menu->WidthSizeDefault, (songlistscene::kTopPanelHeight + songlistscene::kMenuBarHeight) / 5.0f);
    // The first row starts at the top of the list (below the own rows' empty block).
    EXPECT_NEAR(engine::ui::CanvasRect(Pool(f).LstSong[0]->transform()).yMax(), view.yMax(), songlistscene::kRowSpacing);
}

TEST(SongListPool, IdsThatNameNoSongAreLeftOut) {
    HomeFixture f([](database& db) { db.dataBaseSong.data[2].Sort_By = 40; });
    EXPECT_EQ(Pool(f).LstID, (std::vector<int>{0, 1, 3}));
    int shown = 0;
    for (const auto& row : Pool(f).LstSong) shown += row->gameObject()->activeSelf;
    EXPECT_EQ(shown, 3);
}

TEST(SongRow, AnOpenedGiftTouchesTheRowOnlyWhileItShowsThatSong) {
    HomeFixture f([](database& db) {
        db.dataConfig.dataSong[1].GiftState = Data::StateGiftSong::OpenGift;
        db.dataConfig.dataSong[0].GiftState = Data::StateGiftSong::Unlock;
    });
    thanhSong* row = Pool(f).LstSong[1].get();
    EXPECT_TRUE(row->Gift->activeSelf);
    EXPECT_TRUE(f.ui->Click(kPool + "1/Gift"));
    EXPECT_EQ(f.menu->ThanhSongSelect.songIndex, 1);
    EXPECT_TRUE(f.Shown("Vornell/Home/GiftPanel"));
    // The row is recycled onto song 0 (a still gift) before the panel opens the gift.
    row->Setup(0);
    ASSERT_TRUE(f.menu->ThanhSongSelect.OpenedGift);
    f.menu->ThanhSongSelect.OpenedGift();
    EXPECT_TRUE(row->Gift->activeSelf);
    EXPECT_EQ(f.store->dataConfig.dataSong[0].GiftState, Data::StateGiftSong::Unlock);
    // Back on its song, the same call hides the gift and shows the rank.
    row->Setup(1);
    f.menu->ThanhSongSelect.OpenedGift();
    EXPECT_FALSE(row->Gift->activeSelf);
    EXPECT_EQ(f.store->dataConfig.dataSong[1].GiftState, Data::StateGiftSong::OpenedGift);
    EXPECT_TRUE(row->rankimg->gameObject()->activeSelf);
}
