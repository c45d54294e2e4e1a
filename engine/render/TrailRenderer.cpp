/*
 * Records the object's path as timestamped points, oldest at the front, and blends width and
 * colour along it. Advance() expects a clock that does not run backwards, because expiry stops at
 * the first point still young enough.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Transform.h"
#include "engine/anim/AnimationStage.h"

#include <algorithm>

namespace engine {

TrailRenderer::TrailRenderer() {
    Add(this);
    AnimationStage::EnsureStage();
}

TrailRenderer::~TrailRenderer() { Remove(this); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(points_.size())) return Vector3::zero;
    return points_[std::size_t(index)].position;
}

float TrailRenderer::WidthAt(float u) const {
    u = std::clamp(u, 0.0f, 1.0f);
    // From width 0.5 to 0.1, u = 0.25 gives 0.4.
    return startWidth + (endWidth - startWidth) * u;
}

Color TrailRenderer::ColorAt(float u) const { return Color::Lerp(startColor, endColor, std::clamp(u, 0.0f, 1.0f)); }

void TrailRenderer::Advance(double now) {
    const double lifetime = std::max(0.0f, time);
    while (!points_.empty() && now - points_.front().time > lifetime) points_.pop_front();
    // Checked after expiry, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    const Vector3 head = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, now});
        while (points_.size() > kMaxPoints) points_.pop_front();
    }
}

}  // namespace engine
