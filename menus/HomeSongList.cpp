// HomeSongList: the category tabs and the four filters, the favourites view, the scroll frame's
// size, the menu bar that pins at the top, the second scroll layout and the song impressions.
#include "menus/HomeSongList.h"

#include <algorithm>

#include "data/Data.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "menus/CategoryItem.h"
#include "menus/LoopScrollVertical.h"
#include "menus/SongItem.h"
#include "menus/SongListRules.h"
#include "menus/thanhSong.h"
#include "services/AnalyticService.h"

namespace {

using Cat = Data::TypeCategory;

// Gives null for a null pointer and for a plain Transform alike, so one null test at the caller
// covers both.
engine::RectTransform* AsRect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

float CanvasYOf(const engine::Transform* t) { return engine::ui::CanvasPivot(t).y; }

// Moves a UI element so that its pivot lands on `canvasPoint` (its anchors kept).
void MovePivotTo(engine::Transform* t, engine::Vector2 canvasPoint) {
    engine::RectTransform* rt = AsRect(t);
    if (rt == nullptr) return;
    // The offset is measured afresh from where the pivot is now, so calling this again with the
    // same point moves nothing further.
    const engine::Vector2 now = engine::ui::CanvasPivot(rt);
    // anchoredPosition counts in the parent's units while the points are in canvas units, hence
    // the division: with a parent scale of 1.5, a gap of 30 canvas units becomes a move of 20.
    const engine::Vector2 scale = engine::ui::CanvasScale(rt->parent());
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    rt->anchoredPosition.x += (canvasPoint.x - now.x) / scale.x;
    rt->anchoredPosition.y += (canvasPoint.y - now.y) / scale.y;
}

// Moves `go` under `parent` at sibling `index`, keeping its place on the canvas.
void Reparent(engine::GameObject* go, engine::Transform* parent, int index) {
    if (go == nullptr || parent == nullptr) return;
    engine::Transform* t = go->transform();
    // The place must be read before SetParent: passing false keeps the local values, so the
    // element would jump on the canvas with its new parent. MovePivotTo then puts it back.
    const engine::Vector2 at = engine::ui::CanvasPivot(t);
    t->SetParent(parent, false);
    MovePivotTo(t, at);
    t->SetSiblingIndex(index);
}

// Returns a snapshot, so a loop over it can destroy, add or reorder children without upsetting its
// own indices. A null parent gives an empty list, which lets callers pass references that may be
// unset.
std::vector<engine::Transform*> Children(const engine::Transform* t) {
    std::vector<engine::Transform*> out;
    if (t == nullptr) return out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
    return out;
}

// Judges a row by the centre of its rectangle, not its pivot, and rejects rows hidden by any
// parent before measuring them.
bool InView(const engine::Transform* row) {
    return row->gameObject()->activeInHierarchy() &&
           songlist::InImpressionView(songlist::WorldY(engine::ui::CanvasRect(row).center().y));
}

// With no analytics service present the event is dropped silently.
void LogImpression(AnalyticParams params) {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Data::song_impression, std::move(params), ANALYTIC_MODULE::CLOUD);
}

}  // namespace

// ---- Tabs and filters ------------------------------------------------------------------------

void HomeSongList::ShowCategory() {
    const database* data = database::Instance;
    if (data == nullptr) return;
    const std::array<bool, 6> hav{data->HavPopular, data->HavDanceEDM, data->HavPop,
                                  data->HavRock,    data->HavClassic,  data->HavOther};
    // The tab count is passed in because the loop below reads one entry per tab. An entry without
    // a value leaves that tab's active state as it was.
    const auto visible = songlist::TabVisibility(data->UsingQsm, hav, static_cast<int>(ARCategorys.size()));
    for (std::size_t i = 0; i < ARCategorys.size(); ++i)
        if (visible[i] && ARCategorys[i]) ARCategorys[i]->gameObject()->SetActive(*visible[i]);
}

