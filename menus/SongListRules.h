// menus/SongListRules.h — the song list's decisions as plain functions.
//
// The components of the song list (CategoryItem, LoopScrollVertical, thanhSong, SongItem and the
// list operations of ControllMenu) take their values from the scene and the player data and ask
// these functions what to do; the tests hit them directly.
//
//   - the pool of catalog rows: its size for a view, and which rows wrap to the other end when
//     the list moves (PlanRecycle);
//   - the filters: which song indexes a tab lists, the favourites view's order, likes;
//   - which tabs show;
//   - impressions: when a scroll event starts the count, which rows are in view, the parameters;
//   - the home screen's world units: the list measures rows in "world" units, the way the home
//     screen's camera sees them (10 units from the bottom of the screen to its top, 0 at the
//     centre), whatever the canvas is drawn at.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/BaseSong.h"
#include "data/DataSongBase.h"
#include "data/SongFavourite.h"
#include "services/AnalyticTypes.h"

namespace songlist {

// ---- World units of the home screen ----------------------------------------------------------

// World units per canvas unit: the 1920 units of the canvas's height are 10 world units.
inline constexpr float kWorldPerCanvas = 10.0f / 1920.0f;
// World y of a canvas height (canvas origin at the bottom, world 0 at the screen's centre).
inline constexpr float WorldY(float canvasY) { return (canvasY - 960.0f) * kWorldPerCanvas; }
inline constexpr float CanvasY(float worldY) { return worldY / kWorldPerCanvas + 960.0f; }

// ---- The pool --------------------------------------------------------------------------------

// Rows in the pool for a view of half-height `halfViewHeight` and a row pitch `pitch` (row
// height plus spacing), both in the view's units: the rows that fit the view, truncated, plus 4.
// A pitch that is not positive (a template without a height) gives the 4 spare rows only.
int PoolSize(float halfViewHeight, float pitch);

// The window of the id list the pool shows: ids [indexMin, indexMax).
struct PoolWindow {
    int indexMin = 0;
    int indexMax = 0;
    bool operator==(const PoolWindow&) const = default;
};

// A row that wraps: moved by `wraps` times the pool's height (positive: down) and showing the id
// at position `slot` of the id list.
struct RowWrap {
    int row = 0;
    int wraps = 0;
    int slot = 0;
    bool operator==(const RowWrap&) const = default;
};

// Which rows wrap after a movement of the list. `rowY` are the rows' world heights in pool
// order, `listY` the view's centre, `reach` how far beyond the centre a row may go before it
// wraps (world units: half the view plus two pitches), `wrapHeight` the pool's height in world
// units (pitch × pool size), `idCount` the number of ids.
//
// Rows beyond the top go to the bottom, topmost first, while ids remain below the window; rows
// beyond the bottom go to the top, lowest first, while ids remain above it. Taking them in
// position order keeps every row on the id of its own position however far the list jumped in
// one movement (several rows at once, or more than a whole pool), so two rows never trade songs
// at the pool's wrap point. The direction the list was moving does not matter: a row only wraps
// when it lies beyond the reach, which only happens on the side the list moved to (and a wheel
// turn moves the list without giving it any velocity).
//
// Updates `window`; returns one entry per row that wrapped, in the order the rows were first
// taken, with its total wraps and final slot.
std::vector<RowWrap> PlanRecycle(std::span<const float> rowY, float listY, float reach, float wrapHeight,
                                 int idCount, PoolWindow& window);

// ---- Filters ---------------------------------------------------------------------------------

// A song index names a catalog song and its progress record.
bool IsSongIndex(int index, std::size_t catalogSize, std::size_t progressSize);

// The Sort_By of the first `countSong` catalog songs (ALL), or of those whose Category is `cate`
// (Popular .. Other), in catalog order. Favorite and MySong are not catalog filters: empty.
std::vector<int> CategoryIds(std::span<const BaseSong> catalog, int countSong, Data::TypeCategory cate);
// The Sort_By of the first `countSong` catalog songs whose progress record is unlocked.
std::vector<int> UnlockedIds(std::span<const BaseSong> catalog, std::span<const DataSongBase> progress, int countSong);

// The favourites view lists the most recently liked song first: the list read back to front.
std::vector<SongFavourite> FavouritesViewOrder(std::span<const SongFavourite> favourites);
// A like appends an entry; an unlike removes the first entry of that index and kind (an own-song
// unlike never removes a catalog entry of the same index, nor the other way round).
void AddFavourite(std::vector<SongFavourite>& favourites, int index, bool custom);
bool RemoveFavourite(std::vector<SongFavourite>& favourites, int index, bool custom);

// ---- Tabs ------------------------------------------------------------------------------------

inline constexpr int kTabCount = 9;  // one per TypeCategory
// Which tabs show when the home screen is made: true shown, false hidden, empty keeps the
// scene's state. Without the content SDK only ALL, Favorite and MySong stay (tabs past 8 hide
// too); with it, the six catalog tabs follow the catalog's categories (`hav`: Popular, DanceEDM,
// Pop, Rock, Classical, Other) and the three others keep their state.
std::vector<std::optional<bool>> TabVisibility(bool usingQsm, const std::array<bool, 6>& hav, int tabCount);

// ---- Scroll frame ----------------------------------------------------------------------------

// Height of the scroll content's frame for `count` rows.
float ScrollFrameHeight(float widthSizeDefault, float rowHeight, float spacing, int count);

// ---- Impressions -----------------------------------------------------------------------------

inline constexpr float kImpressionMaxSpeed = 1.1f;  // view units per second
inline constexpr float kImpressionDelay = 2.0f;     // seconds of real time
inline constexpr float kImpressionBottom = -5.0f;   // world y, excluded
inline constexpr float kImpressionTop = 4.6f;       // world y, included

// A scroll event starts the impression count only when the list was nearly at rest.
bool StartsImpression(float velocityY);
// A row at this world height is in view.
bool InImpressionView(float worldY);

// "song_impression" parameters of the catalog song at index k and of own song k.
AnalyticParams CatalogImpression(const BaseSong& song, int k);
AnalyticParams OwnSongImpression(int k);
// The "unlock" text of a catalog song: its unlock type, "Default" for a free one.
std::string UnlockText(const std::string& typeUnlock);

}  // namespace songlist
