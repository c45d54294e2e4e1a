// menus/HomeScene.h — the home screen (scene 1, "Menu"), built in code.
//
// BuildHomeScene() makes the menu's root "Vornell" (kept across scene loads) and under it:
//
//   Vornell                      root; play's root is re-parented here
//     ReadDataSong               the song loader
//     Analyzer                   the own-song beat analyser (shown only while it works)
//     Home                       canvas + ControllMenu + the menu music source; play hides it
//       Background               BgImage, the theme backdrop (BgMainMenu)
//       Effects/Effect0..6       one theme effect shown at a time
//       Light                    TsuLight
//       TopBar                   Gems (Value), GemsAdd (reward video), Stars (Value),
//                                ShopButton, ThemeShopButton, StyleButton, RankButton, QuitButton
//       CD                       the big CD button (clickPlay), SongName below it
//       SongList                 the area the song list fills (homescene::BuildSongList)
//       Panels                   animator + PanelShop (pages Page0..2), PanelReward, PanelExitGame
//       GiftPanel                GiftBox, GuideGift, Fire, GetGem/Value, X2Gift, Close
//     Loading                    canvas over the home screen: LoadingGame (the loading panel)
//     Popup                      canvas on top: PanelOutOf (Text, OkButton)
//
// Widget paths ("Vornell/Home/TopBar/Gems/Value") are what tests click and read. The layout is
// portrait on the 1080 × 1920 reference canvas: the top bar takes the top 170 units, the CD and the
// song name the band below it, and the song list everything under y = kSongListTop.
#pragma once

namespace engine {
class RectTransform;
}
class ControllMenu;

namespace homescene {

// The song list's area: the full width of the canvas, from the bottom up to this height.
inline constexpr float kSongListTop = 1060.0f;
inline constexpr const char* kSongListName = "SongList";

// Builds the song list's widgets inside `area` (stretched over the list's part of the screen) and
// wires them into `menu`: the song list fields and `menu.songList`, the moments the list takes
// part in. Defined by the song list's own file; BuildHomeScene calls it once.
void BuildSongList(ControllMenu& menu, engine::RectTransform& area);

}  // namespace homescene

// The scene builder registered as build index 1, "Menu".
void BuildHomeScene();
