// FileBrowser: the browser's own part — folders, history, filters and the tap rules.
#include "songs/FileBrowser.h"

#include <utility>

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "songs/FileBrowserItem.h"
#include "songs/OwnSongRules.h"
#include "songs/RecycledListView.h"

namespace Ostrel {

// The filter order matters: filterIndex starts at 0, so the first one is in force at the outset.
// The exclusions apply whichever filter is chosen.
FileBrowser::FileBrowser()
    : filters{{"Sound", {".mp3"}}, {"All files", {}}},
      excludedExtensions{".lnk", ".tmp", ".zip", ".rar", ".exe"} {}

FileBrowser::~FileBrowser() {
    // The worker must be joined before the members it reads go away, and a std::thread still
    // joinable at destruction would end the process. After an earlier StopSearch this does nothing
    // more.
    StopSearch();
    // Closures still queued for the main thread hold `shared_` too and check `owner`, so clearing
    // it turns them into no-ops.
    if (shared_) shared_->owner = nullptr;
}

ownsong::ListOptions FileBrowser::CurrentOptions() const {
    ownsong::ListOptions options;
    // An index outside `filters` leaves the extension list empty, which lists all files.
    if (filterIndex >= 0 && static_cast<std::size_t>(filterIndex) < filters.size())
        options.extensions = filters[static_cast<std::size_t>(filterIndex)].extensions;
    options.excludedExtensions = excludedExtensions;
    options.showHidden = showHiddenFiles;
    options.search = searchText;
    return options;
}

void FileBrowser::ClickSound() const {
    database* data = database::Instance;
    if (data != nullptr && data->sfxcontrol) data->Sfxplay(data->sfxcontrol->Clicknothank);
}

// ---- Folders -----------------------------------------------------------------------------------

void FileBrowser::ShowFolderEntries(std::vector<ownsong::FolderEntry> entries) {
    // The entries go in before the list is told its count, because rows are filled from `entries_`
    // through SetUpFolderItem. Callers set CurrentPath first, since the path field is written from
    // it.
    entries_ = std::move(entries);
    if (folderError) folderError->text.clear();
    if (pathField) pathField->SetTextWithoutNotify(CurrentPath);
    if (folderList) {
        folderList->SetItemCount(static_cast<int>(entries_.size()));
        folderList->ScrollToTop();
    }
}

bool FileBrowser::SetCurrentPath(const std::string& folder) {
    // Listing comes before any change of state, so a folder that cannot be read leaves
    // CurrentPath, the history and the shown entries as they were.
    ownsong::FolderListing listing = ownsong::ListFolder(folder, CurrentOptions());
    if (!listing) {
        engine::Debug::LogWarning("FileBrowser: " + listing.error);
        if (folderError) folderError->text = listing.error;
        if (pathField) pathField->SetTextWithoutNotify(CurrentPath);
        return false;
    }
    CurrentPath = folder;
    // A new place drops the places one could have gone forward to.
    if (historyIndex_ + 1 < static_cast<int>(history_.size())) history_.resize(static_cast<std::size_t>(historyIndex_ + 1));
    // With history [A, B, C] and the index at A, opening D cuts it to [A] and makes it [A, D],
    // index 1. Opening the place one is already at adds no second entry.
    if (history_.empty() || history_.back() != folder) history_.push_back(folder);
    historyIndex_ = static_cast<int>(history_.size()) - 1;
    // This stays last: `folder` may refer to the path held by the tapped row, and refilling the
    // rows can overwrite that string.
    ShowFolderEntries(std::move(listing.entries));
    return true;
}

void FileBrowser::RefreshFiles() {
    if (CurrentPath.empty()) return;
    ownsong::FolderListing listing = ownsong::ListFolder(CurrentPath, CurrentOptions());
    if (!listing) {
        if (folderError) folderError->text = listing.error;
        // CurrentPath stays although the list is emptied, so a later refresh tries the same folder
        // again. The history is not touched.
        entries_.clear();
        if (folderList) folderList->SetItemCount(0);
        return;
    }
    ShowFolderEntries(std::move(listing.entries));
}

void FileBrowser::OnBackButton() {
    if (!CanGoBack()) return;
    // Back and forward list the folder themselves instead of calling SetCurrentPath, which would
    // cut off the places ahead.
    const std::string target = history_[static_cast<std::size_t>(historyIndex_ - 1)];
    ownsong::FolderListing listing = ownsong::ListFolder(target, CurrentOptions());
    // With [A, B, C] at C and B unreadable, the first press shows the error and moves the index to
    // B; the second press opens A.
    --historyIndex_;  // a place that went away is stepped over all the same
    if (!listing) {
        if (folderError) folderError->text = listing.error;
        return;
    }
    CurrentPath = target;
    ShowFolderEntries(std::move(listing.entries));
}

void FileBrowser::OnForwardButton() {
    if (!CanGoForward()) return;
    const std::string target = history_[static_cast<std::size_t>(historyIndex_ + 1)];
    ownsong::FolderListing listing = ownsong::ListFolder(target, CurrentOptions());
    // The index moves before the check, as in OnBackButton, so an unreadable place does not block
    // the ones beyond it.
    ++historyIndex_;
    if (!listing) {
        if (folderError) folderError->text = listing.error;
        return;
    }
    CurrentPath = target;
    ShowFolderEntries(std::move(listing.entries));
}

void FileBrowser::OnUpButton() {
    if (CurrentPath.empty()) return;
    const std::string parent = ownsong::ParentFolder(CurrentPath);
    // A folder that is its own parent is the top, and nothing happens there. Going up counts as a
    // new place: back returns to the child, and any forward places are dropped.
    if (parent != CurrentPath) SetCurrentPath(parent);
}

void FileBrowser::OnPathEntered(const std::string& text) {
    // Relative paths are refused here, before the disk is asked; a full path that cannot be opened
    // is reported by SetCurrentPath.
    if (text.empty() || text.front() != '/') {
        if (folderError) folderError->text = "Type a full path, starting with /";
        if (pathField) pathField->SetTextWithoutNotify(CurrentPath);
        return;
    }
    SetCurrentPath(text);
}

void FileBrowser::OnSearchChanged(const std::string& text) {
    searchText = text;
    RefreshFiles();
}

void FileBrowser::OnFilterButton() {
    if (filters.empty()) return;
    // Wraps round: with two filters the index goes 0, 1, 0. The check for an empty list above also
    // keeps this from dividing by zero.
    filterIndex = (filterIndex + 1) % static_cast<int>(filters.size());
    if (filterLabel) filterLabel->text = filters[static_cast<std::size_t>(filterIndex)].name;
    RefreshFiles();
}

void FileBrowser::OnShowHiddenChanged(bool show) {
    showHiddenFiles = show;
    RefreshFiles();
}

void FileBrowser::SetUpFolderItem(FileBrowserItem* item, int index) {
    // An index past the current entries leaves the row as it is.
    if (item == nullptr || index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return;
    const ownsong::FolderEntry& entry = entries_[static_cast<std::size_t>(index)];
    item->Index = index;
    item->SetFile(entry.isFolder ? FolderIcon : FileIcon, entry.name, entry.path, !entry.isFolder, this);
}

// ---- Taps --------------------------------------------------------------------------------------

void FileBrowser::OnItemClicked(FileBrowserItem* item) {
    if (item == nullptr || item->Path().empty()) return;
    const double now = engine::Time::unscaledTime;
    // A tap at 10.0 s selects, and one at 10.4 s on the same path opens it, as 0.4 is within 0.5.
    // Unscaled time keeps the limit in real seconds whatever the game's time scale. A negative
    // lastTapTime_ means no first tap is pending.
    if (IsSelected(item->Path()) && lastTapTime_ >= 0.0 && now - lastTapTime_ <= kDoubleTapSeconds) {
        lastTapTime_ = -1.0;  // a third tap starts over
        OpenItem(item->Path(), item->IsFile);
        return;
    }
    selectedPath_ = item->Path();
    selectedIsFile_ = item->IsFile;
    lastTapTime_ = now;
    RefreshHighlights();
}

void FileBrowser::ImportSelected() {
    if (selectedPath_.empty() || !selectedIsFile_) return;
    // Forgets the pending tap, so the next tap on the row selects it instead of opening it again.
    lastTapTime_ = -1.0;
    OpenItem(selectedPath_, true);
}

void FileBrowser::RefreshHighlights() {
    // The selection is a path, not a row, so a file shown in both lists lights up in both. Rows
    // refilled later get their highlight in SetFile.
    for (RecycledListView* list : {ScrollLoop.get(), folderList.get()}) {
        if (list == nullptr) continue;
        for (const auto& row : list->rows()) {
            if (!row) continue;
            if (auto* item = row->GetComponent<FileBrowserItem>()) item->SetSelected(IsSelected(item->Path()));
        }
    }
}

void FileBrowser::OpenItem(const std::string& path, bool isFile) {
    if (!isFile) {
        SetCurrentPath(path);
        return;
    }
    // Kept until the player answers the panel; YesImport reads it from here.
    chosenPath_ = path;
    const database* data = database::Instance;
    // Songs are known by full path, so a copy of an imported file in another folder is offered as
    // new.
    const bool imported = data != nullptr && data->DicMySong.count(path) != 0;
    if (imported) {
        if (PnNoti) PnNoti->SetActive(true);
    } else {
        if (importFileName) importFileName->text = ownsong::FileNameOf(path);
        if (PnImport) PnImport->SetActive(true);
    }
}

void FileBrowser::OnSubmit() { Result = chosenPath_; }

// ---- Quick links -------------------------------------------------------------------------------

void FileBrowser::BuildQuickLinks() {
    engine::Transform* parent = quickLinkParent.get();
    if (parent == nullptr || !quickLinkPrefab) return;
    // The button may outlive the browser, so its listener holds a weak reference and its own copy
    // of the root.
    engine::Weak<FileBrowser> self(this);
    for (std::size_t i = 0; i < listPath.size(); ++i) {
        const std::string root = listPath[i];
        engine::GameObject* link = engine::Object::Instantiate(quickLinkPrefab, parent);
        if (link == nullptr) continue;
        link->name = "Link" + std::to_string(i);  // paths hold '/', which object paths use
        // The folder's own name reads better than its whole path ("/" for the top).
        if (auto* label = link->GetComponentInChildren<engine::Text>()) {
            // A trailing slash is cut first, so "/storage/music/" reads "music"; the size check
            // keeps "/" whole.
            const std::string name = ownsong::FileNameOf(root.size() > 1 && root.back() == '/' ? root.substr(0, root.size() - 1) : root);
            label->text = name.empty() ? root : name;
        }
        if (auto* button = link->GetComponent<engine::Button>()) {
            button->onClick.AddListener([self, root] {
                if (self) self->SetCurrentPath(root);
            });
        }
    }
}

}  // namespace Ostrel
