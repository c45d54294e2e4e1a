// engine/ui/LayoutMath.h — where a layout group puts its children, as pure functions.
//
// Everything is measured along one axis from the container's leading edge (left for x, top for y),
// in canvas units. The layout group components turn these slots into anchored positions.
//   - Stacking axis: children follow each other with `spacing` between them, after `padStart`.
//     Spare room is spread over the children when `forceExpand` is on (their size grows only when
//     the group also controls their size), else the whole stack shifts by `alignment` (0 = leading
//     edge, 0.5 = middle, 1 = trailing edge).
//   - Cross axis: each child sits inside the padded room by `alignment`, stretched to it when the
//     group controls the size and expands.
//   - Grid: fixed cell size, filled row by row (or column by column), the block aligned as a whole.
#pragma once

#include <vector>

namespace engine {

struct LayoutSlot {
    float pos = 0.0f;   // leading edge of the child, from the container's leading edge
    float size = 0.0f;  // child's size along the axis
    bool operator==(const LayoutSlot&) const = default;
};

struct LayoutAxis {
    float containerSize = 0.0f;
    float padStart = 0.0f;
    float padEnd = 0.0f;
    float spacing = 0.0f;    // stacking axis only
    float alignment = 0.0f;  // 0 leading, 0.5 middle, 1 trailing
    bool controlSize = false;
    bool forceExpand = false;
};

namespace layoutmath {

// Padding plus every child plus the gaps between them (padding alone for no children).
float StackedSize(const LayoutAxis& axis, const std::vector<float>& childSizes);
// Padding plus the largest child.
float CrossSize(const LayoutAxis& axis, const std::vector<float>& childSizes);

std::vector<LayoutSlot> StackAlong(const LayoutAxis& axis, const std::vector<float>& childSizes);
LayoutSlot PlaceAcross(const LayoutAxis& axis, float childSize);

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridSpec {
    float cellWidth = 100.0f, cellHeight = 100.0f;
    float spacingX = 0.0f, spacingY = 0.0f;
    float padLeft = 0.0f, padRight = 0.0f, padTop = 0.0f, padBottom = 0.0f;
    float alignX = 0.0f, alignY = 0.0f;  // 0 left/top .. 1 right/bottom
    bool fillColumnsFirst = false;       // false: row by row
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

struct GridResult {
    int columns = 0, rows = 0;
    std::vector<LayoutSlot> x, y;  // per child: left edge / top edge and cell size
    float preferredWidth = 0.0f, preferredHeight = 0.0f;
};

// `containerWidth`/`containerHeight` decide the column count of a flexible grid and the alignment.
GridResult LayoutGrid(const GridSpec& spec, int childCount, float containerWidth, float containerHeight);

}  // namespace layoutmath
}  // namespace engine
