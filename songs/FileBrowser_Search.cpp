// FileBrowser: the game's additions — the search for MP3 files, the found list and the import
// panels.
#include <exception>
#include <string_view>
#include <utility>

#include "core/DoOnMainThread.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "data/MenuHub.h"
#include "songs/FileBrowser.h"
#include "songs/FileBrowserItem.h"
#include "songs/OwnSongRules.h"
#include "songs/RecycledListView.h"

namespace Ostrel {

namespace {

using Melvaran::Utils::DoOnMainThread;

void Show(const engine::Weak<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

std::vector<std::string> SplitRoots(std::string_view text) {
    std::vector<std::string> roots;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find(':', begin);
        if (end == std::string_view::npos) end = text.size();
        if (end > begin) roots.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return roots;
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------

void FileBrowser::Start() {
    started_ = true;
    // The worker's results come through the dispatcher; make sure it is there to run them.
    if (DoOnMainThread* dispatcher = DoOnMainThread::Instance()) dispatcher->Initial();

    filterIndex = 0;  // "Sound" (.mp3) is the default filter
    if (filterLabel && !filters.empty()) filterLabel->text = filters.front().name;
    listPath = SplitRoots(platform::StorageRootsText());
    BuildQuickLinks();
    // The first root is where browsing starts; without one that opens, the top of the file system.
    const bool opened = !listPath.empty() && listPath.front() != kFolderPickPlaceholder && SetCurrentPath(listPath.front());
    if (!opened) SetCurrentPath("/");

    engine::Weak<FileBrowser> self(this);
    Invoke("AutoSearch", kAutoSearchDelay, [self] {
        if (self) self->AutoSearch();
    });
}

void FileBrowser::OnEnable() {
    if (!started_) return;  // the first showing starts everything in Start
    if (searchStarted_) StartListRoutine();
    RefreshFiles();
}

void FileBrowser::OnDestroy() {
    StopSearch();
    // What the search queued before it saw the stop may still run; it finds no owner now.
    if (shared_) shared_->owner = nullptr;
}

void FileBrowser::StartListRoutine() {
    if (!gameObject()->activeInHierarchy()) return;  // OnEnable starts it when the browser shows
    if (listRoutine_) StopCoroutine(listRoutine_);
    listRoutine_ = StartCoroutine(LoadFileItemMp3());
}

// ---- The search ------------------------------------------------------------------------------

void FileBrowser::AutoSearch() {
    Show(QuickLinks, false);
    Show(Files, true);
    if (!searchStarted_) {
        searchStarted_ = true;
        searchRoots_.clear();
        for (const std::string& root : listPath)
            if (root != kFolderPickPlaceholder) searchRoots_.push_back(root);
        shared_ = std::make_shared<SearchShared>();
        shared_->owner = this;
        Is_threadrunning = true;
        Show(Loading, true);
        try {
            _thread = std::thread([this] { Searching(); });
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("FileBrowser: the search could not start: ") + e.what());
            shared_->owner = nullptr;
            OnSearchEnded();
        }
    }
    StartListRoutine();
}

void FileBrowser::Searching() {
    // Only what was handed over before the thread started is read here; everything else goes
    // back through the main-thread queue.
    const std::shared_ptr<SearchShared> shared = shared_;
    try {
        const ownsong::SearchReport report = ownsong::SearchMp3Files(
            searchRoots_, shared->stop,
            [&shared](const std::string& path) {
                DoOnMainThread::QueueOnMainThread([shared, path] {
                    if (shared->owner != nullptr) shared->owner->OnSongFound(path);
                });
            },
            &shared->progress);
        if (report.skippedFolders > 0)
            engine::Debug::Log("FileBrowser: " + std::to_string(report.skippedFolders) +
                               " folder(s) could not be read and were skipped");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("FileBrowser: the search failed: ") + e.what());
    } catch (...) {
        engine::Debug::LogError("FileBrowser: the search failed");
    }
    // Always, so the searching indicator never stays up.
    DoOnMainThread::QueueOnMainThread([shared] {
        if (shared->owner != nullptr) shared->owner->OnSearchEnded();
    });
}

void FileBrowser::OnSongFound(const std::string& path) {
    IsEmpty = false;
    Show(Loading, false);
    LstSong.push_back(path);
}

void FileBrowser::OnSearchEnded() {
    searchEnded_ = true;
    Show(Loading, false);
    if (IsEmpty) Show(Empty, true);
    Is_threadrunning = false;
    // Its last act was to queue this; the join is at most a moment.
    if (_thread.joinable()) _thread.join();
}

void FileBrowser::StopSearch() {
    if (shared_) shared_->stop.store(true);
    if (_thread.joinable()) _thread.join();
}

engine::Coroutine FileBrowser::LoadFileItemMp3() {
    while (true) {
        co_await engine::WaitForSeconds(kListRefreshSeconds);
        RecycledListView* list = ScrollLoop.get();
        if (list != nullptr && list->totalCount() < static_cast<int>(LstSong.size())) {
            list->SetItemCount(static_cast<int>(LstSong.size()));
            list->RefillCells();
        }
    }
}

std::string FileBrowser::SearchStatusText(bool running, int folders, int found, int small) {
    const auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (running)
        return "Searching: " + count(folders, "folder", "folders") + " looked at, " + count(found, "song", "songs") + " found";
    std::string text = count(found, "song", "songs") + " found";
    if (small > 0)
        text += "; " + count(small, "MP3 file", "MP3 files") + " of 2 MB or less left out";
    return text;
}

void FileBrowser::Update() {
    // The import button follows the highlight; the status line follows the search.
    if (importButton) importButton->interactable = !selectedPath_.empty() && selectedIsFile_;
    if (!searchStatus) return;
    if (!shared_) {
        searchStatus->text = "Searching for songs";  // the search starts a moment after the browser
        return;
    }
    const std::string text =
        SearchStatusText(!searchEnded_, shared_->progress.folders.load(std::memory_order_relaxed),
                         static_cast<int>(LstSong.size()), shared_->progress.smallFiles.load(std::memory_order_relaxed));
    if (searchStatus->text != text) searchStatus->text = text;
}

void FileBrowser::SetUpItem(FileBrowserItem* item, int index) {
    if (item == nullptr || index < 0 || static_cast<std::size_t>(index) >= LstSong.size()) return;
    const std::string& path = LstSong[static_cast<std::size_t>(index)];
    item->Index = index;
    item->SetFile(SongIcon, ownsong::FileNameOf(path), path, true, this);
}

// ---- The panels ------------------------------------------------------------------------------

void FileBrowser::YesImport() {
    Show(PnImport, false);
    OnSubmit();
    const std::string path = chosenPath_;
    const std::string name = ownsong::SongNameFromFileName(ownsong::FileNameOf(path));
    if (MenuHub* menu = MenuHub::Current) {
        menu->ImportSong(path, name);
    } else {
        engine::Debug::LogError("FileBrowser: no menu to import " + path);
    }
    ExitPopup();
    ClickSound();
}

void FileBrowser::NoImport() {
    Show(PnImport, false);
    ClickSound();
}

void FileBrowser::Confirm() {
    Show(PnNoti, false);
    ClickSound();
}

void FileBrowser::Tip(bool show) { Show(popupTip, show); }

void FileBrowser::ShowFolder(bool show) {
    Show(BackStorage, !show);
    Show(Files, !show);
    Show(QuickLinks, show);
}

void FileBrowser::ExitPopup() { gameObject()->SetActive(false); }

}  // namespace Ostrel
