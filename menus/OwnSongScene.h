// menus/OwnSongScene.h — the own-song import's widgets, built in code into the home screen.
//
// ownsongscene::BuildImport adds, once the home screen and its song list exist:
//
//   Vornell/Home/ImportButton                        beside the big CD: opens the panel
//   Vornell/Home/ImportPanel                         ImportSong (under the panels, so the
//     Box/Bar, Box/Title, Box/State,                 permission panel shows over it)
//     Box/Open, Box/WatchAds, Box/Close
//   Vornell/Home/Panels/PanelPermission/Box/Allow    asks for the storage permission
//   Vornell/FileBrowser                              canvas + Ostrel::FileBrowser (ExternalCanvas)
//     Window/Header: Title, BackStorage, Close
//     Window/Nav: Back, Forward, Up, Path (InputField)
//     Window/Tools: Search (InputField), Filter, Hidden (Toggle)
//     Window/Body/QuickLinks: FoundSongs, Link0, Link1, ... (one per storage root)
//     Window/Body/Folder: Error, List/Viewport/Content/Row..   the current folder
//     Window/Body/Files: Title, Tip, Loading, Empty, List/Viewport/Content/Row..   found songs,
//       over the folder view while shown
//     PnImport (Box/Name, Box/Yes, Box/No), PnNoti (Box/Ok), PopupTip (Box/Close)
//   Vornell/ImportLayer                              canvas over everything but the message
//     Importing (Title, Progress)                    pop-up: takes every press while it shows
//
// and wires ControllMenu.ImportControl, Importing, importRoutines and the theme hook. A row of a
// list: Highlight, Icon, Name; a tap goes to the browser's tap rules.
#pragma once

namespace engine {
class Transform;
}
class ControllMenu;

namespace ownsongscene {

inline constexpr float kBrowserRowHeight = 120.0f;

void BuildImport(ControllMenu& menu, engine::Transform& vornell, engine::Transform& home);

}  // namespace ownsongscene
