// songs/FileBrowser.h — the own-song import's file browser, and the search for the player's MP3s.
//
// An ordinary file browser: a window with back, forward and up buttons, a path field, a search
// field, quick links to the storage roots, a filter switch ("Sound" for ".mp3", the default, and
// "All files"), a show-hidden-files switch and a recycled list of the current folder's entries
// (folders first; ".lnk", ".tmp", ".zip", ".rar" and ".exe" are never listed). A tap selects an
// entry and a second tap on it within 0.5 s opens it: a folder is entered, a file is offered for
// import. Names are matched ignoring case, so "SONG.MP3" counts as an MP3 like "song.mp3".
//
// Beside it, the game's list of found songs (`Files`): at the browser's first start the search of
// the storage roots begins after 1 s (AutoSearch) on a thread of its own (Searching, rules in
// StorageSearch.h). The thread never touches the browser: each path it finds, and its end, are
// queued to the main thread (DoOnMainThread), where they reach `LstSong`, the searching indicator
// and the empty notice. LoadFileItemMp3 looks at `LstSong` once a second and grows the list view;
// it runs while the browser is shown and starts again each time it is shown. The search runs once
// per process; later openings show what it found. StopSearch() ends it early, and the browser
// stops and joins it when it is destroyed, so no thread outlives it. Hiding the browser never
// waits for the search (a long walk would freeze the game); `Is_threadrunning` only tells.
//
// A tap highlights an entry; the Import button under the list (or a second tap) opens the
// highlighted file. While the search runs, a status line counts the folders it has looked at;
// once it ends, the line says how many songs it found and how many small MP3s it left out.
//
// Opening a file: one already imported (its path in database.DicMySong) shows `PnNoti`; any other
// shows `PnImport`, whose yes button (YesImport) hands the file to ControllMenu.ImportSong under
// its name less the last four characters, and hides the browser.
//
// Main thread only, except Searching().
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Weak.h"
#include "platform/device/Storage.h"
#include "songs/StorageSearch.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Ostrel {

class FileBrowserItem;
class RecycledListView;

class FileBrowser : public engine::MonoBehaviour {
public:
    static constexpr float kDoubleTapSeconds = 0.5f;
    static constexpr float kAutoSearchDelay = 1.0f;
    static constexpr float kListRefreshSeconds = 1.0f;
    // What a phone's bridge reports as the single root where the storage-access framework rules;
    // it is no folder, so the search skips it.
    static constexpr const char* kFolderPickPlaceholder = "SAF_PICK_FOLDER";

    struct Filter {
        std::string name;
        std::vector<std::string> extensions;  // empty: all files
    };

    // ---- The browser's own --------------------------------------------------------------------

    std::vector<Filter> filters;
    int filterIndex = 0;
    std::vector<std::string> excludedExtensions;
    bool showHiddenFiles = false;
    std::string searchText;
    std::string CurrentPath;
    std::string FolderIcon = "icon_folder";
    std::string FileIcon = "icon_file";
    // The path the last submit chose ("" before one).
    std::string Result;

    engine::Weak<engine::InputField> pathField;
    engine::Weak<engine::InputField> searchField;
    engine::Weak<engine::Text> filterLabel;
    engine::Weak<engine::Toggle> hiddenToggle;
    engine::Weak<engine::Text> folderError;     // why the last folder could not be opened
    engine::Weak<RecycledListView> folderList;  // the current folder's entries
    engine::Weak<engine::Transform> quickLinkParent;
    engine::Prefab quickLinkPrefab;             // a button with a Text below it

    platform::StoragePermission CheckPermission() const { return platform::CheckStoragePermission(); }
    platform::StoragePermission RequestPermission() { return platform::RequestStoragePermission(); }

