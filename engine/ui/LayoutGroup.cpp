/*
 * Measures and positions the children of stacking and grid layout groups. Both PreferredSize and
 * Arrange start from LayoutChildren, so they agree on which children count; the sizes gathered
 * there go to layoutmath, and Arrange hands the resulting slots to Place, which writes them to
 * each child. Measuring writes nothing, and it can recurse: a child that is itself a group is
 * asked for its own PreferredSize when its parent controls the axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>

namespace engine {
namespace {

// What a child asks for along x or y when its group controls that axis.
float preferredAlong(RectTransform* child, int axis) {
    // The first source with an answer wins: an enabled LayoutElement, then a nested group, then
    // the child's present rectangle. The axes are decided separately, so preferredHeight 40 with
    // preferredWidth -1 gives 40 for height and falls through for width. Zero counts as a stated
    // preference.
    if (auto* e = child->gameObject()->GetComponent<LayoutElement>(); e && e->enabled) {
        const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (p >= 0.0f) return p;
    }
    if (auto* g = child->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled) {
        const Vector2 p = g->PreferredSize();
        return axis == 0 ? p.x : p.y;
    }
    const Vector2 s = ui::RectSize(child);
    return axis == 0 ? s.x : s.y;
}

float sizeAlong(RectTransform* child, int axis, bool controlled) {
    if (controlled) return preferredAlong(child, axis);
    const Vector2 s = ui::RectSize(child);
    return axis == 0 ? s.x : s.y;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(t->GetChild(i));
        // This tests the child's own switch, not the hierarchy, so a group under an inactive
        // parent still measures its children.
        if (!child || !child->gameObject()->activeSelf) continue;
        if (auto* e = child->gameObject()->GetComponent<LayoutElement>(); e && e->enabled && e->ignoreLayout) continue;
        out.push_back(child);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float left, float top, float width, float height) {
    // With both anchors on one point, sizeDelta is the child's full size rather than an offset
    // from the parent's.
    child->anchorMin = Vector2{0.0f, 1.0f};
    child->anchorMax = Vector2{0.0f, 1.0f};
    child->sizeDelta = Vector2{width, height};
    // The position is that of the pivot, with y pointing up, while top is measured downwards. For
    // left 10, top 20, size 100 × 40 and a centred pivot this gives (60, -40).
    child->anchoredPosition = Vector2{left + width * child->pivot.x, -(top + height * (1.0f - child->pivot.y))};
    // The group owns the position: an offset left in localPosition would fight it.
    child->localPosition.x = 0.0f;
    child->localPosition.y = 0.0f;
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const std::vector<RectTransform*> children = LayoutChildren();
    // Axis 0 is x and 1 is y; main is the stacking direction, so a vertical group has main 1 and
    // cross 0.
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    std::vector<float> mainSizes, crossSizes;
    for (RectTransform* c : children) {
        mainSizes.push_back(sizeAlong(c, main, controlMain));
        crossSizes.push_back(sizeAlong(c, cross, controlCross));
    }
    // Only padding and spacing are filled in, because the group's own current size plays no part
    // in what its children need.
    LayoutAxis x{.padStart = padding.left, .padEnd = padding.right, .spacing = spacing};
    LayoutAxis y{.padStart = padding.top, .padEnd = padding.bottom, .spacing = spacing};
    if (vertical_) return {layoutmath::CrossSize(x, crossSizes), layoutmath::StackedSize(y, mainSizes)};
    return {layoutmath::StackedSize(x, mainSizes), layoutmath::CrossSize(y, crossSizes)};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    std::vector<RectTransform*> children = LayoutChildren();
    // Reverses the local list only; the sibling order in the hierarchy stays as it was.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Vector2 size = ui::RectSize(transform());
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    LayoutAxis x{size.x, padding.left, padding.right, spacing, AnchorX(childAlignment), childControlWidth, childForceExpandWidth};
    LayoutAxis y{size.y, padding.top, padding.bottom, spacing, AnchorYFromTop(childAlignment), childControlHeight, childForceExpandHeight};
    const LayoutAxis& mainAxis = vertical_ ? y : x;
    const LayoutAxis& crossAxis = vertical_ ? x : y;
    std::vector<float> mainSizes;
    // All main sizes are read before the first Place call, since Place overwrites the anchors and
    // sizeDelta that a child's rectangle depends on. The slots share the list's order, so slots[i]
    // belongs to children[i] even after a reversal.
    for (RectTransform* c : children) mainSizes.push_back(sizeAlong(c, main, mainAxis.controlSize));
    const std::vector<LayoutSlot> slots = layoutmath::StackAlong(mainAxis, mainSizes);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSlot across = layoutmath::PlaceAcross(crossAxis, sizeAlong(children[i], cross, crossAxis.controlSize));
        if (vertical_) Place(children[i], across.pos, slots[i].pos, across.size, slots[i].size);
        else Place(children[i], slots[i].pos, across.pos, slots[i].size, across.size);
    }
}

namespace {
layoutmath::GridSpec gridSpec(const GridLayoutGroup& g) {
    layoutmath::GridSpec s;
    s.cellWidth = g.cellSize.x;
    s.cellHeight = g.cellSize.y;
    s.spacingX = g.spacing.x;
    s.spacingY = g.spacing.y;
    s.padLeft = g.padding.left;
    s.padRight = g.padding.right;
    s.padTop = g.padding.top;
    s.padBottom = g.padding.bottom;
    s.alignX = AnchorX(g.childAlignment);
    s.alignY = AnchorYFromTop(g.childAlignment);
    s.fillColumnsFirst = g.startAxis == GridLayoutGroup::Axis::Vertical;
    s.constraint = g.constraint == GridLayoutGroup::Constraint::FixedColumnCount ? layoutmath::GridConstraint::FixedColumnCount
                 : g.constraint == GridLayoutGroup::Constraint::FixedRowCount    ? layoutmath::GridConstraint::FixedRowCount
                                                                                 : layoutmath::GridConstraint::Flexible;
    s.constraintCount = g.constraintCount;
    return s;
}
}  // namespace

Vector2 GridLayoutGroup::PreferredSize() const {
    const Vector2 size = ui::RectSize(transform());
    // The current rectangle goes in along with the child count, so the preferred size can depend
    // on how large the group is now.
    const auto r = layoutmath::LayoutGrid(gridSpec(*this), static_cast<int>(LayoutChildren().size()), size.x, size.y);
    return {r.preferredWidth, r.preferredHeight};
}

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = LayoutChildren();
    const Vector2 size = ui::RectSize(transform());
    const auto r = layoutmath::LayoutGrid(gridSpec(*this), static_cast<int>(children.size()), size.x, size.y);
    // Each child takes its cell's size whatever size it had; a LayoutElement's preferred sizes are
    // not read here, only its ignoreLayout, through LayoutChildren.
    for (std::size_t i = 0; i < children.size(); ++i) Place(children[i], r.x[i].pos, r.y[i].pos, r.x[i].size, r.y[i].size);
}

}  // namespace engine
