// menus/HomeSongList.h — the home screen's song list: the category tabs and the four filters, the
// favourites view, the scroll frame's size, the menu bar that pins at the top (scroll layout 0),
// the second scroll layout (1, the default), the song impressions, and the list's part of the home
// screen's moments (creation, first build, refresh, restyle, the playing look).
//
// ControllMenu owns one (`list`) and keeps views of its fields under the same names; the song
// list's builder (homescene::BuildSongList, menus/SongListScene.cpp) fills the widgets. The list
// reaches nothing else of the home screen: it is given, when it is made, the component it lives
// on (`host`, the home controller), whose transform the second layout re-parents into, whose
// scale sets the pool's pitch, and on which the impression count and the frame's re-fit run. A
// scroll stops every routine of the host (OnChangedMenu), the preview fade with them.
//
// The rows themselves (thanhSong, SongItem) and the pool (LoopScrollVertical) read the list
// through ControllMenu::Instance.
//
// Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Mask;
class RectTransform;
class Transform;
}  // namespace engine
class CategoryItem;
class LoopScrollVertical;
class SongItem;

class HomeSongList {
public:
    explicit HomeSongList(engine::MonoBehaviour* host) : host_(host) {}

    // ---- Widgets (the song list fills these; see menus/SongListScene.h) ----
    engine::Prefab thanhSongPrefabs;                    // catalog row template
    engine::Prefab SongItemPrefabs;                     // own-song row template
    engine::Weak<engine::Transform> contentSong;        // content of the all-songs view
    engine::Weak<engine::Transform> contentFavorite;    // content of the favourites view
    engine::Weak<engine::Transform> MenuBt, PosMenu, PosDefault;
    engine::Weak<engine::Transform> SongCustomtranf;    // parent of the own-song rows
    engine::Weak<engine::Transform> SongDefaulttranf;   // parent of the pooled catalog rows
    engine::Weak<engine::GameObject> ObjAllSongs, ObjFavorite;
    engine::Weak<engine::GameObject> groundmenu;
    engine::Weak<engine::RectTransform> ScrollView;
    float WidthSizeDefault = 0.0f;
    float PosYScrollV = 0.0f;
    engine::Weak<LoopScrollVertical> LoopScroll;
    engine::Weak<engine::Mask> mask;
    bool IsContent = true;  // the all-songs view (true) or the favourites view
    engine::Weak<engine::Transform> TipObj;
    engine::Weak<engine::GameObject> toppanel, menusong;
    engine::Weak<engine::RectTransform> viewportrect, songlistrect, menusongparent;

    // ---- Tabs ----
    engine::Color SctCategory{1.0f, 0.85f, 0.25f, 1.0f};  // caption colour of the selected tab
    engine::Color USctCategory{1.0f, 1.0f, 1.0f, 0.6f};   // ...and of the others
    Data::TypeCategory CateCurrent = Data::TypeCategory::ALL;
    std::vector<engine::Weak<CategoryItem>> ARCategorys;  // the nine tabs, by TypeCategory
    // The song mode panel's opener for a catalog row's play (endless: its endless-play button).
    // Returns false when there is no panel to open; the row then starts an open song itself.
    std::function<bool(int songIndex, bool endless)> OpenSongMode;

    int countSong = 0;  // catalog songs with progress; the home controller counts them when enabled

    engine::Color GetColor(bool state) const { return state ? SctCategory : USctCategory; }
    // Shows the tabs the catalog can fill.
    void ShowCategory();
    // Switches the filter to `cate` (nothing when it is already shown).
    void HandStateCate(Data::TypeCategory cate);
    void clickAllSongs();
    void ClickCate(Data::TypeCategory cate);
    void ClickMySong();
    void clickFavorite();
    // The scroll frame's height for `Count` rows.
    void SetWidthScroll(int Count);
    void setsize();
    // Back to the list's top, at rest (under the pinned bar while it is pinned).
    void ResetScrollv();
    bool IMenuOnTop() const;
    // The second scroll layout ("ScrollConfig" 1): the menu bar and the top panel stand still and
    // only the list scrolls.
    void SetscrollConfig();
    // The list moved: impressions restart, the menu bar pins or rides.
    void OnChangedMenu(engine::Vector2 position);
    void ScrollViewUpdate();
    // Waits 2 s of real time, then reports the rows in view as "song_impression".
    engine::Coroutine CheckSongImpression();

    // The list's part of the home screen's moments.
    void Awake();       // scroll metrics, ShowCategory
    void FirstBuild();  // own rows, catalog ids, the pool, the frame
    void Refresh();     // the rows shown refresh in place
    void Restyle();     // every row's UploadArtStyle
    void OffPlay(int index);  // rows showing catalog song `index` drop the playing look

    // An own song was added: the own row showing song `ownIndex` drops the playing look, ...
    void OwnRowsOffPlay(int ownIndex);
    // ...a row for the new song stands first among the own rows (null without a list), ...
    SongItem* AddOwnRowFirst();
    // ...and the frame takes the rows shown (re-fitted shortly after).
    void FitAfterOwnSongAdded();

private:
    // The all-songs view's common steps: the views, the top.
    void ShowAllSongsView(bool ownRows);
    void FillPool(const std::vector<int>& ids);
    int OwnRowCount() const;
    // The content's size fitter off, and back on shortly after (setsize).
    void RefitContent();
    void PinBar();
    void UnpinBar();

    engine::MonoBehaviour* host_;
};
