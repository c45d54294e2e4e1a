// engine/ui/LayoutGroup.h — layout groups: they place (and may size) their active children.
//
// A group takes over its children's placement: each laid-out child is anchored at the group's
// top-left corner and given its anchoredPosition (and, when the group controls that axis, its
// size). Children that are inactive or carry a LayoutElement with ignoreLayout are left alone.
// Defaults suit scenes built in code: children keep their own sizes, nothing is stretched.
// Layouts are applied by LayoutRebuilder (see Canvas::ForceUpdateCanvases), never half-way.
//   VerticalLayoutGroup    children top to bottom (reverseArrangement: bottom to top)
//   HorizontalLayoutGroup  children left to right
//   GridLayoutGroup        fixed-size cells, row by row (or column by column)
// ContentSizeFitter on the same object then sizes the group to what its children need, and
// LayoutElement lets a child state the size it wants when its group controls sizes.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size this group needs for its children (padding included) along x and y.
    virtual Vector2 PreferredSize() const = 0;
    // Places the children inside the group's current rectangle.
    virtual void Arrange() = 0;

protected:
    // Children that take part in the layout, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts `child` with its leading edges at (left, top) from the group's top-left, size w × h.
    static void Place(RectTransform* child, float left, float top, float width, float height);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    Vector2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize() const override;
    void Arrange() override;
};

// Sizes its object to the preferred size of the layout group on it.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };  // MinSize is taken as PreferredSize
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// A child's wishes for the group around it; negative values mean "no preference".
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace engine
