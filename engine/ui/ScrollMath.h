// engine/ui/ScrollMath.h — the motion of a scroll view, one axis at a time, as pure functions.
//
// ScrollRect calls these each frame; tests hit them directly. Positions are the content's position
// along one axis in canvas units, bounds are [min, max] intervals in the viewport's space.
//   - While dragged past an edge (elastic), the content follows the finger less and less
//     (RubberDelta), so it never leaves the view however far the finger goes.
//   - Once released, content past an edge springs back with a critically damped spring whose
//     settle time is `elasticity`; content inside its bounds coasts with its velocity, which decays
//     by `decelerationRate` per second, and stops below 1 unit/s.
//   - Clamped movement never lets the content past an edge at all.
#pragma once

namespace engine {

struct AxisBounds {
    float min = 0.0f;
    float max = 0.0f;
    float size() const { return max - min; }
    float center() const { return (min + max) * 0.5f; }
    bool operator==(const AxisBounds&) const = default;
};

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

namespace scrollmath {

// How far content stretched `overStretching` past an edge is shown to move, for a view of `viewSize`.
// Grows with the stretch, approaches `viewSize` and never exceeds it; sign follows the stretch.
float RubberDelta(float overStretching, float viewSize);

// Critically damped spring toward `target` (the usual game-maths SmoothDamp); updates `velocity`.
// Never overshoots the target. `dt` <= 0 leaves everything as it was.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// Content shorter than its view is treated as the view's length, grown around the content pivot,
// so a short list rests at its pivot's end instead of bouncing around inside the view.
AxisBounds AdjustContentBounds(AxisBounds content, AxisBounds view, float pivot);

// The shift that brings `content` (already adjusted) back inside `view`; 0 when it is inside.
// `preferMax` picks which edge wins if both are off by rounding (vertical lists keep their top).
float EdgeOffset(AxisBounds content, AxisBounds view, bool preferMax);

// 0 when the content's min edge lines up with the view's, 1 at the max edge. Content no longer than
// the view gives 0 or 1 by which side it hangs over.
float NormalizedPosition(AxisBounds content, AxisBounds view);

// The shift of the content that puts it at normalized position `value` (not clamped: elastic
// callers may ask for overscroll).
float ShiftForNormalized(AxisBounds content, AxisBounds view, float value);

struct AxisMotion {
    float position = 0.0f;
    float velocity = 0.0f;
};

struct ReleaseParams {
    ScrollMovementType movement = ScrollMovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the velocity kept after one second
    float elasticity = 0.1f;          // settle time of the spring back, seconds
};

// One frame of a released axis. `offset` is EdgeOffset at the current position.
AxisMotion StepReleased(AxisMotion m, float offset, const ReleaseParams& p, float dt);

// The velocity a drag leaves behind: eased toward the frame's own speed so one jittery frame does
// not fling the list.
float DragVelocity(float previousVelocity, float moved, float dt);

}  // namespace scrollmath
}  // namespace engine