    // Opens `folder` (and records it for back and forward). An unreadable folder keeps the current
    // one and shows why.
    bool SetCurrentPath(const std::string& folder);
    void OnBackButton();
    void OnForwardButton();
    void OnUpButton();
    void OnPathEntered(const std::string& text);
    void OnSearchChanged(const std::string& text);
    // Steps to the next filter.
    void OnFilterButton();
    void OnShowHiddenChanged(bool show);
    // Lists the current folder again.
    void RefreshFiles();
    const std::vector<ownsong::FolderEntry>& Entries() const { return entries_; }
    bool CanGoBack() const { return historyIndex_ > 0; }
    bool CanGoForward() const { return historyIndex_ + 1 < static_cast<int>(history_.size()); }

    // The tap rules.
    void OnItemClicked(FileBrowserItem* item);
    bool IsSelected(const std::string& path) const { return !selectedPath_.empty() && path == selectedPath_; }
    // The browser's submit step: the chosen file becomes Result.
    void OnSubmit();
    void SetUpFolderItem(FileBrowserItem* item, int index);

    // ---- The game's additions -----------------------------------------------------------------

    engine::Weak<engine::GameObject> Files, Loading, Empty, QuickLinks, BackStorage;
    engine::Weak<engine::GameObject> PnImport;  // "import this file?"
    engine::Weak<engine::Text> importFileName;  // the file PnImport asks about
    engine::Weak<engine::GameObject> PnNoti;    // "already imported"
    engine::Weak<engine::GameObject> popupTip;
    std::vector<std::string> listPath;          // the search roots
    std::vector<std::string> LstSong;           // found MP3 files, in finding order
    std::string SongIcon = "disc_song";
    bool IsEmpty = true;                        // until the first file is found (the scene sets it)
    bool Is_threadrunning = false;              // the search runs
    engine::Weak<RecycledListView> ScrollLoop;  // the found files
    // The line under the found list's title: the search's progress while it runs ("Searching: 120
    // folders looked at, 2 songs found"), then what it found and how many MP3s of 2 MB or less it
    // left out.
    engine::Weak<engine::Text> searchStatus;
    // Imports the highlighted file, as a second tap on it does; pressable only while a file (not a
    // folder) is highlighted.
    engine::Weak<engine::Button> importButton;
    void ImportSelected();
    // The status line's text for a search that has looked at `folders` folders, found `found`
    // songs and left out `small` files; `running` while it goes on.
    static std::string SearchStatusText(bool running, int folders, int found, int small);

    void AutoSearch();
    // The search thread's body.
    void Searching();
    engine::Coroutine LoadFileItemMp3();
    void SetUpItem(FileBrowserItem* item, int index);
    void YesImport();
    void NoImport();
    void Confirm();
    void Tip(bool show);
    void ShowFolder(bool show);
    void ExitPopup();

    // Ends a running search and waits for its thread. Safe to call at any time.
    void StopSearch();
    // The path PnImport asks about.
    const std::string& ChosenPath() const { return chosenPath_; }

    FileBrowser();
    ~FileBrowser() override;
    FileBrowser(const FileBrowser&) = delete;
    FileBrowser& operator=(const FileBrowser&) = delete;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What the search thread and the main-thread hand-over share. `owner` is read and cleared on
    // the main thread only.
    struct SearchShared {
        std::atomic<bool> stop{false};
        ownsong::SearchProgress progress;
        FileBrowser* owner = nullptr;
    };

    void OnSongFound(const std::string& path);
    void OnSearchEnded();
    void OpenItem(const std::string& path, bool isFile);
    void ShowFolderEntries(std::vector<ownsong::FolderEntry> entries);
    void RefreshHighlights();
    void BuildQuickLinks();
    void StartListRoutine();
    ownsong::ListOptions CurrentOptions() const;
    void ClickSound() const;

    std::vector<ownsong::FolderEntry> entries_;
    std::vector<std::string> history_;
    int historyIndex_ = -1;
    std::string selectedPath_;
    bool selectedIsFile_ = false;
    double lastTapTime_ = -1.0;
    std::string chosenPath_;

    bool started_ = false;
    bool searchStarted_ = false;
    bool searchEnded_ = false;
    std::vector<std::string> searchRoots_;  // written before the thread starts, then only read
    std::shared_ptr<SearchShared> shared_;
    std::thread _thread;
    engine::CoroutineHandle listRoutine_;
};

}  // namespace Ostrel
