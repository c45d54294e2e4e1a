// engine/ui/ScrollRect.h — a scroll view: content moved inside a viewport by dragging, the wheel
// or code, with inertia and an elastic (or clamped) edge.
//
// content is the moving child (usually with a layout group and a size fitter); viewport is the
// visible window (the scroll view itself when unset). Only the enabled axes move.
//   - Dragging moves the content with the finger; past an edge it follows less and less.
//   - Released, it coasts with `velocity` (content units per second, decaying to
//     decelerationRate of itself per second), and content past an edge springs back within about
//     `elasticity` seconds. Clamped never passes an edge; Unrestricted has no edges.
//   - The wheel moves it scrollSensitivity content units per notch (up shows what is above).
//   - normalizedPosition: 0 shows the left / bottom end, 1 the right / top end.
//   - onValueChanged(normalizedPosition) is invoked in LateUpdate of every frame in which the
//     content moved or the content or viewport changed size — whoever moved it.
// Motion runs on unscaled time, so a paused game (time scale 0) still scrolls its menus.
#pragma once

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Weak.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollMath.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    using MovementType = ScrollMovementType;

    Weak<RectTransform> content;
    Weak<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60.0f;
    Vector2 velocity{};
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = Vector2{}; }
    bool isDragging() const { return dragging_; }

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        AxisBounds axis[2];
    };
    // Content (adjusted for a short list) and view bounds in canvas space, with the content's
    // position moved by `localShift` content units.
    Bounds ContentBounds(Vector2 localShift = {}) const;
    Bounds ViewBounds() const;
    // Canvas units per content unit.
    Vector2 ContentScale() const;
    // The shift (content units) that brings the content, moved by localShift, back inside.
    Vector2 EdgeOffset(Vector2 localShift) const;
    void SetContentPosition(Vector2 position);
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(int axis, float value);
    bool Enabled(int axis) const { return axis == 0 ? horizontal : vertical; }
    void RebuildContent() const;

    bool dragging_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    bool havePrev_ = false;
    Vector2 prevPosition_{};
    Rect prevContentRect_{};
    Rect prevViewRect_{};
};

}  // namespace engine