// Switches tab and view together. Choosing the current category returns at once, so the list is
// neither refilled nor scrolled back to the top.
void HomeSongList::HandStateCate(Data::TypeCategory cate) {
    if (cate == CateCurrent) return;
    const auto tab = [this](Cat c) -> CategoryItem* {
        // The enum value doubles as the tab's index. A value beyond the tabs, or a negative one
        // turned huge by the cast, yields null and only the highlight is skipped; the view still
        // changes.
        const auto i = static_cast<std::size_t>(c);
        return i < ARCategorys.size() ? ARCategorys[i].get() : nullptr;
    };
    if (CategoryItem* old = tab(CateCurrent)) old->CateState(false);
    CateCurrent = cate;
    if (CategoryItem* now = tab(cate)) now->CateState(true);
    switch (cate) {
        case Cat::ALL: clickAllSongs(); break;
        case Cat::Favorite: clickFavorite(); break;
        case Cat::MySong: ClickMySong(); break;
        default: ClickCate(cate); break;
    }
}

// The all-songs view's common steps: the views, the top, the ids, the pool, the frame.
void HomeSongList::ShowAllSongsView(bool ownRows) {
    if (ObjAllSongs) ObjAllSongs->SetActive(true);
    if (ObjFavorite) ObjFavorite->SetActive(false);
    // Own songs have rows of their own outside the pool. ClickCate hides them, while the all-songs
    // and own-songs filters show them above or beside the pooled rows' count.
    if (SongCustomtranf) SongCustomtranf->gameObject()->SetActive(ownRows);
    IsContent = true;
    ResetScrollv();
}

// The ids go in after the reset and before the sizing, so the grid is measured and the rows are
// filled from the complete new list. An empty list takes the same steps, which is what happens
// when the database is missing.
void HomeSongList::FillPool(const std::vector<int>& ids) {
    LoopScrollVertical* pool = LoopScroll.get();
    if (pool == nullptr) return;
    pool->ResetPosList();
    for (int id : ids) pool->AddLstId(id);
    pool->SetSizeGrid();
    pool->InputValueitem();
}

// Counts direct children whether active or not, so the result does not depend on the own rows
// being shown.
int HomeSongList::OwnRowCount() const { return SongCustomtranf ? SongCustomtranf->childCount() : 0; }

