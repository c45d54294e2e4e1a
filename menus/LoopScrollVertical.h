// menus/LoopScrollVertical.h — the recycling list of catalog rows.
//
// The all-songs view never holds a row per catalog song: a fixed pool of thanhSong rows (the rows
// that fit the view, plus four) is placed one pitch apart under the rows' container, and as the
// list scrolls, rows that drift more than two pitches beyond the view wrap to the other end of the
// pool and show the next id there. `LstID` holds the song indexes of the current filter in list
// order; the pool shows the window [indexMin, indexMax) of it. Filters only change `LstID` and
// refill the pool from its start.
//
// Heights are compared in the home screen's world units (songlist::WorldY): `scaleSize` turns the
// view's units into world units. The recycling decision itself is songlist::PlanRecycle.
//
// Ids that are not song indexes (a catalog row whose Sort_By points past the catalog or the
// progress list) are never added, so no row is ever set up with one.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"

namespace engine {
class ScrollRect;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine
class thanhSong;

class LoopScrollVertical : public engine::MonoBehaviour {
public:
    // Centre and size of the view rectangle (z 0), as the pool was built.
    struct Bounds {
        engine::Vector2 center;
        engine::Vector2 size;
        engine::Vector2 extents() const { return {size.x * 0.5f, size.y * 0.5f}; }
    };

    float SzViewHeight = 0.0f;                         // half the view's height, in view units
    engine::Weak<engine::VerticalLayoutGroup> VerGrid; // the rows' container (its spacing is part of the pitch)
    engine::Weak<engine::ScrollRect> Rect;             // the list's scroll view
    Bounds _viewBound;
    float scaleSize = 1.0f;                            // world units per view unit
    int indexMin = 0;
    int indexMax = 0;
    engine::Prefab thanhitem;                          // the row template
    float thanhitemHeight = 0.0f;                      // the template's height (its size's y)
    std::vector<engine::Weak<thanhSong>> LstSong;      // the pool, in the order of first placement
    std::vector<int> LstID;

    // Template height plus the container's spacing.
    float Pitch() const;

    // Builds the pool under `Parent` for a view as large as the scroll view's rectangle, then fills
    // it. Runs once; a second call only refills.
    void InitThanhsong(engine::Transform* Parent, float _scale);
    // Shows LstID[i] on pool row i, hides the rows past the ids.
    void InputValueitem();
    // Appends a song index (ids that name no song are logged and skipped).
    void AddLstId(int id);
    // The container's height for the ids: pitch × ids − spacing.
    void SetSizeGrid();
    // Rows back to their first places; the ids emptied.
    void ResetPosList();
    int GetCountList() const { return static_cast<int>(LstID.size()); }
    // The list moved: wrap the rows that left the view's reach.
    void OnChange();

private:
    float WorldYOfView() const;
};
