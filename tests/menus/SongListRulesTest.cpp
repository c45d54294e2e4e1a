// The song list's pure rules: pool size and recycling, filters, favourites, tabs, impressions.
#include "menus/SongListRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <variant>

using namespace songlist;
using Cat = Data::TypeCategory;

namespace {

// A pool simulated in world units: row r's slot decides its height below the list's top.
struct SimPool {
    float pitch = 1.0f;
    float half = 5.25f;  // 10.5 pitches of view
    int n = 0;
    int ids = 0;
    float contentY = 0.0f;  // how far the list moved up
    std::vector<float> base;  // row heights at contentY 0
    std::vector<int> slot;
    PoolWindow window;

    SimPool(int idCount, float halfView) : half(halfView), ids(idCount) {
        n = PoolSize(half, pitch);
        for (int i = 0; i < n; ++i) {
            base.push_back(half - pitch * (static_cast<float>(i) + 0.5f));
            slot.push_back(i < ids ? i : -1);
        }
        window = {0, std::min(n, ids)};
    }
    std::vector<float> Heights() const {
        std::vector<float> y;
        for (float b : base) y.push_back(b + contentY);
        return y;
    }
    void Move(float dy) {
        contentY += dy;
        const std::vector<float> y = Heights();
        for (const RowWrap& w : PlanRecycle(y, 0.0f, half + 2 * pitch, pitch * static_cast<float>(n), ids, window)) {
            base[static_cast<std::size_t>(w.row)] -= pitch * static_cast<float>(n) * static_cast<float>(w.wraps);
            slot[static_cast<std::size_t>(w.row)] = w.slot;
        }
    }
    // Every row stands at the place of the id it shows, and the window is what the rows show.
    void ExpectConsistent() const {
        std::set<int> shown;
        for (int r = 0; r < n; ++r) {
            if (slot[static_cast<std::size_t>(r)] < 0) continue;
            const float expected = half - pitch * (static_cast<float>(slot[static_cast<std::size_t>(r)]) + 0.5f);
            EXPECT_NEAR(base[static_cast<std::size_t>(r)], expected, 1e-3f) << "row " << r;
            EXPECT_TRUE(shown.insert(slot[static_cast<std::size_t>(r)]).second) << "slot shown twice";
        }
        if (!shown.empty()) {
            EXPECT_EQ(*shown.begin(), window.indexMin);
            EXPECT_EQ(*shown.rbegin() + 1, window.indexMax);
        }
    }
    // Slots whose rows are inside the view.
    std::set<int> VisibleSlots() const {
        std::set<int> out;
        const std::vector<float> y = Heights();
        for (int r = 0; r < n; ++r)
            if (slot[static_cast<std::size_t>(r)] >= 0 && std::fabs(y[static_cast<std::size_t>(r)]) < half)
                out.insert(slot[static_cast<std::size_t>(r)]);
        return out;
    }
};

BaseSong Song(int sortBy, Cat cate, std::string name = "s", std::string unlock = "") {
    BaseSong s;
    s.Sort_By = sortBy;
    s.Category = cate;
    s.Name_Song = std::move(name);
    s.Type_Unlock = std::move(unlock);
    return s;
}

}  // namespace

TEST(SongPool, SizeIsTheRowsThatFitPlusFour) {
    EXPECT_EQ(PoolSize(5.25f * 180.0f, 180.0f), 14);  // a view 10.5 pitches high
    EXPECT_EQ(PoolSize(5.0f * 200.0f, 200.0f), 14);   // exactly 10
    EXPECT_EQ(PoolSize(10.0f, 200.0f), 4);            // smaller than a row
    EXPECT_EQ(PoolSize(500.0f, 0.0f), 4);             // a template without height
    EXPECT_EQ(PoolSize(std::nanf(""), 100.0f), 4);
}

TEST(SongPool, FastFlingsBothWaysKeepEveryRowOnItsOwnId) {
    SimPool pool(2000, 5.25f);
    ASSERT_EQ(pool.n, 14);
    // Jumps small and large, some longer than the whole pool in one movement, down then back up.
    const float jumps[] = {0.3f, 2.7f, 7.9f, 31.0f, 0.01f, 150.5f, -3.3f, -40.2f, -14.0f, 600.0f, -1000.0f, -1e6f};
    for (float j : jumps) {
        pool.Move(j);
        SCOPED_TRACE(testing::Message() << "after moving " << j << " to " << pool.contentY);
        pool.ExpectConsistent();
        // Every place in the view is covered while the list is inside its ids.
        if (pool.contentY >= 0.0f && pool.contentY < 2000.0f - 12.0f) {
            const int first = static_cast<int>(std::floor(pool.contentY));
            for (int s = first + 1; s < first + 10; ++s) EXPECT_TRUE(pool.VisibleSlots().count(s)) << "slot " << s;
        }
    }
    // Back at the top, the pool shows the first ids again.
    EXPECT_EQ(pool.window.indexMin, 0);
}

TEST(SongPool, RowsLeavingTogetherAtTheWrapPointKeepPositionOrder) {
    SimPool pool(100, 5.25f);
    pool.Move(20.0f);  // the pool has wrapped: its top rows are no longer the first in pool order
    pool.ExpectConsistent();
    pool.Move(3.0f);   // three rows leave at once, across the wrap point
    pool.ExpectConsistent();
    pool.Move(-5.0f);
    pool.ExpectConsistent();
}

