// songs/RecycledListView.h — a vertical list of many same-height rows drawn with a few row objects.
//
// The file browser lists hundreds of files; it keeps only the rows that fit the view plus two.
// The component sits on a ScrollRect's object: `content` (anchored to the top, pivot at its top
// edge) gets the height of all rows, and the pool rows are placed at their item's place inside it.
// Whenever the list scrolls, or the item count changes, the pool rows that now stand for another
// item are handed to `cell` (row object, item index) to show it. Rows past the last item are
// hidden. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Ostrel {

class RecycledListView : public engine::MonoBehaviour {
public:
    engine::Weak<engine::ScrollRect> scroll;
    engine::Weak<engine::RectTransform> content;
    engine::Prefab itemPrefab;  // one row; built under `content`
    float itemHeight = 120.0f;
    std::function<void(engine::GameObject* row, int index)> cell;

    int totalCount() const { return count_; }
    // Sets the number of items and shows them again from the current scroll place.
    void SetItemCount(int count);
    // Every visible row is handed to `cell` again (the items changed in place).
    void RefillCells();
    // Back to the top.
    void ScrollToTop();

    // The pool rows, and the item each shows (-1: hidden). For tests and the browser's highlight.
    const std::vector<engine::Weak<engine::GameObject>>& rows() const { return rows_; }
    int IndexOfRow(const engine::GameObject* row) const;

    void Start() override;

private:
    void Layout(bool force);
    void EnsurePool();

    int count_ = 0;
    std::vector<engine::Weak<engine::GameObject>> rows_;
    std::vector<int> shown_;
    bool listening_ = false;
};

}  // namespace Ostrel
