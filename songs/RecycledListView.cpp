/*
 * Shows a long list through a small pool of row objects, each reused for another item as the list
 * moves. Scrolling, a new item count, a refill and a jump to the top all end in Layout, which
 * first lets EnsurePool grow the pool and then works out each row's item from the content's
 * offset. rows_ and shown_ run in parallel: shown_[k] is the item in rows_[k], or -1 when hidden,
 * so an unforced pass calls cell only for rows whose item changed.
 */
#include "songs/RecycledListView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiGeometry.h"

namespace Ostrel {

void RecycledListView::Start() {
    // The flag keeps a repeated Start from subscribing twice, and the weak handle lets the
    // listener outlive this list.
    if (scroll && !listening_) {
        engine::Weak<RecycledListView> self(this);
        scroll->onValueChanged.AddListener([self](engine::Vector2) {
            if (self) self->Layout(false);
        });
        listening_ = true;
    }
    Layout(true);
}

void RecycledListView::SetItemCount(int count) {
    count_ = std::max(0, count);
    if (content) engine::ui::SetSize(content.get(), {0.0f, itemHeight * static_cast<float>(count_)}, false, true);
    Layout(true);
}

void RecycledListView::RefillCells() { Layout(true); }

void RecycledListView::ScrollToTop() {
    if (scroll) scroll->StopMovement();
    if (content) content->anchoredPosition.y = 0.0f;
    Layout(true);
}

int RecycledListView::IndexOfRow(const engine::GameObject* row) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].get() == row) return shown_[i];
    return -1;
}

void RecycledListView::EnsurePool() {
    if (!content || !itemPrefab || itemHeight <= 0.0f) return;
    float viewHeight = 0.0f;
    if (scroll) {
        const engine::Vector2 scale = engine::ui::CanvasScale(content.get());
        viewHeight = engine::ui::CanvasRect(scroll->viewRect()).height / std::max(scale.y, 1e-6f);
    }
    // A view of 1000 with rows of 120 gives ceil(8.33) + 2 = 11 rows. The pool only grows, so a
    // view that shrinks keeps its extra rows.
    const std::size_t wanted = static_cast<std::size_t>(std::ceil(std::max(viewHeight, itemHeight) / itemHeight)) + 2;
    while (rows_.size() < wanted) {
        engine::GameObject* row = engine::Object::Instantiate(itemPrefab, content.get());
        if (row == nullptr) return;
        if (auto* rt = row->GetComponent<engine::RectTransform>()) {
            rt->anchorMin = {0.0f, 1.0f};
            rt->anchorMax = {1.0f, 1.0f};
            rt->pivot = {0.5f, 1.0f};
            rt->sizeDelta = {0.0f, itemHeight};
        }
        row->SetActive(false);
        rows_.emplace_back(row);
        shown_.push_back(-1);
    }
}

void RecycledListView::Layout(bool force) {
    EnsurePool();
    if (rows_.empty()) return;
    const float offset = content ? std::max(0.0f, content->anchoredPosition.y) : 0.0f;
    const int first = static_cast<int>(std::floor(offset / itemHeight));
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        engine::GameObject* row = rows_[k].get();
        if (row == nullptr) continue;
        // Each row keeps the items congruent to its slot, so a scroll by one item moves one row.
        const int slots = static_cast<int>(rows_.size());
        const int slot = static_cast<int>(k);
        // The remainder of a negative number is negative in C++, hence the added slots. With 5
        // rows and first = 7, slots 0 to 4 take items 10, 11, 7, 8, 9; at first = 8 only slot 2
        // changes, from 7 to 12.
        int index = first + ((slot - first) % slots + slots) % slots;
        if (index >= count_) index = -1;
        if (index < 0) {
            if (row->activeSelf) row->SetActive(false);
            shown_[k] = -1;
            continue;
        }
        if (auto* rt = row->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {0.0f, -itemHeight * static_cast<float>(index)};
        if (!row->activeSelf) row->SetActive(true);
        if (force || shown_[k] != index) {
            shown_[k] = index;
            if (cell) cell(row, index);
        }
    }
}

}  // namespace Ostrel