TEST(SongPool, FewerIdsThanRowsNeverWrap) {
    SimPool pool(5, 5.25f);
    pool.Move(50.0f);
    pool.Move(-80.0f);
    EXPECT_EQ(pool.window, (PoolWindow{0, 5}));
    for (int r = 0; r < pool.n; ++r) EXPECT_EQ(pool.slot[static_cast<std::size_t>(r)], r < 5 ? r : -1);
    // No ids at all: nothing moves either.
    PoolWindow empty{0, 0};
    const std::vector<float> high{100.0f, -100.0f};
    EXPECT_TRUE(PlanRecycle(high, 0.0f, 1.0f, 2.0f, 0, empty).empty());
}

TEST(SongFilters, TabsFavouritesAndLikes) {
    const std::vector<BaseSong> catalog = {Song(0, Cat::Pop), Song(1, Cat::Rock), Song(2, Cat::Pop), Song(3, Cat::Other)};
    std::vector<DataSongBase> progress(4);
    progress[1].unlock = true;
    progress[3].unlock = true;

    struct Case {
        Cat cate;
        int countSong;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {Cat::ALL, 4, {0, 1, 2, 3}},
        {Cat::ALL, 2, {0, 1}},      // countSong comes from the progress list
        {Cat::ALL, 9, {0, 1, 2, 3}},  // never past the catalog
        {Cat::Pop, 4, {0, 2}},
        {Cat::Classical, 4, {}},
        {Cat::Favorite, 4, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryIds(catalog, c.countSong, c.cate), c.ids) << "category " << int(c.cate);
    EXPECT_EQ(UnlockedIds(catalog, progress, 4), (std::vector<int>{1, 3}));
    EXPECT_EQ(UnlockedIds(catalog, std::span(progress).first(2), 4), (std::vector<int>{1}));

    // Liking A then B shows B first; unliking removes only the entry of that kind.
    std::vector<SongFavourite> fav = {{0, true}};  // an own song liked at start
    AddFavourite(fav, 5, false);
    AddFavourite(fav, 0, false);
    AddFavourite(fav, 5, false);
    const auto view = FavouritesViewOrder(fav);
    ASSERT_EQ(view.size(), 4u);
    EXPECT_EQ(view[0].Index, 5);
    EXPECT_EQ(view[3].IsSongCustom, true);
    EXPECT_TRUE(RemoveFavourite(fav, 0, false));  // the catalog entry, not the own song's
    ASSERT_EQ(fav.size(), 3u);
    EXPECT_TRUE(fav[0].IsSongCustom);
    EXPECT_TRUE(RemoveFavourite(fav, 5, false));  // the first of the two
    ASSERT_EQ(fav.size(), 2u);
    EXPECT_EQ(fav[1].Index, 5);
    EXPECT_FALSE(RemoveFavourite(fav, 7, false));
    EXPECT_FALSE(RemoveFavourite(fav, 5, true));

    EXPECT_TRUE(IsSongIndex(3, 4, 5));
    EXPECT_FALSE(IsSongIndex(4, 4, 5));
    EXPECT_FALSE(IsSongIndex(4, 9, 4));
    EXPECT_FALSE(IsSongIndex(-1, 4, 4));
}

TEST(SongFilters, WhichTabsShow) {
    const std::array<bool, 6> hav{true, false, true, false, false, true};
    const auto off = TabVisibility(false, hav, 10);
    for (int i = 0; i < 10; ++i) {
        if (i == 0 || i == 7 || i == 8)
            EXPECT_FALSE(off[static_cast<std::size_t>(i)].has_value()) << i;
        else
            EXPECT_EQ(off[static_cast<std::size_t>(i)], std::optional<bool>(false)) << i;
    }
    const auto on = TabVisibility(true, hav, 9);
    EXPECT_FALSE(on[0].has_value());
    EXPECT_EQ(on[1], std::optional<bool>(true));
    EXPECT_EQ(on[2], std::optional<bool>(false));
    EXPECT_EQ(on[6], std::optional<bool>(true));
    EXPECT_FALSE(on[7].has_value());
}

TEST(SongImpressions, SpeedViewAndParameters) {
    EXPECT_TRUE(StartsImpression(1.1f));
    EXPECT_TRUE(StartsImpression(-1.1f));
    EXPECT_TRUE(StartsImpression(0.0f));
    EXPECT_FALSE(StartsImpression(1.11f));
    EXPECT_FALSE(InImpressionView(-5.0f));
    EXPECT_TRUE(InImpressionView(-4.99f));
    EXPECT_TRUE(InImpressionView(4.6f));
    EXPECT_FALSE(InImpressionView(4.61f));

    const AnalyticParams free = CatalogImpression(Song(0, Cat::Pop, "Song A"), 2);
    ASSERT_EQ(free.size(), 3u);
    EXPECT_EQ(free.entries()[0].first, "song_id");
    EXPECT_EQ(std::get<std::string>(free.entries()[0].second), "Song A");
    EXPECT_EQ(std::get<int32_t>(free.entries()[1].second), 3);  // a number, not a text
    EXPECT_EQ(std::get<std::string>(free.entries()[2].second), "Default");
    EXPECT_EQ(std::get<std::string>(CatalogImpression(Song(0, Cat::Pop, "B", "ads"), 0).entries()[2].second), "ads");

    const AnalyticParams own = OwnSongImpression(2);
    EXPECT_EQ(std::get<std::string>(own.entries()[0].second), "local_song");
    EXPECT_EQ(std::get<std::string>(own.entries()[1].second), "3a");
    EXPECT_EQ(std::get<std::string>(own.entries()[2].second), "Default");

    EXPECT_FLOAT_EQ(WorldY(960.0f), 0.0f);
    EXPECT_FLOAT_EQ(WorldY(0.0f), -5.0f);
    EXPECT_FLOAT_EQ(CanvasY(4.6f), 1843.2f);
}
