/*
 * Turns plain values into the list's decisions and keeps no state between calls. PoolSize fixes
 * how many rows exist; PlanRecycle then moves the caller's window of ids over the list as those
 * rows wrap. The filters produce the ids such a window runs over, and the remaining functions
 * settle likes, tabs, the frame height and impression parameters. Only PlanRecycle, AddFavourite
 * and RemoveFavourite change what the caller passes in.
 */
#include "menus/SongListRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace songlist {

int PoolSize(float halfViewHeight, float pitch) {
    constexpr int kSpare = 4;
    // The comparisons are negated so that NaN also fails them and gets the spare rows.
    if (!(pitch > 0.0f) || !(halfViewHeight > 0.0f) || !std::isfinite(halfViewHeight)) return kSpare;
    // For a half height of 5 and a pitch of 1.2, 10 / 1.2 is 8.33, so 8 rows fit and the pool gets
    // 12.
    const double fit = std::floor(2.0 * static_cast<double>(halfViewHeight) / static_cast<double>(pitch));
    // A view thousands of rows high is a broken scene, not a list: keep the pool within reason.
    constexpr double kMaxFit = 1000.0;
    return static_cast<int>(std::min(fit, kMaxFit)) + kSpare;
}

std::vector<RowWrap> PlanRecycle(std::span<const float> rowY, float listY, float reach, float wrapHeight,
                                 int idCount, PoolWindow& window) {
    std::vector<RowWrap> out;
    // Without a positive height a wrapped row would not leave the far side, and the same row would
    // use up id after id.
    if (rowY.empty() || !(wrapHeight > 0.0f)) return out;
    // Wraps are applied to a copy, so a row moved in one pass is judged at its new place in the
    // next.
    std::vector<float> y(rowY.begin(), rowY.end());
    // Merges repeated wraps of one row: taken twice, it ends with wraps 2 and the slot of its
    // second wrap.
    auto record = [&](int row, int wraps, int slot) {
        for (RowWrap& w : out)
            if (w.row == row) {
                w.wraps += wraps;
                w.slot = slot;
                return;
            }
        out.push_back({row, wraps, slot});
    };
    const float top = listY + reach;
    const float bottom = listY - reach;
    // Each pass wraps one row, so a jump of any length settles; the bound only guards against
    // values that never settle (NaN positions).
    const std::size_t bound = static_cast<std::size_t>(std::max(idCount, 0)) + y.size() + 1;
    // The window is half open, so indexMax is the next id below it. With 30 ids and window [0,
    // 12), the topmost row past the top takes slot 12 and the window becomes [1, 13). At indexMax
    // 30 the loop stops and rows stay where they are.
    for (std::size_t pass = 0; pass < bound && window.indexMax < idCount; ++pass) {
        int best = -1;
        for (std::size_t i = 0; i < y.size(); ++i)
            if (y[i] > top && (best < 0 || y[i] > y[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
        if (best < 0) break;
        y[static_cast<std::size_t>(best)] -= wrapHeight;
        record(best, 1, window.indexMax);
        ++window.indexMin;
        ++window.indexMax;
    }
    // The mirror case steps the window first, because indexMin is itself a shown id: from [1, 13)
    // the lowest row takes slot 0 and the window returns to [0, 12).
    for (std::size_t pass = 0; pass < bound && window.indexMin > 0; ++pass) {
        int best = -1;
        for (std::size_t i = 0; i < y.size(); ++i)
            if (y[i] < bottom && (best < 0 || y[i] < y[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
        if (best < 0) break;
        y[static_cast<std::size_t>(best)] += wrapHeight;
        --window.indexMin;
        --window.indexMax;
        record(best, -1, window.indexMin);
    }
    return out;
}

bool IsSongIndex(int index, std::size_t catalogSize, std::size_t progressSize) {
    return index >= 0 && static_cast<std::size_t>(index) < std::min(catalogSize, progressSize);
}

namespace {
// A negative count is raised to zero before the cast, which would otherwise turn it into a huge
// size and let the whole catalog through.
std::size_t Limit(std::size_t size, int countSong) {
    return std::min(size, static_cast<std::size_t>(std::max(countSong, 0)));
}
}  // namespace

std::vector<int> CategoryIds(std::span<const BaseSong> catalog, int countSong, Data::TypeCategory cate) {
    std::vector<int> ids;
    const int c = static_cast<int>(cate);
    if (c < static_cast<int>(Data::TypeCategory::ALL) || c > static_cast<int>(Data::TypeCategory::Other)) return ids;
    const std::size_t n = Limit(catalog.size(), countSong);
    // What is listed is the song's Sort_By, not its position i; the two need not be equal.
    for (std::size_t i = 0; i < n; ++i)
        if (cate == Data::TypeCategory::ALL || catalog[i].Category == cate) ids.push_back(catalog[i].Sort_By);
    return ids;
}

std::vector<int> UnlockedIds(std::span<const BaseSong> catalog, std::span<const DataSongBase> progress, int countSong) {
    std::vector<int> ids;
    const std::size_t n = Limit(std::min(catalog.size(), progress.size()), countSong);
    for (std::size_t i = 0; i < n; ++i)
        if (progress[i].unlock) ids.push_back(catalog[i].Sort_By);
    return ids;
}

std::vector<SongFavourite> FavouritesViewOrder(std::span<const SongFavourite> favourites) {
    return {favourites.rbegin(), favourites.rend()};
}

// Duplicates are not checked, so liking a song twice stores two entries and one unlike leaves the
// second in place.
void AddFavourite(std::vector<SongFavourite>& favourites, int index, bool custom) {
    favourites.emplace_back(index, custom);
}

bool RemoveFavourite(std::vector<SongFavourite>& favourites, int index, bool custom) {
    auto it = std::find_if(favourites.begin(), favourites.end(),
                           [&](const SongFavourite& f) { return f.Index == index && f.IsSongCustom == custom; });
    if (it == favourites.end()) return false;
    favourites.erase(it);
    return true;
}

std::vector<std::optional<bool>> TabVisibility(bool usingQsm, const std::array<bool, 6>& hav, int tabCount) {
    std::vector<std::optional<bool>> out(static_cast<std::size_t>(std::max(tabCount, 0)));
    for (int i = 0; i < tabCount; ++i) {
        const bool fixedTab = i == static_cast<int>(Data::TypeCategory::ALL) ||
                              i == static_cast<int>(Data::TypeCategory::Favorite) ||
                              i == static_cast<int>(Data::TypeCategory::MySong);
        auto& v = out[static_cast<std::size_t>(i)];
        if (!usingQsm) {
            // Fixed tabs are left empty rather than set to true, so the scene's own state decides
            // for them.
            if (!fixedTab) v = false;
        } else if (i >= 1 && i <= 6) {
            // The flags start at the first catalog tab: tab 1 reads hav[0] and tab 6 reads hav[5].
            v = hav[static_cast<std::size_t>(i - 1)];
        }
    }
    return out;
}

float ScrollFrameHeight(float widthSizeDefault, float rowHeight, float spacing, int count) {
    // Spacing is counted once per row, the last included: 3 rows of 180 with spacing 20 add 600 to
    // the base.
    return widthSizeDefault + (rowHeight + spacing) * static_cast<float>(count);
}

bool StartsImpression(float velocityY) { return std::fabs(velocityY) <= kImpressionMaxSpeed; }

bool InImpressionView(float worldY) { return worldY > kImpressionBottom && worldY <= kImpressionTop; }

std::string UnlockText(const std::string& typeUnlock) { return typeUnlock.empty() ? "Default" : typeUnlock; }

AnalyticParams CatalogImpression(const BaseSong& song, int k) {
    return AnalyticParams{{"song_id", song.Name_Song},
                          {"level", static_cast<int32_t>(k + 1)},
                          {"unlock", UnlockText(song.Type_Unlock)}};
}

AnalyticParams OwnSongImpression(int k) {
    return AnalyticParams{{"song_id", std::string("local_song")},
                          {"level", std::to_string(k + 1) + "a"},
                          {"unlock", std::string("Default")}};
}

}  // namespace songlist
