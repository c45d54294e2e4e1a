/*
 * Moves a content rectangle behind a view, driven by drags, the wheel, normalized positions and
 * its own motion after release. Drag and wheel events write the position at once; LateUpdate then
 * springs or coasts a released content, measures the speed of a drag and reports changes. Bounds
 * are compared in canvas units, while position and velocity stay in the local units of the
 * content's parent, with ContentScale converting between them. Change detection and drag speed
 * both rely on the values saved by an earlier LateUpdate.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiGeometry.h"

#include <cmath>

namespace engine {
namespace {

// Axis 0 is x and axis 1 is y throughout; this overload returns a reference so that callers can
// assign to one axis.
float& axisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

AxisBounds rectAxis(const Rect& r, int axis) {
    return axis == 0 ? AxisBounds{r.xMin(), r.xMax()} : AxisBounds{r.yMin(), r.yMax()};
}

}  // namespace

// Without a viewport the scroll view's own rectangle serves as the view; the result is null if
// that transform is not a RectTransform.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::RebuildContent() const {
    if (RectTransform* c = content.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(c);
}

// Uses the parent's scale, since anchoredPosition is expressed in the parent's units.
Vector2 ScrollRect::ContentScale() const {
    const RectTransform* c = content.get();
    const Vector2 s = ui::CanvasScale(c ? c->parent() : nullptr);
    // A zero scale would make every conversion divide by zero; treat it as no motion.
    return {s.x != 0.0f ? s.x : 1.0f, s.y != 0.0f ? s.y : 1.0f};
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect v = ui::CanvasRect(viewRect());
    return {{rectAxis(v, 0), rectAxis(v, 1)}};
}

// The shift, in local units, lets callers ask where the edges would be at a position they have not
// applied yet. Without content the view's own bounds are returned, so no edge appears to be off.
ScrollRect::Bounds ScrollRect::ContentBounds(Vector2 localShift) const {
    const RectTransform* c = content.get();
    const Bounds view = ViewBounds();
    if (!c) return view;
    Rect r = ui::CanvasRect(c);
    const Vector2 scale = ContentScale();
    r.x += localShift.x * scale.x;
    r.y += localShift.y * scale.y;
    Bounds b;
    for (int a = 0; a < 2; ++a)
        b.axis[a] = scrollmath::AdjustContentBounds(rectAxis(r, a), view.axis[a], axisOf(c->pivot, a));
    return b;
}

// Gives the correction in local units, ready to add to a position; a gap of 30 canvas units at
// scale 2 returns 15. Axes that do not scroll stay at 0.
Vector2 ScrollRect::EdgeOffset(Vector2 localShift) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds content = ContentBounds(localShift);
    const Bounds view = ViewBounds();
    const Vector2 scale = ContentScale();
    for (int a = 0; a < 2; ++a) {
        if (!Enabled(a)) continue;
        // Vertical lists keep their top when both edges disagree by rounding; horizontal their left.
        const float canvasOffset = scrollmath::EdgeOffset(content.axis[a], view.axis[a], a == 1);
        axisOf(offset, a) = canvasOffset / axisOf(scale, a);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    // A locked axis takes its current value before the NaN test, so a bad number on that axis does
    // not block the other.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (std::isnan(position.x) || std::isnan(position.y)) return;
    c->anchoredPosition = position;
}

float ScrollRect::NormalizedAxis(int axis) const {
    if (!content.get()) return 0.0f;
    // Layout may have changed the content's size since the last frame, and the bounds must reflect
    // that.
    RebuildContent();
    return scrollmath::NormalizedPosition(ContentBounds().axis[axis], ViewBounds().axis[axis]);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content.get();
    if (!c || std::isnan(value)) return;
    RebuildContent();
    // For content 0..300 in a view 0..100, value 0.5 wants the content's start at -100, half of
    // the hidden 200. At scale 2 that is a local move of -50.
    const float shift = scrollmath::ShiftForNormalized(ContentBounds().axis[axis], ViewBounds().axis[axis], value);
    const float local = shift / axisOf(ContentScale(), axis);
    // Requests that barely move the content are ignored and leave the velocity alone; a real jump
    // clears it so that old motion does not carry the content away from the new place.
    if (std::fabs(local) > 0.01f) {
        axisOf(c->anchoredPosition, axis) += local;
        axisOf(velocity, axis) = 0.0f;
    }
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedAxis(0, value.x);
    SetNormalizedAxis(1, value.y);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A finger coming down on a moving list catches it.
    velocity = Vector2{};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    RebuildContent();
    // From where the finger came down, so the content stays under the finger (the drag
    // threshold is not lost).
    pointerStart_ = Canvas::ScreenToCanvas(e.pressPosition);
    contentStart_ = c->anchoredPosition;
    // Holds back the spring and the coasting in LateUpdate until the drag ends.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    const Vector2 scale = ContentScale();
    const Vector2 moved = Canvas::ScreenToCanvas(e.position) - pointerStart_;
    // Worked out from the start of the drag rather than added up event by event, so earlier edge
    // corrections do not build up.
    Vector2 position = contentStart_ + Vector2{moved.x / scale.x, moved.y / scale.y};
    const Vector2 offset = EdgeOffset(position - c->anchoredPosition);
    // Puts the content exactly on the edge it passed. Clamped movement stops there; elastic
    // movement gets part of the stretch back below.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int a = 0; a < 2; ++a) {
            const float o = axisOf(offset, a);
            if (o == 0.0f) continue;
            const float s = axisOf(scale, a);
            // RubberDelta works in canvas units, hence the scaling there and back. Dragged 40
            // units past the edge of a 100-unit view at scale 1, the content shows about 18.
            axisOf(position, a) -= scrollmath::RubberDelta(o * s, view.axis[a].size()) / s;
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    RebuildContent();
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away from the user shows what is above
    // A one-axis list takes whichever wheel axis moved more.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = c->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may be wheeled past its edge here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) position += EdgeOffset(position - c->anchoredPosition);
    SetContentPosition(position);
}

// Forgets the saved state, so the first LateUpdate after enabling records values without raising
// onValueChanged.
void ScrollRect::OnEnable() { havePrev_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = Vector2{};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    RebuildContent();
    const float dt = Time::unscaledDeltaTime;
    Vector2 position = c->anchoredPosition;
    const Vector2 offset = EdgeOffset({});
    // Resting content is left untouched, so no position is written when there is neither a gap nor
    // any speed.
    if (!dragging_ && (offset != Vector2{} || velocity != Vector2{})) {
        const scrollmath::ReleaseParams params{movementType, inertia, decelerationRate, elasticity};
        for (int a = 0; a < 2; ++a) {
            if (!Enabled(a)) {
                axisOf(velocity, a) = 0.0f;
                continue;
            }
            const scrollmath::AxisMotion m = scrollmath::StepReleased(
                {axisOf(position, a), axisOf(velocity, a)}, axisOf(offset, a), params, dt);
            axisOf(position, a) = m.position;
            axisOf(velocity, a) = m.velocity;
        }
        // The step used the offset from before the move, so the new position needs its own test
        // before it is applied.
        if (movementType == MovementType::Clamped) {
            const Vector2 back = EdgeOffset(position - c->anchoredPosition);
            position += back;
            for (int a = 0; a < 2; ++a)
                if (axisOf(back, a) != 0.0f) axisOf(velocity, a) = 0.0f;  // hitting a hard edge stops it
        }
        SetContentPosition(position);
    }
    // Must run before prevPosition_ is refreshed below, since the distance moved since the saved
    // position gives the drag's speed. The result is what the content coasts with after release.
    if (dragging_ && inertia && havePrev_) {
        for (int a = 0; a < 2; ++a)
            axisOf(velocity, a) = Enabled(a)
                ? scrollmath::DragVelocity(axisOf(velocity, a), axisOf(c->anchoredPosition, a) - axisOf(prevPosition_, a), dt)
                : 0.0f;
    }
    const Rect contentRect = ui::CanvasRect(c);
    const Rect view = ui::CanvasRect(viewRect());
    // The rectangles are compared as well, because content that grows or a view that resizes
    // changes the normalized position even when anchoredPosition stays the same.
    const bool changed = !havePrev_ || c->anchoredPosition != prevPosition_ || !(contentRect == prevContentRect_) ||
                         !(view == prevViewRect_);
    if (changed) {
        const bool first = !havePrev_;
        prevPosition_ = c->anchoredPosition;
        prevContentRect_ = contentRect;
        prevViewRect_ = view;
        havePrev_ = true;
        // Raised after the new state is saved, so if a listener moves the content, the next
        // LateUpdate sees that as a further change.
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
