#include "engine/ui/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace engine::scrollmath {
namespace {
// Below this the content counts as resting on its edge; rounding must not start a spring.
constexpr float kEdgeEpsilon = 0.001f;
// Speeds below this (units per second) stop the motion instead of creeping forever.
constexpr float kStopSpeed = 1.0f;
// A spring that has slowed down this close to its edge lands on it.
constexpr float kSnapDistance = 0.5f;
}  // namespace

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    float magnitude = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(magnitude, overStretching);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A large step can carry the spring past its target; land on it instead.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

AxisBounds AdjustContentBounds(AxisBounds content, AxisBounds view, float pivot) {
    const float excess = view.size() - content.size();
    if (excess > 0.0f) {
        const float shift = -excess * (pivot - 0.5f);
        const float center = content.center() + shift;
        content.min = center - view.size() * 0.5f;
        content.max = center + view.size() * 0.5f;
    }
    return content;
}

float EdgeOffset(AxisBounds content, AxisBounds view, bool preferMax) {
    const float toMin = view.min - content.min;  // < 0: content's min edge is inside the view
    const float toMax = view.max - content.max;  // > 0: content's max edge is inside the view
    const bool minGap = toMin < -kEdgeEpsilon;
    const bool maxGap = toMax > kEdgeEpsilon;
    if (preferMax) {
        if (maxGap) return toMax;
        if (minGap) return toMin;
    } else {
        if (minGap) return toMin;
        if (maxGap) return toMax;
    }
    return 0.0f;
}

float NormalizedPosition(AxisBounds content, AxisBounds view) {
    const float hidden = content.size() - view.size();
    if (hidden <= 0.0f) return view.min > content.min ? 1.0f : 0.0f;
    return (view.min - content.min) / hidden;
}

float ShiftForNormalized(AxisBounds content, AxisBounds view, float value) {
    const float hidden = content.size() - view.size();
    const float wantedMin = view.min - value * hidden;
    return wantedMin - content.min;
}

AxisMotion StepReleased(AxisMotion m, float offset, const ReleaseParams& p, float dt) {
    if (dt <= 0.0f) return m;
    if (p.movement == ScrollMovementType::Elastic && offset != 0.0f) {
        float speed = m.velocity;
        const float edge = m.position + offset;
        m.position = SmoothDamp(m.position, edge, speed, p.elasticity, dt);
        if (std::fabs(speed) < kStopSpeed) {
            speed = 0.0f;
            if (std::fabs(edge - m.position) < kSnapDistance) m.position = edge;
        }
        m.velocity = speed;
    } else if (p.inertia) {
        m.velocity *= std::pow(p.decelerationRate, dt);
        if (std::fabs(m.velocity) < kStopSpeed) m.velocity = 0.0f;
        m.position += m.velocity * dt;
    } else {
        m.velocity = 0.0f;
    }
    return m;
}

float DragVelocity(float previousVelocity, float moved, float dt) {
    if (dt <= 0.0f) return previousVelocity;
    const float frameVelocity = moved / dt;
    const float t = std::clamp(dt * 10.0f, 0.0f, 1.0f);
    return previousVelocity + (frameVelocity - previousVelocity) * t;
}

}  // namespace engine::scrollmath
