// menus/SongListScene.h — the song list's widgets and row templates, built in code.
//
// homescene::BuildSongList (menus/HomeScene.h) builds the list inside the home screen's list
// area. Its tree, under the area (paths from "Vornell/Home/SongList"):
//
//   Scroll                     ScrollRect + LoopScrollVertical; as tall as the whole canvas, so
//                              the scroll view's frame is the screen (the second scroll layout
//                              narrows only its viewport)
//     Viewport                 viewportrect: the mask (switched on by the second layout)
//       Content                ControllMenu.ScrollView: the frame the scroll view moves
//         SongListRect         songlistrect: the two views, stacked
//           AllSongs           ObjAllSongs / contentSong: own rows, then the pooled catalog rows
//             OwnSongs         SongCustomtranf: SongItem rows, newest first
//             CatalogRows      SongDefaulttranf: the pool (LoopScrollVertical.VerGrid)
//           Favorites          ObjFavorite / contentFavorite: rows built per visit, then Tip
//         TopPanel             toppanel: the room of the home screen's top part in the first layout
//         MenuHolder           menusongparent: where the menu bar rides in the first layout
//           PosDefault         the bar's place inside the list
//           MenuBar            menusong / MenuBt: the nine category tabs (Tab0 .. Tab8)
//             GroundMenu       groundmenu: the backdrop while the bar is pinned
//   PosMenu                    the bar's pinned place
//
// With the default second scroll layout ("ScrollConfig" 1) the home screen's start moves MenuBar
// and TopPanel under "Vornell/Home" (MenuBar's tabs are then "Vornell/Home/MenuBar/Tab3"), and
// the viewport keeps the part of the screen below the bar.
//
// Row templates: CatalogRowPrefab (a thanhSong) and OwnRowPrefab (a SongItem); their widgets:
//   catalog: Bar (tap: select and play), Frame, Cd (tap: preview), Loading, NameFrame/Name,
//            Author, Bpm, Hot, New, Info/Like (tap: like), Info/Stars/Star0..2, Info/Rank, Hint,
//            Gift (tap: open), Buttons/Play, Buttons/Ads, Buttons/Gem (Price), Buttons/Endless
//   own:     Bar (tap: play), Cd, Select, Loading, Name, Bpm, Stars/Star0..2, Like, Play,
//            EndlessLocked, Endless
#pragma once

#include "engine/Object.h"

namespace songlistscene {

inline constexpr float kRowWidth = 1040.0f;
inline constexpr float kRowHeight = 200.0f;
inline constexpr float kRowSpacing = 12.0f;
// Height of the menu bar, and the home screen's top part above it in the first scroll layout.
inline constexpr float kMenuBarHeight = 70.0f;
inline constexpr float kTopPanelHeight = 860.0f;

engine::Prefab CatalogRowPrefab();
engine::Prefab OwnRowPrefab();

}  // namespace songlistscene
