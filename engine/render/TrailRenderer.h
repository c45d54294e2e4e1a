// engine/render/TrailRenderer.h — the ribbon left behind a moving object (the ball, a flying gem).
//
// Once a frame (the visual stage, after the animators) the trail drops points older than `time`
// seconds of scaled game time and, while `emitting`, adds the object's position when it has moved
// at least `minVertexDistance` from the newest point. The ribbon runs from the object (head, width
// `startWidth`, `startColor`) back to the oldest point (`endWidth`, `endColor`); the backend draws
// it from `points()` plus the head. Clear() forgets every point (a pooled sprite at launch).
// At most kMaxPoints are kept; the oldest go first.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Registered.h"

#include <deque>

namespace engine {

struct TrailPoint {
    Vector3 position;
    double time = 0;  // scaled game time when it was laid
};

class TrailRenderer : public Behaviour, public Registered<TrailRenderer> {
public:
    static constexpr std::size_t kMaxPoints = 2000;

    TrailRenderer();
    ~TrailRenderer() override;

    float time = 0.25f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
    Material material;

    void Clear() { points_.clear(); }
    const std::deque<TrailPoint>& points() const { return points_; }
    int positionCount() const { return int(points_.size()); }
    Vector3 GetPosition(int index) const;  // oldest first; zero when out of range

    // Width and colour at u along the ribbon: 0 at the head, 1 at the tail.
    float WidthAt(float u) const;
    Color ColorAt(float u) const;

    bool isVisible() const { return isActiveAndEnabled(); }
    // The visual stage's call: `now` is the scaled game time.
    void Advance(double now);

    using Registered<TrailRenderer>::all;

private:
    std::deque<TrailPoint> points_;
};

}  // namespace engine
