/*
 * Fills a pooled list row with an entry and passes its taps to the browser. The browser is held
 * weakly, so once it is gone both do nothing.
 */
#include "songs/FileBrowserItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "songs/FileBrowser.h"

namespace Ostrel {

void FileBrowserItem::ScrollCellIndex(int index) {
    FileBrowser* browser = Browser.get();
    if (browser == nullptr) return;
    if (list == List::Found) {
        browser->SetUpItem(this, index);
    } else {
        browser->SetUpFolderItem(this, index);
    }
}

void FileBrowserItem::SetFile(const std::string& icon, const std::string& name, const std::string& path, bool isFile,
                              FileBrowser* browser) {
    Name = name;
    _Path = path;
    IsFile = isFile;
    Browser = browser;
    if (Icon) Icon->sprite = icon;
    if (NameText) NameText->text = name;
    // A reused row may still show the highlight of its previous entry, so every fill sets it anew
    // from the path.
    SetSelected(browser != nullptr && browser->IsSelected(path));
}

void FileBrowserItem::SetSelected(bool selected) {
    if (Highlight) Highlight->gameObject()->SetActive(selected);
}

void FileBrowserItem::OnClick() {
    if (FileBrowser* browser = Browser.get()) browser->OnItemClicked(this);
}

}  // namespace Ostrel
