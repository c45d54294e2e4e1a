// songs/FileBrowserItem.h — one row of the file browser's lists: an icon, a name, and the full
// path of the file or folder it stands for.
//
// Rows are pooled by a RecycledListView; its cell callback calls ScrollCellIndex, which asks the
// browser to fill the row for that item. A tap on the row goes to the browser, which applies its
// tap rules (select, then open on a second tap within half a second). Main thread only.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Ostrel {

class FileBrowser;

class FileBrowserItem : public engine::MonoBehaviour {
public:
    // Which of the browser's two lists the row belongs to.
    enum class List { Found, Folder };

    engine::Weak<engine::Image> Icon;
    engine::Weak<engine::Image> Highlight;  // shown while the row is selected
    engine::Weak<engine::Text> NameText;
    List list = List::Found;

    std::string _Path;
    const std::string& Path() const { return _Path; }
    std::string Name;          // the last path segment, as shown
    bool IsFile = true;
    int Index = -1;            // the item it shows
    engine::Weak<FileBrowser> Browser;

    // The pool's cell callback: show item `index` of this row's list.
    void ScrollCellIndex(int index);
    // Fills the row.
    void SetFile(const std::string& icon, const std::string& name, const std::string& path, bool isFile,
                 FileBrowser* browser);
    void SetSelected(bool selected);
    // The row's button.
    void OnClick();
};

}  // namespace Ostrel
