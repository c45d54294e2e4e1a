/*
 * Shows a long list of ids through a fixed set of rows. InitThanhsong measures the view and
 * creates the rows, InputValueitem puts the first ids on them, and OnChange moves and refills rows
 * as the list scrolls. Changing the ids needs ResetPosList first, then AddLstId for each id, then
 * InputValueitem, because the reset empties LstID. Placement is in view units by Pitch, while
 * recycling compares world heights.
 */
#include "menus/LoopScrollVertical.h"

#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiGeometry.h"
#include "menus/SongListRules.h"
#include "menus/thanhSong.h"

namespace {

// World height of a row: the centre of its rectangle.
float RowWorldY(const engine::Transform* row) {
    return songlist::WorldY(engine::ui::CanvasRect(row).center().y);
}

engine::RectTransform* RectOf(thanhSong* row) {
    return row ? dynamic_cast<engine::RectTransform*>(row->transform()) : nullptr;
}

}  // namespace

float LoopScrollVertical::Pitch() const {
    const float spacing = VerGrid ? VerGrid->spacing : 0.0f;
    return thanhitemHeight + spacing;
}

float LoopScrollVertical::WorldYOfView() const {
    const engine::Transform* view = Rect ? Rect->transform() : transform();
    return songlist::WorldY(engine::ui::CanvasRect(view).center().y);
}

void LoopScrollVertical::InitThanhsong(engine::Transform* Parent, float _scale) {
    // Existing rows are kept and refilled; Parent and _scale are not used on this path.
    if (!LstSong.empty()) {
        InputValueitem();
        return;
    }
    if (Parent == nullptr || !thanhitem) {
        engine::Debug::LogError("LoopScrollVertical: no row template or container; the list stays empty");
        return;
    }
    scaleSize = _scale;
    // Layout is settled first, because a rectangle read before that could be stale and give the
    // wrong pool size.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect view = engine::ui::LocalRect(Rect ? Rect->transform() : transform());
    _viewBound = {view.center(), view.size()};
    SzViewHeight = _viewBound.extents().y;

    const float pitch = Pitch();
    const int n = songlist::PoolSize(SzViewHeight, pitch);
    for (int i = 0; i < n; ++i) {
        auto* row = engine::Object::Instantiate<thanhSong>(thanhitem, Parent);
        if (row == nullptr) {
            engine::Debug::LogError("LoopScrollVertical: the row template made no thanhSong");
            break;
        }
        // Numbered, so each pooled row has a path of its own.
        row->gameObject()->name = "SongRow" + std::to_string(i);
        LstSong.emplace_back(row);
        // Row i sits i pitches below the first: with a pitch of 110, row 3 is at y -330.
        if (engine::RectTransform* rt = RectOf(row)) rt->anchoredPosition = {rt->anchoredPosition.x, -pitch * static_cast<float>(i)};
    }
    InputValueitem();
}

void LoopScrollVertical::InputValueitem() {
    indexMin = 0;
    indexMax = 0;
    const int ids = GetCountList();
    for (std::size_t i = 0; i < LstSong.size(); ++i) {
        thanhSong* row = LstSong[i].get();
        if (row == nullptr) continue;
        const int at = static_cast<int>(i);
        if (at < ids) {
            row->gameObject()->SetActive(true);
            row->Setup(LstID[i]);
            // Ends as the smaller of pool size and id count: 12 rows and 5 ids give the window [0,
            // 5).
            indexMax = at + 1;
        } else {
            row->gameObject()->SetActive(false);
        }
    }
}

void LoopScrollVertical::AddLstId(int id) {
    if (const database* data = database::Instance) {
        if (!songlist::IsSongIndex(id, data->dataBaseSong.data.size(), data->dataConfig.dataSong.size())) {
            engine::Debug::LogWarning("LoopScrollVertical: song index " + std::to_string(id) +
                                      " names no catalog song; it is left out of the list");
            return;
        }
    }
    LstID.push_back(id);
}

void LoopScrollVertical::SetSizeGrid() {
    if (!VerGrid) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(VerGrid->transform());
    if (rt == nullptr) return;
    // n rows have n - 1 gaps, so one spacing comes off: 3 ids at pitch 110 with spacing 10 give
    // 320. No ids would give -10, hence the clamp to 0.
    const float height = Pitch() * static_cast<float>(LstID.size()) - VerGrid->spacing;
    engine::ui::SetSize(rt, {0.0f, height < 0.0f ? 0.0f : height}, false, true);
}

// Touches only positions, ids and the window; rows keep their old songs until InputValueitem sets
// them up again.
void LoopScrollVertical::ResetPosList() {
    const float pitch = Pitch();
    for (std::size_t i = 0; i < LstSong.size(); ++i)
        if (engine::RectTransform* rt = RectOf(LstSong[i].get()))
            rt->anchoredPosition = {rt->anchoredPosition.x, -pitch * static_cast<float>(i)};
    LstID.clear();
    indexMin = 0;
    indexMax = 0;
}

void LoopScrollVertical::OnChange() {
    const int ids = GetCountList();
    if (LstSong.empty() || ids == 0) return;
    const float pitch = Pitch();
    const int n = static_cast<int>(LstSong.size());
    std::vector<float> heights;
    heights.reserve(LstSong.size());
    // The heights stay index-aligned with LstSong, since w.row indexes the pool below; a row that
    // is gone holds its place with 0.
    for (const auto& row : LstSong) heights.push_back(row ? RowWorldY(row->transform()) : 0.0f);
    // Half the view plus two pitches, in world units: half height 500, pitch 110 and scale 0.01
    // give 7.2.
    const float reach = scaleSize * (SzViewHeight + 2.0f * pitch);
    songlist::PoolWindow window{indexMin, indexMax};
    const auto wraps = songlist::PlanRecycle(heights, WorldYOfView(), reach, scaleSize * pitch * static_cast<float>(n),
                                             ids, window);
    indexMin = window.indexMin;
    indexMax = window.indexMax;
    for (const songlist::RowWrap& w : wraps) {
        thanhSong* row = LstSong[static_cast<std::size_t>(w.row)].get();
        engine::RectTransform* rt = RectOf(row);
        if (rt == nullptr) continue;
        // One wrap shifts a row by the whole pool's height, which keeps the rows evenly spaced:
        // with 10 rows at pitch 110, a row at 0 lands at -1100, one pitch below the row at -990.
        rt->anchoredPosition.y -= pitch * static_cast<float>(n) * static_cast<float>(w.wraps);
        if (w.slot >= 0 && w.slot < ids) row->Setup(LstID[static_cast<std::size_t>(w.slot)]);
    }
}