// The size fitter of the all-songs content is switched off and back on shortly after, so the
// content takes its new height once the rows have settled.
void HomeSongList::RefitContent() {
    if (!contentSong) return;
    if (auto* fitter = contentSong->gameObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    host_->Invoke("setsize", 0.3f, [this] { setsize(); });
}

void HomeSongList::clickAllSongs() {
    ShowAllSongsView(true);
    for (engine::Transform* t : Children(SongCustomtranf.get()))
        if (auto* row = t->gameObject()->GetComponent<SongItem>()) row->UpdateStateSong();
    const database* data = database::Instance;
    FillPool(data ? songlist::CategoryIds(data->dataBaseSong.data, countSong, Cat::ALL) : std::vector<int>{});
    // Own rows, catalogue rows and one extra: 2 own songs with countSong at 40 ask for 43 rows.
    SetWidthScroll(OwnRowCount() + countSong + 1);
    RefitContent();
}

void HomeSongList::ClickCate(Data::TypeCategory cate) {
    ShowAllSongsView(false);
    const database* data = database::Instance;
    const std::vector<int> ids = data ? songlist::CategoryIds(data->dataBaseSong.data, countSong, cate) : std::vector<int>{};
    FillPool(ids);
    // The own rows are hidden in this view and so are left out of the count: 7 matching songs ask
    // for 8 rows.
    SetWidthScroll(static_cast<int>(ids.size()) + 1);
    RefitContent();
}

void HomeSongList::ClickMySong() {
    ShowAllSongsView(true);
    const database* data = database::Instance;
    const std::vector<int> ids =
        data ? songlist::UnlockedIds(data->dataBaseSong.data, data->dataConfig.dataSong, countSong) : std::vector<int>{};
    FillPool(ids);
    // Here the own rows are visible again and are added to the unlocked songs: 5 unlocked and 2
    // own ask for 8 rows.
    SetWidthScroll(static_cast<int>(ids.size()) + OwnRowCount() + 1);
    RefitContent();
}

// Rebuilds the favourites from scratch on every call instead of using the pool. The views are
// switched before the null checks, so without a database the view still opens, with its old
// content.
void HomeSongList::clickFavorite() {
    if (ObjFavorite) ObjFavorite->SetActive(true);
    if (ObjAllSongs) ObjAllSongs->SetActive(false);
    IsContent = false;
    ResetScrollv();
    engine::Transform* content = contentFavorite.get();
    database* data = database::Instance;
    if (content == nullptr || data == nullptr) return;
    for (engine::Transform* child : Children(content)) {
        // The hint row lives among the song rows and is reused, so it must survive the clearing.
        if (child == TipObj.get()) continue;
        // Out of the layout and the lookups at once; gone at the end of the frame.
        child->gameObject()->SetActive(false);
        engine::Object::Destroy(child->gameObject());
    }
    const auto& catalog = data->dataBaseSong.data;
    const auto& progress = data->dataConfig.dataSong;
    const auto& own = data->MyDataCustom.dataMySong;
    int made = 0;
    // Rows are named by their place in the view, so each has a path of its own.
    auto name = [&made](engine::Behaviour* row) { row->gameObject()->name = "Favorite" + std::to_string(made++); };
    // The same Index field points into two different lists: the own songs when IsSongCustom is
    // set, the catalogue otherwise. Each branch checks it against its own list, and an entry that
    // no longer fits is skipped without using up a row name.
    for (const SongFavourite& f : songlist::FavouritesViewOrder(data->listFavorite)) {
        if (f.IsSongCustom) {
            if (f.Index < 0 || static_cast<std::size_t>(f.Index) >= own.size() || !SongItemPrefabs) continue;
            if (auto* row = engine::Object::Instantiate<SongItem>(SongItemPrefabs, content)) {
                name(row);
                row->SetUp(f.Index);
            }
        } else {
            if (!songlist::IsSongIndex(f.Index, catalog.size(), progress.size()) || !thanhSongPrefabs) continue;
            if (auto* row = engine::Object::Instantiate<thanhSong>(thanhSongPrefabs, content)) {
                name(row);
                row->transform()->localScale = engine::Vector3::one;
                row->Setup(f.Index);
            }
        }
    }
    if (TipObj) {
        // New rows are appended behind the hint, so it has to be moved to the end again after they
        // are built.
        TipObj->SetAsLastSibling();
        // The hint row stays at the end of the view; it only reads while the view is empty.
        if (engine::Text* hint = TipObj->gameObject()->GetComponentInChildren<engine::Text>(true)) hint->SetEnabled(made == 0);
    }
    SetWidthScroll(static_cast<int>(data->listFavorite.size()) + 1);
}

// ---- Scroll frame and the pinned bar ---------------------------------------------------------

void HomeSongList::SetWidthScroll(int Count) {
    // Only the height changes, despite the method's name: the two flags leave the width alone. Row
    // height comes from the pool and spacing from the content's layout group, and either counts as
    // 0 when its source is absent.
    engine::RectTransform* frame = ScrollView.get();
    if (frame == nullptr) return;
    const float rowHeight = LoopScroll ? LoopScroll->thanhitemHeight : 0.0f;
    float spacing = 0.0f;
    if (contentSong)
        if (auto* group = contentSong->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) spacing = group->spacing;
    engine::ui::SetSize(frame, {0.0f, songlist::ScrollFrameHeight(WidthSizeDefault, rowHeight, spacing, Count)}, false, true);
}

// The second half of the refit started by RefitContent and FitAfterOwnSongAdded; until it runs,
// the fitter stays off.
void HomeSongList::setsize() {
    if (!contentSong) return;
    if (auto* fitter = contentSong->gameObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(true);
}

void HomeSongList::ResetScrollv() {
    engine::RectTransform* frame = ScrollView.get();
    if (frame == nullptr) return;
    // A new filter starts at rest; a list left coasting would carry the new rows out of view.
    if (LoopScroll && LoopScroll->Rect) LoopScroll->Rect->StopMovement();
    const database* data = database::Instance;
    // With the bar pinned, the list restarts just past the pinning point, so changing the filter
    // does not drop the bar back. If Awake worked out 300 for PosYScrollV, the frame goes to
    // 300.2.
    if (data && data->ScrollConfig == 0 && IMenuOnTop()) {
        frame->anchoredPosition.y = PosYScrollV + 0.2f;
    } else {
        // The top of the list: the content's top edge on the view's.
        frame->anchoredPosition.y = 0.0f;
    }
}

// The active flag of groundmenu is the only record of the pinned state; PinBar and UnpinBar set it
// and ResetScrollv reads it. activeSelf ignores hidden parents, so the answer holds while the home
// screen is hidden.
bool HomeSongList::IMenuOnTop() const { return groundmenu && groundmenu->activeSelf; }

// Has to be repeated as the list scrolls, because the bar moves along with its parent and needs
// bringing back to PosMenu. Callers check MenuBt and PosMenu first.
void HomeSongList::PinBar() {
    MovePivotTo(MenuBt.get(), engine::ui::CanvasPivot(PosMenu.get()));
    if (groundmenu) groundmenu->SetActive(true);
}

void HomeSongList::UnpinBar() {
    auto* bar = AsRect(MenuBt.get());
    auto* place = AsRect(PosDefault.get());
    // Copies the anchored position, not the canvas one, so the bar lands on PosDefault only while
    // the two share a parent and anchors.
    if (bar && place) bar->anchoredPosition = place->anchoredPosition;
    if (groundmenu) groundmenu->SetActive(false);
}

namespace {

// Reads the anchored y where there is one and the local y otherwise; null counts as 0.
float LocalY(const engine::Transform* t) {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(t);
    return rt ? rt->anchoredPosition.y : (t ? t->localPosition.y : 0.0f);
}

}  // namespace

void HomeSongList::OnChangedMenu(engine::Vector2) {
    // A scroll ends every timed routine of the home screen: a pending impression count, a fade.
    host_->StopAllCoroutines();
    const float speed = LoopScroll && LoopScroll->Rect ? LoopScroll->Rect->velocity.y : 0.0f;
    // As the previous routine was just stopped, each scroll restarts the delay, and impressions
    // are logged only once scrolling has let a full delay pass.
    if (songlist::StartsImpression(speed)) host_->StartCoroutine(CheckSongImpression());

    const database* data = database::Instance;
    if (data == nullptr || data->ScrollConfig != 0 || !MenuBt || !PosMenu || !PosDefault) return;
    // The second test keeps the bar pinned on the way back down. With PosDefault at -100 and the
    // list 50 past the pin, the bar is held at -150. If the list drops 20, the bar falls below
    // PosMenu, yet -150 is still under -100, so it is pinned again, now at -130.
    const bool pinned = CanvasYOf(MenuBt.get()) >= CanvasYOf(PosMenu.get()) || LocalY(MenuBt.get()) < LocalY(PosDefault.get());
    if (pinned) {
        PinBar();
    } else {
        UnpinBar();
    }
}

void HomeSongList::ScrollViewUpdate() {
    const database* data = database::Instance;
    if (data == nullptr || data->ScrollConfig != 0 || !MenuBt || !PosMenu || !PosDefault) return;
    // Must come before the next test, which reads the y this call may have changed. With
    // PosDefault at -100 and the list 50 past the pin, an unpinned bar goes from -100 to -150 and
    // therefore stays pinned below.
    if (CanvasYOf(MenuBt.get()) >= CanvasYOf(PosMenu.get())) PinBar();
    if (LocalY(MenuBt.get()) >= LocalY(PosDefault.get())) {
        UnpinBar();
    } else {
        PinBar();
    }
}

void HomeSongList::SetscrollConfig() {
    const database* data = database::Instance;
    if (data == nullptr || data->ScrollConfig != 1) return;
    if (mask) mask->SetEnabled(true);
    // Placed directly under the host, both keep their spot on the canvas and no longer follow
    // their former parents.
    Reparent(menusong.get(), host_->transform(), 3);
    Reparent(toppanel.get(), host_->transform(), 4);
    if (viewportrect) {
        // On a viewport stretched vertically with a centred pivot, these two values lower the top
        // edge by 930 and leave the bottom edge in place: half of 930 is the shift of the centre.
        viewportrect->anchoredPosition = {0.0f, -465.0f};
        viewportrect->sizeDelta = {0.0f, -930.0f};
    }
    if (songlistrect) songlistrect->anchoredPosition = {0.0f, 0.0f};
    if (menusongparent) menusongparent->anchoredPosition = {0.0f, 60.0f};
    // Both were placed by index above; setting them again keeps the order if the first move
    // shifted the second.
    if (menusong) menusong->transform()->SetSiblingIndex(3);
    if (toppanel) toppanel->transform()->SetSiblingIndex(4);
}

// ---- Impressions -----------------------------------------------------------------------------

engine::Coroutine HomeSongList::CheckSongImpression() {
    // Real time, so a changed time scale does not alter the wait. The database is looked up only
    // afterwards, so no pointer or reference into it is held across the suspension.
    co_await engine::WaitForSecondsRealtime(songlist::kImpressionDelay);
    const database* data = database::Instance;
    if (data == nullptr) co_return;
    const auto& catalog = data->dataBaseSong.data;
    auto catalogRow = [&](const thanhSong& row) {
        const int k = row.indexSong;
        // A row whose index lies outside the catalogue is passed over instead of being read out of
        // range.
        if (k < 0 || static_cast<std::size_t>(k) >= catalog.size()) return;
        LogImpression(songlist::CatalogImpression(catalog[static_cast<std::size_t>(k)], k));
    };
    if (contentSong && contentSong->gameObject()->activeInHierarchy()) {
        if (LoopScroll)
            for (const auto& row : LoopScroll->LstSong)
                if (row && InView(row->transform())) catalogRow(*row);
        for (engine::Transform* t : Children(SongCustomtranf.get()))
            if (auto* row = t->gameObject()->GetComponent<SongItem>(); row && InView(t))
                LogImpression(songlist::OwnSongImpression(row->id));
        // Only one view is counted per run; the favourites below are reached when the all-songs
        // content is hidden.
        co_return;
    }
    for (engine::Transform* t : Children(contentFavorite.get())) {
        if (!InView(t)) continue;
        if (auto* own = t->gameObject()->GetComponent<SongItem>()) {
            LogImpression(songlist::OwnSongImpression(own->id));
        } else if (auto* row = t->gameObject()->GetComponent<thanhSong>()) {
            catalogRow(*row);
        }
    }
}

// ---- The song list's part of the home screen's moments ---------------------------------------

void HomeSongList::Awake() {
    // Layout has to be settled before the frame's size and the markers' positions are read, since
    // the values stored here serve every later resize and reset.
    engine::Canvas::ForceUpdateCanvases();
    const database* data = database::Instance;
    const int scrollConfig = data ? data->ScrollConfig : 1;
    if (ScrollView) {
        WidthSizeDefault = engine::ui::RectSize(ScrollView.get()).y;
        // Under this setting the stored base height is a fifth of the frame: 1000 becomes 200. A
        // missing database counts as setting 1 and takes this path too.
        if (scrollConfig > 0) WidthSizeDefault /= 5.0f;
        const float scale = host_->transform()->localScale.y;
        // The resting y plus the distance the bar travels to its pinned place, turned from canvas
        // units into the host's. A zero scale leaves out the distance instead of dividing by it.
        PosYScrollV = ScrollView->anchoredPosition.y +
                      (scale != 0.0f ? (CanvasYOf(PosMenu.get()) - CanvasYOf(PosDefault.get())) / scale : 0.0f);
    }
    ShowCategory();
}

void HomeSongList::FirstBuild() {
    database* data = database::Instance;
    if (data == nullptr) return;
    // The newest own song stands first.
    const int own = static_cast<int>(data->MyDataCustom.dataMySong.size());
    if (SongCustomtranf && SongItemPrefabs)
        for (int i = own - 1; i >= 0; --i)
            if (auto* row = engine::Object::Instantiate<SongItem>(SongItemPrefabs, SongCustomtranf.get())) {
                row->gameObject()->name = "OwnSong" + std::to_string(i);
                row->SetUp(i);
            }
    if (LoopScroll) {
        // The ids are queued before InitThanhsong and the sizing, so both work with a filled list.
        for (int id : songlist::CategoryIds(data->dataBaseSong.data, countSong, Cat::ALL)) LoopScroll->AddLstId(id);
        LoopScroll->InitThanhsong(SongDefaulttranf.get(), songlist::kWorldPerCanvas * host_->transform()->localScale.y);
        LoopScroll->SetSizeGrid();
    }
    SetWidthScroll(countSong + own + 2);
}

// Updates the existing rows of whichever view is on screen without rebuilding it. Both tests look
// at the whole hierarchy, so nothing happens while the home screen is hidden.
void HomeSongList::Refresh() {
    if (contentSong && contentSong->gameObject()->activeInHierarchy()) {
        for (engine::Transform* t : Children(SongCustomtranf.get()))
            if (auto* row = t->gameObject()->GetComponent<SongItem>()) row->UpdateStateSong();
        if (LoopScroll)
            for (const auto& row : LoopScroll->LstSong)
                if (row) row->UpdateSetup();
    } else if (contentFavorite && contentFavorite->gameObject()->activeInHierarchy()) {
        for (engine::Transform* t : Children(contentFavorite.get())) {
            if (auto* own = t->gameObject()->GetComponent<SongItem>()) {
                own->UpdateStateSong();
            } else if (auto* row = t->gameObject()->GetComponent<thanhSong>()) {
                row->UpdateSetup();
            }
        }
    }
}

void HomeSongList::Restyle() {
    // Tests activeSelf, unlike Refresh, so the chosen view is restyled even while a parent hides
    // it.
    if (ObjAllSongs && ObjAllSongs->activeSelf) {
        if (LoopScroll)
            for (const auto& row : LoopScroll->LstSong)
                if (row) row->UploadArtStyle();
        for (engine::Transform* t : Children(SongCustomtranf.get()))
            if (auto* row = t->gameObject()->GetComponent<SongItem>()) row->UploadArtStyle();
        return;
    }
    for (engine::Transform* t : Children(contentFavorite.get())) {
        if (auto* own = t->gameObject()->GetComponent<SongItem>()) {
            own->UploadArtStyle();
        } else if (auto* row = t->gameObject()->GetComponent<thanhSong>()) {
            row->UploadArtStyle();
        }
    }
}

// The index is a catalogue index, so own rows are left alone in both views; their ids count in a
// separate list and could match by chance. OwnRowsOffPlay handles those.
void HomeSongList::OffPlay(int index) {
    if (contentSong && contentSong->gameObject()->activeInHierarchy()) {
        if (LoopScroll)
            for (const auto& row : LoopScroll->LstSong)
                if (row && row->indexSong == index) row->offbtnPlay();
        return;
    }
    for (engine::Transform* t : Children(contentFavorite.get()))
        if (auto* row = t->gameObject()->GetComponent<thanhSong>(); row && row->indexSong == index) row->offbtnPlay();
}

// ---- A new own song --------------------------------------------------------------------------

void HomeSongList::OwnRowsOffPlay(int ownIndex) {
    // Searches only the own rows of the all-songs view, not their copies among the favourites.
    for (engine::Transform* t : Children(SongCustomtranf.get()))
        if (auto* row = t->gameObject()->GetComponent<SongItem>(); row != nullptr && row->id == ownIndex)
            row->offbtnPlay();
}

// The row comes back without SetUp having been called, so the caller still has to give it its
// song. Null means the container or the prefab is unset, or no row could be made.
SongItem* HomeSongList::AddOwnRowFirst() {
    if (!SongCustomtranf || !SongItemPrefabs) return nullptr;
    // The newest own song stands first, as the list builds them.
    SongItem* row = engine::Object::Instantiate<SongItem>(SongItemPrefabs, SongCustomtranf.get());
    // Instantiate appends the row at the end, hence the move.
    if (row != nullptr) row->transform()->SetAsFirstSibling();
    return row;
}

void HomeSongList::FitAfterOwnSongAdded() {
    // Call this after the row is added, so that OwnRowCount includes it. With 3 own rows, a filter
    // holding 7 pooled songs asks for 3 + 7 + 1 = 11 rows, and the all-songs view with countSong
    // at 40 asks for 45.
    const int rows = OwnRowCount() + (CateCurrent != Cat::ALL ? (LoopScroll ? LoopScroll->GetCountList() : 0) + 1
                                                             : countSong + 2);
    SetWidthScroll(rows);
    if (contentSong)
        if (auto* fitter = contentSong->gameObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    host_->Invoke("setsize", 0.3f, [this] { setsize(); });
}
