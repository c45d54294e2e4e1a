/*
 * Turns child sizes and a container's size into positions, keeping no state between calls.
 * StackAlong measures the stack with StackedSize and turns the difference from the container into
 * either extra length per child or one shift of the whole stack. PlaceAcross treats one child at a
 * time on the other axis. LayoutGrid settles the column and row counts first, then the size of the
 * used block, and only then the cells, because each step needs the one before.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace engine::layoutmath {

float StackedSize(const LayoutAxis& axis, const std::vector<float>& childSizes) {
    float total = axis.padStart + axis.padEnd;
    for (float s : childSizes) total += s;
    // The check also keeps the unsigned size() - 1 from wrapping around when the list is empty.
    if (childSizes.size() > 1) total += axis.spacing * static_cast<float>(childSizes.size() - 1);
    return total;
}

float CrossSize(const LayoutAxis& axis, const std::vector<float>& childSizes) {
    float largest = 0.0f;
    for (float s : childSizes) largest = std::max(largest, s);
    return axis.padStart + axis.padEnd + largest;
}

std::vector<LayoutSlot> StackAlong(const LayoutAxis& axis, const std::vector<float>& childSizes) {
    std::vector<LayoutSlot> slots;
    const std::size_t n = childSizes.size();
    if (n == 0) return slots;
    // Negative when the children need more than the container has.
    const float surplus = axis.containerSize - StackedSize(axis, childSizes);
    float perChild = 0.0f;
    float pos = axis.padStart;
    // Only positive surplus is shared, so children are not shrunk to fit. With no padding, spacing
    // 10 and two children of 20 in a container of 100, the surplus is 50 and each child gets 25;
    // with controlSize the slots are 0..45 and 55..100.
    if (axis.forceExpand && surplus > 0.0f) {
        perChild = surplus / static_cast<float>(n);
    } else {
        // Also runs for an overflowing stack: 140 units in 100 at alignment 0.5 start at -20, so
        // both ends stick out equally.
        pos += surplus * axis.alignment;
    }
    slots.reserve(n);
    for (float size : childSizes) {
        LayoutSlot slot;
        if (axis.controlSize) {
            slot.pos = pos;
            slot.size = size + perChild;
        } else {
            // The child keeps its size and sits inside its widened cell by the alignment.
            slot.pos = pos + perChild * axis.alignment;
            slot.size = size;
        }
        slots.push_back(slot);
        // The step is the same in both modes, so controlSize changes what fills a cell but not
        // where the next one starts.
        pos += size + perChild + axis.spacing;
    }
    return slots;
}

LayoutSlot PlaceAcross(const LayoutAxis& axis, float childSize) {
    const float room = axis.containerSize - axis.padStart - axis.padEnd;
    LayoutSlot slot;
    // A child larger than the room keeps its own size; the room left is then negative and the
    // alignment decides which side overflows.
    slot.size = (axis.controlSize && axis.forceExpand) ? std::max(room, childSize) : childSize;
    slot.pos = axis.padStart + (room - slot.size) * axis.alignment;
    return slot;
}

GridResult LayoutGrid(const GridSpec& g, int childCount, float containerWidth, float containerHeight) {
    GridResult r;
    const int n = std::max(0, childCount);
    // At least 1, since this count becomes a divisor below.
    const int count = std::max(1, g.constraintCount);
    auto fit = [](float room, float cell, float spacing) {
        const float step = cell + spacing;
        // k cells have only k - 1 gaps, so one spacing is added to the room before dividing: room
        // 320, cell 100 and spacing 10 give 330 / 110 = 3. The small extra keeps rounding from
        // losing a cell that just fits.
        int k = step > 0.0f ? static_cast<int>(std::floor((room + spacing + 0.001f) / step)) : 1;
        return std::max(1, k);
    };
    // Rounds up so that a partly filled last line counts: 7 children in 3 columns need 3 rows.
    auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
    int cols = 1, rows = 1;
    switch (g.constraint) {
        case GridConstraint::FixedColumnCount: cols = count; rows = ceilDiv(n, cols); break;
        case GridConstraint::FixedRowCount: rows = count; cols = ceilDiv(n, rows); break;
        case GridConstraint::Flexible:
            if (g.fillColumnsFirst) {
                rows = fit(containerHeight - g.padTop - g.padBottom, g.cellHeight, g.spacingY);
                cols = ceilDiv(n, rows);
            } else {
                cols = fit(containerWidth - g.padLeft - g.padRight, g.cellWidth, g.spacingX);
                rows = ceilDiv(n, cols);
            }
            break;
    }
    r.columns = cols;
    r.rows = rows;
    // With fewer children than one line holds, the block is only as long as the cells used.
    const int usedCols = g.fillColumnsFirst ? cols : std::min(cols, n);
    const int usedRows = g.fillColumnsFirst ? std::min(rows, n) : rows;
    auto span = [](int cells, float cell, float spacing) {
        return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing : 0.0f;
    };
    r.preferredWidth = g.padLeft + g.padRight + span(usedCols, g.cellWidth, g.spacingX);
    r.preferredHeight = g.padTop + g.padBottom + span(usedRows, g.cellHeight, g.spacingY);
    const float blockW = span(usedCols, g.cellWidth, g.spacingX);
    const float blockH = span(usedRows, g.cellHeight, g.spacingY);
    const float startX = g.padLeft + (containerWidth - g.padLeft - g.padRight - blockW) * g.alignX;
    const float startY = g.padTop + (containerHeight - g.padTop - g.padBottom - blockH) * g.alignY;
    r.x.reserve(static_cast<std::size_t>(n));
    r.y.reserve(static_cast<std::size_t>(n));
    // With no children a column or row count may be 0, but then this loop does not run and nothing
    // is divided by it.
    for (int i = 0; i < n; ++i) {
        const int col = g.fillColumnsFirst ? i / rows : i % cols;
        const int row = g.fillColumnsFirst ? i % rows : i / cols;
        r.x.push_back({startX + static_cast<float>(col) * (g.cellWidth + g.spacingX), g.cellWidth});
        r.y.push_back({startY + static_cast<float>(row) * (g.cellHeight + g.spacingY), g.cellHeight});
    }
    return r;
}

}  // namespace engine::layoutmath
